// The hand-held synchronisation files: the contact file and the logbook file of a date range.
#include <export/HandHeldFiles.h>
#include <export/SyncFile.h>
#include <platform/ProgramState.h>

#include "DbTest.h"
#include "MissingTable.h"
#include "ProgramRace.h"

#include <platform/FileModes.h>
#include <platform/WriterFiles.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// The rows of a statement on a hand-held file, each as its values joined by "|" ("<null>" for
// NULL), read through a plain SQLite connection as any other program would.
QStringList fileRows(const QString& path, const QString& sql)
{
    // Qt keeps connections in a process-wide table by name, so a fresh name keeps this reader
    // apart from connections already open.
    const QString name = QStringLiteral("reader-") + QUuid::createUuid().toString();
    QStringList rows;
    {
        // The connection and the query live in an inner block because removeDatabase below expects
        // no object to be using the connection any more.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Opened read-only, SQLite does not create a missing file, so an absent file is reported
        // and not read as an empty database.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            return {QStringLiteral("<cannot open>")};
        QSqlQuery query(db);
        // A failed statement becomes a row of its own and next() then yields nothing, so the
        // comparison in the test prints the database's error text.
        if (!query.exec(sql))
            rows << QStringLiteral("<error> ") + query.lastError().text();
        while (query.next()) {
            QStringList values;
            // NULL and the empty string would both turn into empty text, and the tests need to
            // tell them apart.
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
            rows << values.join(QLatin1Char('|'));
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

TEST(KeywordSplit, EachKeywordOfTheListIsOneRow)
{
    struct Case
    {
        const char* list;
        QStringList keywords;
    };
    // The list is cut at each comma, and one space after the comma goes with it. "Dining,  Late"
    // therefore keeps one of its two spaces, and a space before the first keyword stays. An empty
    // list still gives one empty keyword, so a contact without keywords keeps a row in KeySearch.
    const Case cases[] = {
        {"Dining, Italian, Pizza", TextList({"Dining", "Italian", "Pizza"})},
        {"Dining", TextList({"Dining"})},
        {"", TextList({""})},
        {"Dining,  Late", TextList({"Dining", " Late"})},
        {" Dining, Late", TextList({" Dining", "Late"})},
        {"Dining,Late", TextList({"Dining", "Late"})},
        {"Dining, ", TextList({"Dining", ""})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitKeywordSet(QLatin1String(c.list)), c.keywords) << c.list;
    EXPECT_EQ(SplitKeywordSet(QString()), TextList({""})) << "a missing list";
}

// The tests build the files from rows in the test database into a scratch network folder, then
// read them back with fileRows, independently of the code that wrote them.
class HandHeldFilesTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gNetworkPath = SharedScratchFolder(QStringLiteral("handheld"));
        QDir().mkpath(gNetworkPath);
    }
    // The card numbers typed for the masking cases do not stay in the test's database.
    void TearDown() override
    {
        // Both updates run before the base class is torn down, because they still need its
        // database connection.
        Sql::exec(db(), QStringLiteral("UPDATE Contact SET NickName = NULL"));
        Sql::exec(db(), QStringLiteral("UPDATE Logbook SET NoteField = NULL"));
        DbTest::TearDown();
    }
    QString contactFile() const { return gNetworkPath + kHandHeldFolder + kContactSyncFile; }
    QString logFile() const { return gNetworkPath + kHandHeldFolder + kLogSyncFile; }
    // ASSERT_TRUE returns from this helper only. A failed statement marks the test as failed, but
    // the calling test runs on.
    void exec(const QString& sql, const QVariantList& params = {}) { ASSERT_TRUE(Sql::exec(db(), sql, params)); }
    // Takes the sequence numbers explicitly, so a test can insert the lines in another order than
    // the one they are numbered in.
    qint32 addCategory(const char* name, std::initializer_list<std::pair<int, const char*>> lines)
    {
        const qint32 id =
            Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?) RETURNING LogTypeID"),
                          {QLatin1String(name)})
                .value_or(0);
        for (const auto& [sequence, label] : lines)
            exec(QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, ?, ?)"),
                 {id, sequence, QLatin1String(label)});
        return id;
    }
    // An entry whose text is stored as the store keeps it: the first 255 characters in the row,
    // the rest in numbered continuation rows.
    void addEntry(qint32 logId, const char* last, const char* category, const char* referDate, const QString& text,
                  const char* flags = "0, 0, 0")
    {
        // The flags are pasted into the statement as the values of Pending, Cancelled and
        // Complete, in that order, so "1, 0, 1" means pending and complete.
        exec(QStringLiteral("INSERT INTO Logbook (LogID, FirstName, LastName, EntryType, ReferDate, ArrivalDate, "
                            "EnteredBy, EntryDate, EntryTime, Pending, Cancelled, Complete, NoteField) VALUES "
                            "(?, 'Al', ?, ?, ?, '2024/05/09', 'Pat O''Neil', '2024/05/01', '09:30', ") +
                 QLatin1String(flags) + QStringLiteral(", ?)"),
             {logId, QLatin1String(last), QLatin1String(category), QLatin1String(referDate), text.left(255)});
        // A text of 600 characters puts 255 in the entry's row, 255 in continuation 1 and 90 in
        // continuation 2. A text of up to 255 characters gets no continuation row.
        for (qsizetype at = 255, sequence = 1; at < text.size(); at += 255, ++sequence)
            exec(QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) VALUES (?, ?, ?)"),
                 {logId, qint64(sequence), text.mid(at, 255)});
    }
    QStringList leftovers() const
    {
        // Lists files but no directories, hidden ones included, sorted by name. The tests that
        // compare with a fixed list rely on that order.
        return QDir(gNetworkPath + kHandHeldFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_P(HandHeldFilesTest, TheContactFileHoldsEveryContactItsNameAndOneRowPerKeyword)
{
    // The card number must reach the file as twelve x's and the last four digits, with its spaces
    // gone and the word before it kept.
    exec(QStringLiteral("INSERT INTO Contact (ContactName, NickName, City, KeywordSet, Rating, Ranking) VALUES "
                        "('O''Hara \"Bar\"', 'card 4111 1111 1111 1111', 'Cork', 'Dining, Irish, Pub', 4, NULL)"));
    exec(QStringLiteral("INSERT INTO Contact (ContactName, KeywordSet, Rating, Ranking) VALUES ('Solo', 'Dining', "
                        "NULL, 2)"));
    exec(QStringLiteral("INSERT INTO Contact (ContactName, KeywordSet) VALUES ('Blank', '')"));
    exec(QStringLiteral("INSERT INTO Contact (ContactName, KeywordSet, Rating, Ranking) VALUES ('Absent', NULL, NULL, "
                        "NULL)"));
    ASSERT_TRUE(BuildContactTable());
    EXPECT_TRUE(prompt.texts().isEmpty());
    const QString file = contactFile();
    // Missing texts arrive as empty strings, while a Rating or Ranking set to NULL stays NULL.
    // Blank names neither number in its insert and shows 0 for both, so the file must keep 0 and
    // NULL apart.
    EXPECT_EQ(
        fileRows(file, QStringLiteral("SELECT ContactName, NickName, City, KeywordSet, Rating, Ranking FROM "
                                      "Contact ORDER BY ContactName")),
        TextList({"Absent||||<null>|<null>", "Blank||||0|0",
                  "O'Hara \"Bar\"|card xxxxxxxxxxxx1111|Cork|Dining, Irish, Pub|4|<null>", "Solo|||Dining|<null>|2"}));
    // Both counts are 4, so Search has one row for each contact and no id occurs twice.
    EXPECT_EQ(fileRows(file, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT ContactID) FROM Search")),
              TextList({"4|4"}));
    EXPECT_EQ(fileRows(file, QStringLiteral("SELECT ContactName, KeywordSet FROM KeySearch ORDER BY ContactName, "
                                            "KeywordSet")),
              TextList({"Absent|", "Blank|", "O'Hara \"Bar\"|Dining", "O'Hara \"Bar\"|Irish", "O'Hara \"Bar\"|Pub",
                        "Solo|Dining"}));
    // The join keeps a keyword row only if both its id and its name match a contact. Six is the
    // full number: three for O'Hara and one each for Solo, Blank and Absent.
    EXPECT_EQ(fileRows(file, QStringLiteral("SELECT COUNT(*) FROM KeySearch k JOIN Contact c ON c.ContactID = "
                                            "k.ContactID AND c.ContactName = k.ContactName")),
              TextList({"6"}));

    // A second build replaces the first whole.
    exec(QStringLiteral("DELETE FROM Contact WHERE ContactName <> 'Solo'"));
    ASSERT_TRUE(BuildContactTable());
    EXPECT_EQ(fileRows(file, QStringLiteral("SELECT ContactName FROM Contact UNION ALL SELECT ContactName FROM Search "
                                            "UNION ALL SELECT KeywordSet FROM KeySearch")),
              TextList({"Solo", "Solo", "Dining"}));
    EXPECT_EQ(leftovers(), QStringList{kContactSyncFile});
}

TEST_P(HandHeldFilesTest, TheLogbookFileHoldsTheRangesEntriesTheirValuesAndTheirRest)
{
    // The lines are inserted out of order, so the headings and numbers in LogDE must follow
    // SequenceNo and not the order of insertion.
    addCategory("Spa", {{2, "Therapist:"}, {1, "Treatment:"}, {3, "Room:"}});
    // An entry with a blank value and text after its lines; pending and complete reads "Pending".
    addEntry(11, "Ames", "Spa", "2024/05/10",
             QStringLiteral("Treatment: Massage\r\nTherapist:  \r\nRoom: 12\r\nPays 4111 1111 1111 1111"), "1, 0, 1");
    // An entry ending with its lines: no rest.
    addEntry(12, "Baker", "Spa", "2024/05/11", QStringLiteral("Treatment: Facial\r\n"), "0, 1, 1");
    // A category that has been deleted: all of the text is the rest.
    addEntry(13, "Cole", "Gone", "2024/05/12", QStringLiteral("Treatment: Peel\r\nsee me"), "0, 0, 1");
    // An entry without text still gets its LogAD row, but none in LogDE or LogDEB.
    addEntry(14, "Dunn", "Spa", "2024/05/12", QString());
    // An entry longer than 16-bit positions reach, whose line lies far in; the archive holds
    // another text under its id, which is never read.
    addEntry(15, "O'Neil", "Spa", "2024/05/13",
             QString(40000, QLatin1Char('x')) + QStringLiteral("\r\nTreatment: Wrap\r\nafter"));
    exec(QStringLiteral("INSERT INTO LogTextArch (LogID, Sequence, NoteField) VALUES (15, 1, 'ARCHIVE')"));
    // This entry lies before the range and must appear in none of the tables. Entries 11 and 15
    // lie on its first and last day, so both ends count as inside.
    addEntry(16, "Early", "Spa", "2024/05/01", QStringLiteral("Treatment: Out of range\r\n"));
    ASSERT_TRUE(BuildHostTable(QDate(2024, 5, 10), QDate(2024, 5, 13)));
    EXPECT_TRUE(prompt.texts().isEmpty());
    const QString file = logFile();
    // Sorting by rowid shows the order in which the rows were written. The status column covers
    // the flags: pending wins over complete for 11, cancelled wins over complete for 12, and an
    // entry with no flag set is "Incomplete".
    EXPECT_EQ(fileRows(file, QStringLiteral("SELECT LogID, FirstName, LastName, EntryType, ReferDate, ArrivalDate, "
                                            "EnteredBy, EntryDate, EntryTime, Status FROM LogAD ORDER BY rowid")),
              TextList({"11|Al|Ames|Spa|2024/05/10|2024/05/09|Pat O'Neil|2024/05/01|09:30|Pending",
                        "12|Al|Baker|Spa|2024/05/11|2024/05/09|Pat O'Neil|2024/05/01|09:30|Cancelled",
                        "13|Al|Cole|Gone|2024/05/12|2024/05/09|Pat O'Neil|2024/05/01|09:30|Complete",
                        "14|Al|Dunn|Spa|2024/05/12|2024/05/09|Pat O'Neil|2024/05/01|09:30|Incomplete",
                        "15|Al|O'Neil|Spa|2024/05/13|2024/05/09|Pat O'Neil|2024/05/01|09:30|Incomplete"}));
    // Entry 11 has no row 2 because its therapist is blank, and Room keeps its number 3. Entry 13
    // has no rows at all, since its category has no lines to look for.
    EXPECT_EQ(fileRows(file, QStringLiteral("SELECT LogID, Sequence, Heading, Detail FROM LogDE ORDER BY LogID, "
                                            "Sequence")),
              TextList({"11|1|Treatment:|Massage", "11|3|Room:|12", "12|1|Treatment:|Facial", "15|1|Treatment:|Wrap"}));
    // The rest is what follows the last line found. For entry 15 that is "after" alone, without
    // the 40000 characters before the line. Entry 12 has nothing after its line and so no row.
    EXPECT_EQ(fileRows(file, QStringLiteral("SELECT LogID, ExtraInfo FROM LogDEB ORDER BY LogID")),
              TextList({"11|Pays xxxxxxxxxxxx1111", "13|Treatment: Peel\r\nsee me", "15|after"}));
    // The file in the shared folder is the group's, not everybody's.
    EXPECT_EQ(QFileInfo(file).permissions() & (FileModes::kShared | QFileDevice::ReadOther | QFileDevice::WriteOther),
              FileModes::kShared);

    // A range whose start lies after its end leaves the tables empty.
    ASSERT_TRUE(BuildHostTable(QDate(2024, 5, 13), QDate(2024, 5, 10)));
    // The build reports success and the five earlier entries are gone, so a reversed range
    // replaces the file and is not refused. A sum of 0 means that each table is empty.
    EXPECT_EQ(fileRows(file, QStringLiteral("SELECT (SELECT COUNT(*) FROM LogAD) + (SELECT COUNT(*) FROM LogDE) + "
                                            "(SELECT COUNT(*) FROM LogDEB)")),
              TextList({"0"}));
}

TEST_P(HandHeldFilesTest, AFailureHalfWayKeepsThePreviousFileAndLeavesNothingBehind)
{
    addCategory("Spa", {{1, "Treatment:"}});
    addEntry(11, "Ames", "Spa", "2024/05/10", QStringLiteral("Treatment: Massage\r\n"));
    exec(QStringLiteral("INSERT INTO Contact (ContactName, KeywordSet) VALUES ('Solo', 'Dining')"));
    ASSERT_TRUE(BuildHostTable(QDate(2024, 5, 1), QDate(2024, 5, 31)));
    ASSERT_TRUE(BuildContactTable());
    // The files are compared as bytes, which also shows a rewrite that leaves the same rows.
    const QByteArray logBefore = fileBytes(logFile());
    const QByteArray contactsBefore = fileBytes(contactFile());
    {
        // The entries are read and the new file begun before the continuation texts fail.
        MissingTable gone(db(), QStringLiteral("LogText"));
        // Each failing build shows one box, so one answer is queued just before each call.
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(BuildHostTable(QDate(2024, 5, 1), QDate(2024, 5, 31)));
    }
    {
        MissingTable gone(db(), QStringLiteral("Contact"));
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(BuildContactTable());
    }
    EXPECT_EQ(fileBytes(logFile()), logBefore);
    EXPECT_EQ(fileBytes(contactFile()), contactsBefore);
    ASSERT_EQ(prompt.texts().size(), 2);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("Occurred at:  BuildHostTable of Module modDatabase")));
    EXPECT_TRUE(prompt.texts()[1].contains(QStringLiteral("Occurred at:  BuildContactTable of Module modDatabase")));
    EXPECT_EQ(prompt.messages()[0].icon, Prompt::Icon::Exclamation);
    // Only the two finished files may remain; a temporary file left by either failed build would
    // lengthen the list.
    EXPECT_EQ(leftovers(), QStringList({kContactSyncFile, kLogSyncFile}));

    // A folder that cannot be written: the box, false, and the earlier file still there.
    prompt.clear();
    // The file has to go first, because a directory cannot be made under a name that a file holds.
    // The directory then gets a child, so that no file can be moved over it.
    QFile::remove(logFile());
    QDir().mkpath(logFile() + QStringLiteral("/blocker"));
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(BuildHostTable(QDate(2024, 5, 1), QDate(2024, 5, 31)));
    EXPECT_EQ(prompt.texts().size(), 1);
    // The directory standing under the logbook file's name is not listed, since leftovers() lists
    // files only. The contact file shows that its neighbour was left alone.
    EXPECT_EQ(leftovers(), QStringList{kContactSyncFile});
}

