/*
 * Runs the lost-and-found purges against a test database and a scratch work area, then checks the
 * rows that remain and the CSV record of what was taken. A test inserts dated items, calls a purge
 * with a cut-off date, and reads back the file and the tables. The later tests stop a purge around
 * its commit, either by a hook on Transaction or by starting a program that kills itself there.
 * They hold the record and the rows together: before the commit neither may change, and after it
 * the next run puts the file in place.
 */
#include "LostFoundFixture.h"
#include "MissingTable.h"
#include "ProgramRace.h"
#include "ScriptedPrompt.h"

#include <common/TextChunkStore.h>
#include <export/RecordFiles.h>
#include <lostfound/LostFoundItem.h>
#include <lostfound/LostFoundPurge.h>
#include <lostfound/PhotoFolder.h>
#include <platform/db/Db.h>
#include <platform/db/Transaction.h>

#include <QDir>
#include <QFile>

#include <csignal>

namespace {

// Gives each test its own work area and photo folder on top of the shared fixture. The helpers
// insert items with a chosen status and date column, and read back the record file and the table.
class LostFoundPurgeTest : public LostFoundFixture
{
protected:
    void SetUp() override
    {
        LostFoundFixture::SetUp();
        // The tests build file paths by joining gWorkAreaPath and a file name directly, so the
        // path must end in a slash. Without it the name would run into the folder's own name.
        gWorkAreaPath = TestScratchFolder(QStringLiteral("lostfound_work"));
        if (!gWorkAreaPath.endsWith(QLatin1Char('/')))
            gWorkAreaPath += QLatin1Char('/');
        // Opening a QFile for writing does not create folders, so the photo folder must exist
        // before a test puts pictures in it.
        QDir().mkpath(PhotoFolder());
    }
    void TearDown() override
    {
        // gWorkAreaPath is a global, so a path left here would still be set when a later test
        // starts. One test also points it at a folder that does not exist.
        gWorkAreaPath.clear();
        LostFoundFixture::TearDown();
    }
    // A row with its status and its date in the purge's date column (a null QVariant for none).
    qint32 item(const QString& status, const char* dateColumn, const QVariant& date, const QString& text,
                const QVariant& estValueLost = 5)
    {
        // A column name cannot be bound as a parameter, so dateColumn is joined into the statement
        // while the values are bound. An empty date and a null one are different inputs here: the
        // first test expects the purge to take the one and leave the other.
        const auto id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO LostAndFound (ItemStatus, ItemText, Category, EstValueLost, EstValueFound, "
                           "ReturnCharge, FirstName, ") +
                QLatin1String(dateColumn) + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING ItemID"),
            {status, text, QStringLiteral("Misc"), estValueLost.isNull() ? Sql::null() : estValueLost, 0, 12.5,
             QStringLiteral("Pat"), date.isNull() ? Sql::null() : date});
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed insert is
        // recorded and the helper goes on with id 0.
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    // Reads the record of one kind of purge as lines, heading first. A file that cannot be opened
    // gives an empty list, so callers assert the size before they index.
    QStringList fileLines(LostFoundPurge kind)
    {
        QFile file(gWorkAreaPath + LostFoundPurgeFile(kind));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The record ends its last line with CRLF, so splitting leaves one empty piece at the end:
        // "h\r\na\r\n" gives h, a and "". Just that one piece is dropped, so a stray blank line
        // elsewhere still shows in the count.
        QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // The condition goes into the SQL as written, so pass literal text from the test. Sorting by
    // ItemText makes the result comparable with a fixed list.
    QStringList texts(const QString& where)
    {
        return rows(QStringLiteral("SELECT ItemText FROM LostAndFound WHERE ") + where + QStringLiteral(" ORDER BY ItemText"));
    }
};

// Runs the three kinds of purge over the same six rows. The letter that starts each text fixes the
// sort order and lets the later LIKE conditions pick out the rows.
TEST_P(LostFoundPurgeTest, EachCleanUpTakesTheItemsBeforeTheCutOffAndFilesThem)
{
    struct Case
    {
        const char* label;
        LostFoundPurge kind;
        QString status;
        const char* dateColumn;
        QString heading;
    };
    for (const Case& c :
         {Case{"lost", LostFoundPurge::LostItems, kItemLost, "LostDate",
               QStringLiteral("Item Description,Category,Where Lost,Date Lost,Estimated Value,First Name,Last Name,"
                              "Address,City,State,Postal Code,Home Phone,Work Phone,Other Phone,Email Address")},
          Case{"disposed", LostFoundPurge::DisposedItems, kItemDisposed, "DisposedDate",
               QStringLiteral("Item Description,Category,Where Lost,Where Found,Date Lost,Date Found,Date Disposed,"
                              "Est. Lost Value,Est. Found Value,Disposition,Finder Name,Return Method,ReturnCharge,"
                              "Payment Method,Return Notes,First Name,Last Name,Address,City,State,Postal Code,"
                              "Home Phone,Work Phone,Other Phone,Email Address")},
          Case{"found", LostFoundPurge::FoundItems, kItemFound, "FoundDate",
               QStringLiteral("Item Description,Category,Where Found,Where Stored,Tag Number,Date Found,"
                              "Date Disposed,Est. Found Value,Disposition,Finder Name")}}) {
        SCOPED_TRACE(c.label);
        // The cases share one database, so rows left by the previous kind would upset the counts
        // below.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM LostAndFound")));
        // With the cut-off at 2031/03/01, a (the day before) and c (empty date) are to be taken.
        // The cut-off day itself, a null date and a later date stay, which makes the comparison
        // strictly "before".
        item(c.status, c.dateColumn, QStringLiteral("2031/02/28"), QStringLiteral("a before, with, commas"));
        item(c.status, c.dateColumn, QStringLiteral("2031/03/01"), QStringLiteral("b on the cut-off"));
        item(c.status, c.dateColumn, QString(), QStringLiteral("c empty date"));
        item(c.status, c.dateColumn, QVariant(), QStringLiteral("d no date"));
        item(c.status, c.dateColumn, QStringLiteral("2031/04/01"), QStringLiteral("e later"));
        // Row f is older than the cut-off in the very same date column, so its different status is
        // the one thing that keeps it out of the purge.
        const QString other = c.status == kItemLost ? kItemFound : kItemLost;
        item(other, c.dateColumn, QStringLiteral("2031/01/01"), QStringLiteral("f other kind"));

        StoreStatus status;
        EXPECT_EQ(LFPurgeItems(c.kind, QStringLiteral("2031/03/01"), &status), 2) << status.error.text().toStdString();
        const QStringList lines = fileLines(c.kind);
        // One heading and two items. This is an ASSERT because the next checks index into the
        // list.
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], c.heading);
        // Commas leave the cells; the rows in the file are the rows taken.
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("a before with commas,Misc,")));
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("c empty date,Misc,")));
        // As many commas as in the heading means one cell per column. A comma left in "a before,
        // with, commas" would add two and shift the cells after it.
        EXPECT_EQ(lines[1].count(QLatin1Char(',')), c.heading.count(QLatin1Char(',')));
        // Found items are not deleted: the purge turns them into disposed ones. The other two
        // kinds lose their rows.
        if (c.kind == LostFoundPurge::FoundItems) {
            EXPECT_EQ(texts(QStringLiteral("ItemStatus = 'D'")),
                      (QStringList{QStringLiteral("a before, with, commas"), QStringLiteral("c empty date")}));
            // DISTINCT folds equal rows, so a single line proves that both items got the same
            // values. The first name "Pat" gives way to a fixed text, and the last name carries
            // the cut-off date.
            EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT DisposedDate, FirstName, LastName FROM LostAndFound WHERE "
                                          "ItemStatus = 'D'")),
                      QStringList{QStringLiteral("2031/03/04|(Mass Disposition)|As of: 2031/03/01")});
            // These are the Date Found, Date Disposed and Est. Found Value cells. The record
            // already shows the disposal date that this purge sets, dates lose their leading
            // zeros, and an amount of 0 is written as .00.
            EXPECT_TRUE(lines[1].contains(QStringLiteral(",2/28/2031,3/4/2031,.00,")));
        } else {
            EXPECT_TRUE(texts(QStringLiteral("ItemText LIKE 'a%' OR ItemText LIKE 'c%'")).isEmpty());
        }
        // Rows b, d, e and f, whatever the kind.
        EXPECT_EQ(texts(QStringLiteral("ItemText NOT LIKE 'a%' AND ItemText NOT LIKE 'c%'")).size(), 4);
    }
}