TEST_P(HandHeldFilesTest, ABuildRemovesTheTemporariesOfBuildsThatNoLongerRunAndNothingElse)
{
    exec(QStringLiteral("INSERT INTO Contact (ContactName, KeywordSet) VALUES ('Solo', 'Dining')"));
    const QString folder = gNetworkPath + kHandHeldFolder;
    ASSERT_TRUE(QDir().mkpath(folder));
    // Both ids are a dot and 32 hexadecimal digits, the form the removal looks for; ".notes" below
    // lacks it and its file stays.
    const QString id = QStringLiteral(".0123456789abcdef0123456789abcdef");
    const QString killed = QStringLiteral(".00112233445566778899aabbccddeeff");
    // Another desk's build in progress holds its lock.
    WriterFiles running(folder + kContactSyncFile);
    QString error;
    ASSERT_TRUE(running.lock(&error)) << error.toStdString();
    // The token must come from the writer that holds the lock, because the name of the live
    // temporary file is matched to the lock through it. The writer stays in scope until the test
    // ends, so the lock is held during both builds.
    const QString live = QLatin1Char('.') + running.token();
    // One file laid out before the builds: old sets its time two hours back, and removed says
    // whether the builds should delete it.
    struct Leftover
    {
        QString name;
        bool old;
        bool removed;
    };
    // The cases set age against lock. The killed build's files are new and still go, while the
    // live build's file is old and still stays. Age decides only for files with no lock file
    // beside them.
    const Leftover files[] = {
        // A killed build's: no process holds its lock, whatever the files' age.
        {kContactSyncFile + killed + QStringLiteral(".lock"), false, true},
        {kContactSyncFile + killed + QStringLiteral(".tmp"), false, true},
        {kContactSyncFile + killed + QStringLiteral(".tmp-journal"), false, true},
        {kContactSyncFile + live + QStringLiteral(".tmp"), true, false},
        // An earlier version's builds took no lock: theirs go once older than an hour.
        {kContactSyncFile + id + QStringLiteral(".tmp"), true, true},
        {kContactSyncFile + id + QStringLiteral(".tmp-journal"), true, true},
        {kLogSyncFile + id + QStringLiteral(".tmp"), true, true},
        {kContactSyncFile + QStringLiteral(".fedcba9876543210fedcba9876543210.tmp"), false, false},
        // Not named as a build names its temporary file.
        {kContactSyncFile + QStringLiteral(".notes.tmp"), true, false},
        {kContactSyncFile + id + QStringLiteral(".tmp.bak"), true, false},
        {QStringLiteral("Other.sqlite") + id + QStringLiteral(".tmp"), true, false},
    };
    // Besides the laid-out files that stay, the folder will hold the two files built below and the
    // lock file of the running writer.
    QStringList kept{kContactSyncFile, kLogSyncFile, kContactSyncFile + live + QStringLiteral(".lock")};
    for (const Leftover& leftover : files) {
        QFile file(folder + leftover.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write("left") == 4 && file.flush()); // before the time is set, or closing sets it anew
        // Two hours is well past the one-hour limit, so the time the test itself takes cannot
        // change the outcome.
        if (leftover.old)
            ASSERT_TRUE(
                file.setFileTime(QDateTime::currentDateTime().addSecs(-2 * 3600), QFileDevice::FileModificationTime));
        if (!leftover.removed)
            kept << leftover.name;
    }
    ASSERT_TRUE(BuildContactTable());
    // The logbook file's leftover is among the cases as well, so both builds run before the folder
    // is looked at.
    ASSERT_TRUE(BuildHostTable(QDate(2024, 5, 1), QDate(2024, 5, 31)));
    kept.sort();
    QStringList left = leftovers();
    // Both lists are sorted by the same method, because the directory listing may order upper and
    // lower case differently.
    left.sort();
    EXPECT_EQ(left.join(QLatin1Char(' ')).toStdString(), kept.join(QLatin1Char(' ')).toStdString());
}