// Follows what hangs on a disposed item besides its row: its notes in EvConText and its picture on
// disk. Two items fall before the cut-off and one after it, so both removal and keeping are
// checked.
TEST_P(LostFoundPurgeTest, DisposedItemsGoWithTheirNotesAndPhotographs)
{
    const qint32 withAll = item(kItemDisposed, "DisposedDate", QStringLiteral("2031/01/05"), QStringLiteral("Coat"));
    // Inserted without an estimated lost value, to see how the record writes a null amount.
    const qint32 noValue = item(kItemDisposed, "DisposedDate", QStringLiteral("2031/01/06"), QStringLiteral("Hat"),
                                QVariant());
    const qint32 kept = item(kItemDisposed, "DisposedDate", QStringLiteral("2031/03/09"), QStringLiteral("Umbrella"));
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(PhotoFolder() + QStringLiteral("coat.jpg")).open(QIODevice::WriteOnly);
    QFile(PhotoFolder() + QStringLiteral("umbrella.jpg")).open(QIODevice::WriteOnly);
    // This picture lies outside the photo folder, and the Hat's row will name it as "../keep.jpg".
    // The purge must take the row yet leave the file, or a stored name could delete files
    // elsewhere.
    const QString outside = QDir(gNetworkPath).filePath(QStringLiteral("keep.jpg"));
    QFile(outside).open(QIODevice::WriteOnly);
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE LostAndFound SET PhotographName = ? WHERE ItemID = ?"),
                          {QStringLiteral("coat.jpg"), withAll}));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE LostAndFound SET PhotographName = ? WHERE ItemID = ?"),
                          {QStringLiteral("../keep.jpg"), noValue}));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE LostAndFound SET PhotographName = ? WHERE ItemID = ?"),
                          {QStringLiteral("umbrella.jpg"), kept}));
    ASSERT_TRUE(InsertECT(withAll, QStringLiteral("M"), QStringLiteral("Given back, card 4111 1111 1111 1111")));
    ASSERT_TRUE(InsertECT(kept, QStringLiteral("M"), QStringLiteral("Still ours")));

    EXPECT_EQ(LFDeleteDisposedItems(QStringLiteral("2031/02/01")), 2);
    EXPECT_EQ(texts(QStringLiteral("1 = 1")), QStringList{QStringLiteral("Umbrella")});
    EXPECT_FALSE(QFile::exists(PhotoFolder() + QStringLiteral("coat.jpg")));
    EXPECT_TRUE(QFile::exists(PhotoFolder() + QStringLiteral("umbrella.jpg")));
    EXPECT_TRUE(QFile::exists(outside));
    // The Coat's note has gone with its item, while the note of the kept Umbrella is still there
    // under its key.
    EXPECT_EQ(rows(QStringLiteral("SELECT EvConKey FROM EvConText WHERE EvConType = 'M'")),
              QStringList{QString::number(kept)});
    const QStringList lines = fileLines(LostFoundPurge::DisposedItems);
    ASSERT_EQ(lines.size(), 3);
    const QStringList coat = lines[1].split(QLatin1Char(','));
    // The disposed heading has 25 columns, so the fixed positions used below are valid: 6 is Date
    // Disposed, 7 and 8 the two estimates, 12 the charge and 14 the notes.
    ASSERT_EQ(coat.size(), 25);
    EXPECT_EQ(coat[6], QStringLiteral("1/5/2031"));
    // Amounts get two decimals and no leading zero: 5 becomes 5.00, 0 becomes .00 and 12.5 becomes
    // 12.50.
    EXPECT_EQ(coat[7], QStringLiteral("5.00"));
    EXPECT_EQ(coat[8], QStringLiteral(".00"));
    EXPECT_EQ(coat[12], QStringLiteral("12.50"));
    // What the desk typed leaves masked.
    EXPECT_TRUE(coat[14].startsWith(QStringLiteral("Given back")));
    EXPECT_FALSE(coat[14].contains(QStringLiteral("4111 1111 1111 1111")));
    // A null estimate leaves its cell empty instead of showing .00, so an unknown value can be
    // told from zero.
    EXPECT_EQ(lines[2].split(QLatin1Char(','))[7], QString());
}

// Tells the two outcomes without changes apart: 0 when no item is before the cut-off, and -1 when
// the record cannot be written. In the first case no file may appear.
TEST_P(LostFoundPurgeTest, NothingFoundOrAFileThatCannotBeWrittenChangesNothing)
{
    item(kItemLost, "LostDate", QStringLiteral("2031/02/01"), QStringLiteral("Bag"));
    EXPECT_EQ(LFDeleteLostItems(QStringLiteral("2031/01/01")), 0);
    EXPECT_FALSE(QFile::exists(gWorkAreaPath + LostFoundPurgeFile(LostFoundPurge::LostItems)));

    ScriptedPrompt prompt;
    prompt.answer(Prompt::Answer::Ok);
    // Creating a file does not create its folder, so the record cannot be opened. The Bag is
    // before the new cut-off, so this time the purge has something to write.
    gWorkAreaPath = QDir(gWorkAreaPath).filePath(QStringLiteral("no such folder/"));
    StoreStatus status;
    EXPECT_EQ(LFDeleteLostItems(QStringLiteral("2031/03/01"), &status), -1);
    EXPECT_FALSE(status.ok());
    // The window reports a failed purge's status: the box already shown is not shown again.
    ReportLostFoundFailure(status);
    EXPECT_EQ(texts(QStringLiteral("1 = 1")), QStringList{QStringLiteral("Bag")});
    // One box in total, from the purge and the report together.
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("CreateCSVFile")));
}