TEST_P(HandHeldFilesTest, ABuildsTemporariesAreNeverReadableByOtherAccounts)
{
    // Drives the build class directly to stop between begin() and finish(), the only time its
    // temporary files can be looked at. A call of BuildContactTable would return after they are
    // gone.
    SyncFileBuild build(contactFile());
    ASSERT_TRUE(build.begin({QStringLiteral("CREATE TABLE Guest (Name TEXT)")})) << build.error().toStdString();
    // The journal is made at the first change of the file.
    ASSERT_TRUE(Sql::exec(build.db(), QStringLiteral("INSERT INTO Guest (Name) VALUES ('Ann Lee')")));
    const QString folder = gNetworkPath + kHandHeldFolder;
    const QStringList temporaries =
        QDir(folder).entryList({QStringLiteral("*.tmp"), QStringLiteral("*.tmp-journal")}, QDir::Files);
    // Requires both the database and its journal to be there; with an empty list the loop below
    // would check nothing and pass.
    ASSERT_EQ(temporaries.size(), 2) << temporaries.join(QLatin1Char(' ')).toStdString();
    for (const QString& name : temporaries)
        EXPECT_FALSE(QFile::permissions(folder + name) &
                     (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther))
            << name.toStdString();
    EXPECT_TRUE(build.finish());
}