// The notes are part of a disposed item's record, so a purge that cannot read them must give up:
// the item stays, no file appears and the caller gets -1.
TEST_P(LostFoundPurgeTest, DisposedItemsWhoseNotesCannotBeReadStayAndTheBoxComesOnceUndone)
{
    item(kItemDisposed, "DisposedDate", QStringLiteral("2031/01/05"), QStringLiteral("Coat"));
    // The scripted prompt fails a box shown while the clean-up's transaction is open.
    ScriptedPrompt prompt;
    prompt.answer(Prompt::Answer::Ok);
    // Takes EvConText away for the rest of the test, which makes reading the notes fail.
    const MissingTable away(db(), QStringLiteral("EvConText"));
    StoreStatus status;
    EXPECT_EQ(LFDeleteDisposedItems(QStringLiteral("2031/02/01"), &status), -1);
    EXPECT_FALSE(status.ok());
    ReportLostFoundFailure(status);
    EXPECT_EQ(texts(QStringLiteral("1 = 1")), QStringList{QStringLiteral("Coat")});
    ASSERT_EQ(prompt.texts().size(), 1);
    // The box names the step that failed, GetECT, and not the purge that called it.
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("Occurred at:  GetECT"))) << prompt.texts()[0].toStdString();
    EXPECT_FALSE(QFile::exists(gWorkAreaPath + LostFoundPurgeFile(LostFoundPurge::DisposedItems)));
}

// The program side of the kill cases: a purge on the starter's database, killed when its work is
// done and its record written, just before the commit or just after it.
const char* const kKillDatabase = "QUORVEL_PURGE_KILL_DATABASE";
const char* const kKillWorkArea = "QUORVEL_PURGE_KILL_WORK_AREA";
const char* const kKillNetwork = "QUORVEL_PURGE_KILL_NETWORK";
// Holds the LostFoundPurge value as a number, which the started program casts back.
const char* const kKillKind = "QUORVEL_PURGE_KILL_KIND";
// What counts is whether this is set, not its value: if set, the kill comes after the commit,
// otherwise before it.
const char* const kKillAfterCommit = "QUORVEL_PURGE_KILL_AFTER_COMMIT";