// These three variables carry the database, the folder and the program's tag from the race test to
// the two programs it starts.
const char* const kHandHeldFilesRaceDatabase = "QUORVEL_HANDHELD_RACE_DATABASE";
const char* const kHandHeldFilesRaceFolder = "QUORVEL_HANDHELD_RACE_FOLDER";
const char* const kHandHeldFilesRaceTag = "QUORVEL_HANDHELD_RACE_TAG";
constexpr int kHandHeldFilesRounds = 15;
// The expected counts are derived from this number: 60 contacts, 60 entries in May and, for every
// second one, 30 in June.
constexpr int kRaceContacts = 60;

// Checks that a hand-held file holds one whole build of the race's data.
void expectWholeBuilds(const QString& network)
{
    const QString contacts = network + kHandHeldFolder + kContactSyncFile;
    // Each contact of the race has the two keywords Dining and Late, so the expected row is
    // "60/60/120". One statement fetches all the counts, because the other program may replace the
    // file between two separate reads.
    EXPECT_EQ(fileRows(contacts, QStringLiteral("SELECT (SELECT COUNT(*) FROM Contact) || '/' || (SELECT COUNT(*) FROM "
                                                "Search) || '/' || (SELECT COUNT(*) FROM KeySearch)")),
              QStringList{QStringLiteral("%1/%1/%2").arg(kRaceContacts).arg(kRaceContacts * 2)});
    // A's build holds May's entries, B's June's: one or the other whole, never a mix.
    const QString log = network + kHandHeldFolder + kLogSyncFile;
    // Each entry has one line and one rest, so the first three counts are equal: "60/60/60/1" for
    // May or "30/30/30/1" for June. The last count is the number of different months, and a
    // mixture would make it 2.
    const QStringList counts =
        fileRows(log, QStringLiteral("SELECT (SELECT COUNT(*) FROM LogAD) || '/' || (SELECT COUNT(*) FROM LogDE) || "
                                     "'/' || (SELECT COUNT(*) FROM LogDEB) || '/' || (SELECT COUNT(DISTINCT "
                                     "substr(ReferDate, 1, 7)) FROM LogAD)"));
    EXPECT_TRUE(counts == QStringList{QStringLiteral("%1/%1/%1/1").arg(kRaceContacts)} ||
                counts == QStringList{QStringLiteral("%1/%1/%1/1").arg(kRaceContacts / 2)})
        << counts.join(QLatin1Char(' ')).toStdString();
}

// Both programs build both files at the same moment, round after round, and read them back.
TEST(HandHeldRaceProgram, BuildsTheFilesWithTheOtherProgramWhenStartedAsARaceProgram)
{
    // In an ordinary run the variable is unset and the test skips itself; it does its work only in
    // the programs started by the race test.
    const QString database = qEnvironmentVariable(kHandHeldFilesRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the hand-held race test";
    // This test has no database fixture, so it makes its own prompt and opens and closes the main
    // connection itself.
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString folder = qEnvironmentVariable(kHandHeldFilesRaceFolder);
    // Both programs get the same folder, so they write the same two files.
    gNetworkPath = folder + QStringLiteral("net/");
    const QString tag = qEnvironmentVariable(kHandHeldFilesRaceTag);
    for (int round = 0; round < kHandHeldFilesRounds; ++round) {
        // Each round starts only when both programs have reached it, so that their builds overlap;
        // without this one could finish its rounds before the other began.
        ASSERT_TRUE(MeetOtherProgram(folder, round, tag));
        EXPECT_TRUE(BuildContactTable());
        // The tag chooses the month, which lets a reader tell whose build is in the logbook file.
        // The 30th is a valid end for both months, and the entries are dated the 10th.
        const int month = tag == QLatin1String("A") ? 5 : 6;
        EXPECT_TRUE(BuildHostTable(QDate(2024, month, 1), QDate(2024, month, 30)));
        // The check runs while the other program may still be building, so it also covers what a
        // reader sees in the middle of a replacement.
        expectWholeBuilds(gNetworkPath);
    }
    Db::close(Db::kMain);
}

TEST_P(HandHeldFilesTest, TwoDesksBuildingAtOnceLeaveOneWholeBuild)
{
    addCategory("Spa", {{1, "Treatment:"}});
    for (int i = 0; i < kRaceContacts; ++i) {
        exec(QStringLiteral("INSERT INTO Contact (ContactName, KeywordSet) VALUES (?, 'Dining, Late')"),
             {QStringLiteral("Contact %1").arg(i)});
        // May entries take the ids 100 to 159 and June entries the even ids 200 to 258, so they
        // never collide.
        addEntry(100 + i, "Guest", "Spa", "2024/05/10", QStringLiteral("Treatment: Massage\r\nthanks"));
        if (i % 2 == 0)
            addEntry(200 + i, "Guest", "Spa", "2024/06/10", QStringLiteral("Treatment: Wrap\r\nthanks"));
    }
    const QString folder = TestScratchFolder(QStringLiteral("handheld-race"));
    // The connection string goes along so that both programs read the rows just inserted here.
    RunTwoRacePrograms(QStringLiteral("HandHeldRaceProgram.*"), kHandHeldFilesRaceDatabase, gConnectString,
                       kHandHeldFilesRaceFolder, folder, kHandHeldFilesRaceTag);
    // Checked once more after both programs have ended; either month may be the last one written.
    expectWholeBuilds(folder + QStringLiteral("net/"));
    EXPECT_EQ(QDir(folder + QStringLiteral("net/") + kHandHeldFolder).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "no temporary file is left behind";
}

// KeywordSplit and HandHeldRaceProgram are plain TESTs, so they do not take part in the parameters
// given to this suite.
QUORVEL_DB_TEST_SUITE(HandHeldFilesTest);

} // namespace