// In an ordinary run the database variable is missing and this skips itself. When started by a
// kill test it opens that test's database, plants a kill at the commit and runs one purge.
TEST(LostFoundPurgeKillProgram, IsKilledAtTheCommitWhenStartedByTheTest)
{
    const QString database = qEnvironmentVariable(kKillDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as the program a purge test kills";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    gWorkAreaPath = qEnvironmentVariable(kKillWorkArea);
    gNetworkPath = qEnvironmentVariable(kKillNetwork);
    // The log line checked after the kill begins with this name.
    gConciergeName = QStringLiteral("Ann Bell");
    if (qEnvironmentVariableIsSet(kKillAfterCommit)) {
        // SIGKILL cannot be caught, so no destructor or cleanup runs and files stay as they were
        // at that moment.
        Transaction::setAfterCommit([] { std::raise(SIGKILL); });
    } else {
        Transaction::setBeforeCommit([] {
            // The process ends here. The return below it is there because the hook has to yield a
            // bool.
            std::raise(SIGKILL);
            return false;
        });
    }
    LFPurgeItems(LostFoundPurge(qEnvironmentVariableIntValue(kKillKind)), QStringLiteral("2031/02/01"));
    // Reached when the purge returned without the kill, for instance because it found no items or
    // failed early.
    ADD_FAILURE() << "the purge ended without reaching its commit";
}

// Puts an earlier record in place, then stops a purge before its commit, by a refused commit or by
// a kill. Afterwards the old record, the items, the note and the picture must be as they were.
TEST_P(LostFoundPurgeTest, APurgeThatFailsOrIsKilledBeforeItsCommitLeavesTheEarlierRecordAndEveryItem)
{
    struct Case
    {
        const char* label;
        LostFoundPurge kind;
        QString status;
        const char* dateColumn;
        bool killed;
    };
    // The kill comes last: it leaves its temporary file behind, as a kill does.
    const Case cases[] = {
        {"disposed, commit failed", LostFoundPurge::DisposedItems, kItemDisposed, "DisposedDate", false},
        {"lost, commit failed", LostFoundPurge::LostItems, kItemLost, "LostDate", false},
        {"found, commit failed", LostFoundPurge::FoundItems, kItemFound, "FoundDate", false},
        {"disposed, killed", LostFoundPurge::DisposedItems, kItemDisposed, "DisposedDate", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM LostAndFound")));
        const qint32 coat = item(c.status, c.dateColumn, QStringLiteral("2031/01/05"), QStringLiteral("Coat"));
        item(c.status, c.dateColumn, QStringLiteral("2031/01/06"), QStringLiteral("Hat"));
        // The Coat gets a picture and a note in every case, so each kind of purge is checked for
        // leaving them alone when it fails.
        ASSERT_TRUE(Sql::exec(
            db(), QStringLiteral("UPDATE LostAndFound SET PhotographName = 'coat.jpg' WHERE ItemID = ?"), {coat}));
        QFile(PhotoFolder() + QStringLiteral("coat.jpg")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(InsertECT(coat, QStringLiteral("M"), QStringLiteral("Given back")));
        const QString file = gWorkAreaPath + LostFoundPurgeFile(c.kind);
        {
            // The inner block closes the file, so its content is on disk before the purge runs.
            QFile earlier(file);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("the earlier run's record\r\n");
        }

        if (c.killed) {
            RunProgramToItsKill(QStringLiteral("LostFoundPurgeKillProgram.*"),
                                {{kKillDatabase, gConnectString},
                                 {kKillWorkArea, gWorkAreaPath},
                                 {kKillNetwork, gNetworkPath},
                                 {kKillKind, QString::number(int(c.kind))}});
            // The next start finds the complete record of a change that never committed: it goes.
            SettleLeftFiles(gWorkAreaPath);
            // Joining the names makes one comparison do two jobs: the record is there and no other
            // file is. It also prints the stray names when it fails.
            EXPECT_EQ(QDir(gWorkAreaPath).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString(),
                      LostFoundPurgeFile(c.kind).toStdString());
        } else {
            // A hook that returns false makes the commit fail inside this process, with no kill
            // needed.
            Transaction::setBeforeCommit([] { return false; });
            EXPECT_EQ(LFPurgeItems(c.kind, QStringLiteral("2031/02/01")), -1);
            // The hook is shared by the whole process. Left in place, it would refuse later
            // commits too.
            Transaction::setBeforeCommit({});
            // Nothing of the failed run is left beside the record.
            EXPECT_EQ(QDir(gWorkAreaPath).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString(),
                      LostFoundPurgeFile(c.kind).toStdString());
        }
        QFile record(file);
        ASSERT_TRUE(record.open(QIODevice::ReadOnly));
        EXPECT_EQ(record.readAll(), QByteArray("the earlier run's record\r\n"));
        EXPECT_EQ(rows(QStringLiteral("SELECT ItemStatus, ItemText FROM LostAndFound ORDER BY ItemText")),
                  (QStringList{c.status + QStringLiteral("|Coat"), c.status + QStringLiteral("|Hat")}));
        EXPECT_EQ(rows(QStringLiteral("SELECT NoteField FROM EvConText WHERE EvConType = 'M'")),
                  QStringList{QStringLiteral("Given back")});
        EXPECT_TRUE(QFile::exists(PhotoFolder() + QStringLiteral("coat.jpg")));
        // The note check above reads every 'M' row and expects one, so this case's note must go
        // before the next case adds its own.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM EvConText")));
        ASSERT_TRUE(QFile::remove(file));
    }
}

// Here the database change is committed but the process dies before it can finish the file. The
// rows must show the change, the log must end with the announced commit, and the next purge must
// replace the earlier record.
TEST_P(LostFoundPurgeTest, APurgeKilledAfterItsCommitHasItsLinesAndItsRecordIsPutInPlaceAtTheNextStart)
{
    struct Case
    {
        const char* label;
        LostFoundPurge kind;
        QString status;
        const char* dateColumn;
        const char* committing; // the log's last line after the kill
        QString after;          // the items' status once committed, "" when deleted
    };
    const Case cases[] = {
        {"lost", LostFoundPurge::LostItems, kItemLost, "LostDate", " Deleting 2 lost items lost before 2031/02/01",
         QString()},
        {"disposed", LostFoundPurge::DisposedItems, kItemDisposed, "DisposedDate",
         " Deleting 2 disposed items disposed before 2031/02/01", QString()},
        {"found", LostFoundPurge::FoundItems, kItemFound, "FoundDate",
         " Disposing of 2 found items found before 2031/02/01", kItemDisposed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM LostAndFound")));
        item(c.status, c.dateColumn, QStringLiteral("2031/01/05"), QStringLiteral("Coat"));
        item(c.status, c.dateColumn, QStringLiteral("2031/01/06"), QStringLiteral("Hat"));
        const QString file = gWorkAreaPath + LostFoundPurgeFile(c.kind);
        {
            QFile earlier(file);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("the earlier run's record\r\n");
        }
        // Starting without a log ensures that its last line comes from the killed run.
        QFile::remove(gNetworkPath + QStringLiteral("TheQRS.mdb"));

        RunProgramToItsKill(QStringLiteral("LostFoundPurgeKillProgram.*"), {{kKillDatabase, gConnectString},
                                                                            {kKillWorkArea, gWorkAreaPath},
                                                                            {kKillNetwork, gNetworkPath},
                                                                            {kKillKind, QString::number(int(c.kind))},
                                                                            {kKillAfterCommit, QStringLiteral("1")}});
        // Lost and disposed items are deleted, so no rows are expected. Found items stay as two
        // rows with the disposed status.
        const QStringList committed = c.after.isEmpty() ? QStringList() : QStringList{c.after, c.after};
        EXPECT_EQ(rows(QStringLiteral("SELECT ItemStatus FROM LostAndFound")), committed);
        // The log names the change the kill left without its outcome.
        QFile log(gNetworkPath + QStringLiteral("TheQRS.mdb"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The line is written before the commit. As the kill comes right after, no line with the
        // outcome can follow it.
        EXPECT_TRUE(lines.last().startsWith(QStringLiteral("User: Ann Bell") + QLatin1String(c.committing) +
                                            QStringLiteral(", about to commit on: ")))
            << lines.last().toStdString();

        // The next run of the purge, with nothing left to take, first puts the record in place.
        EXPECT_EQ(LFPurgeItems(c.kind, QStringLiteral("2031/02/01")), 0);
        const QStringList record = fileLines(c.kind);
        ASSERT_EQ(record.size(), 3);
        EXPECT_TRUE(record[1].startsWith(QStringLiteral("Coat,Misc,")));
        EXPECT_EQ(QDir(gWorkAreaPath).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString(),
                  LostFoundPurgeFile(c.kind).toStdString());
        // No mark may stay behind once the record is in place.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM RecordMarks")), QStringList{QStringLiteral("0")});
        ASSERT_TRUE(QFile::remove(file));
    }
}

} // namespace

// TEST_P cases run only for a suite that has been instantiated.
QUORVEL_DB_TEST_SUITE(LostFoundPurgeTest);
