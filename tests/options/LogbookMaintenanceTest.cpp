/*
 * Runs the maintenance purges for logbook entries, messages, archive, events and profiles against
 * a test database and checks the rows left, the audit log and the boxes shown. The tests put rows
 * in with plain SQL, call one purge with a cut-off date and read the tables back, while the
 * fixture holds the clock, the user and the network folder steady. Two tests start further
 * programs on the same database: one is killed at its second commit, and a pair archives the same
 * entries at once. Those programs are TEST cases too, and skip themselves unless environment
 * variables name a database for them.
 */
#include <options/LogbookMaintenance.h>

#include <common/Clock.h>
#include <events/EventStore.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include "DbTest.h"
#include "ProfileSamples.h"
#include "ProgramRace.h"
#include "QueryRows.h"

#include <QFile>
#include <QRegularExpression>

#include <csignal>
#include <optional>

namespace {

// The day itself does not qualify, so rows are placed at 2024/02/29 and 2024/03/01 to sit on
// either side of the line. 2024 is a leap year, which makes 29 February the day directly before.
const QDate kLogbookMaintenanceCutOff(2024, 3, 1);

// The session globals matter to the results here: audit lines begin with the user's name and are
// written to a file in the network folder, so both are set to known values before a purge runs.
class LogbookMaintenanceTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first and the base tear-down last, so the globals changed here are
        // changed and put back while the base fixture is in force.
        DbTest::SetUp();
        // A fixed clock keeps the results independent of the day of the run. 2024/03/05 is four
        // days after the cut-off, so the cut-off lies in the past.
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
        gNetworkPath = TestScratchFolder(QStringLiteral("maintenance"));
        gConciergeName = QStringLiteral("Maria Lane");
        gComputerName = QStringLiteral("DESK1");
    }
    void TearDown() override
    {
        // The event test switches this on for its second pass. Resetting it here also covers a
        // test that stops early at a failed assertion, so the next test finds its events in the
        // main database.
        gCommonEvents = false;
        Clock::setNow({});
        gConciergeName.clear();
        DbTest::TearDown();
    }

    // Returns the LogID the database gave, or 0 if the insert failed. The apostrophes in the type
    // and the note are there to show that text survives the move neither cut nor doubled. A
    // referDate of nullopt is stored as NULL while an empty string stays a text, and the archiving
    // treats the two differently.
    qint32 addEntry(const QString& lastName, const std::optional<QString>& referDate, const QString& card = QString())
    {
        return qint32(Sql::insertId(db(),
                                    QStringLiteral("INSERT INTO Logbook (LastName, FirstName, EntryType, ReferDate, "
                                                   "NoteField, EncCC, ProfileID) VALUES (?, 'Ann', 'Dinner''s', ?, "
                                                   "'It''s booked', ?, 7) RETURNING LogID"),
                                    {lastName, Sql::textOrNull(referDate), card})
                          .value_or(0));
    }
    // A failed ASSERT_TRUE leaves this helper only, not the test that called it, so the failure is
    // recorded and the test goes on.
    void addText(const QString& table, qint32 logId, int sequence, const QString& text)
    {
        // A table name cannot be a bound parameter, so it is joined into the statement; the values
        // are bound.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO ") + table +
                                  QStringLiteral(" (LogID, Sequence, NoteField) VALUES (?, ?, ?)"),
                              {logId, sequence, text}));
    }
    // A message with one text piece, about the entry (or -1: presented, 0: plain).
    qint32 addMessage(qint32 logbookId)
    {
        // The generated TimerID ties the text row below to its message. A failed insert gives 0.
        const qint32 timer = qint32(
            Sql::insertId(db(),
                          QStringLiteral("INSERT INTO MsgTimer (ConciergeName, LogbookID) VALUES ('Maria Lane', ?) "
                                         "RETURNING TimerID"),
                          {logbookId})
                .value_or(0));
        Sql::exec(db(), QStringLiteral("INSERT INTO MsgText (TimerID, Sequence, MsgText) VALUES (?, 1, 'Call')"),
                  {timer});
        return timer;
    }
    // Audit lines are appended, so the last one belongs to the latest purge. The split at line
    // feeds drops empty pieces, and trimmed() takes off the carriage return left at the end. A
    // file that cannot be opened gives an empty string, which fails the callers' checks instead of
    // passing unnoticed.
    QString lastAuditLine() const
    {
        QFile file(gNetworkPath + QStringLiteral("TheQRS.mdb"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return lines.isEmpty() ? QString() : lines.last().trimmed();
    }
    // Gives one string per row with the columns joined by a bar, so LogID 5 with card data AB
    // reads "5|AB".
    QStringList rows(const QString& sql) const { return QueryRows(db(), sql); }
};

// Six entries go in and three qualify. The dates are texts in year/month/day order, so they sort
// as dates do, and both "" and " " sort before "2024/03/01". A comparison with NULL is unknown in
// SQL, which fits the NULL entry staying behind.
TEST_P(LogbookMaintenanceTest, ArchivingMovesTheEntriesBeforeTheCutOffWholeAndUnchanged)
{
    for (const bool removeCards : {false, true}) {
        SCOPED_TRACE(removeCards ? "card data removed" : "card data kept");
        // Both passes use the same database. Without emptying the tables, the second pass would
        // count the rows of the first, and the "Archived 3" in the audit line would no longer tell
        // anything about this pass.
        for (const char* table : {"Logbook", "LogText", "LogbookArch", "LogTextArch", "MsgTimer", "MsgText"})
            Sql::exec(db(), QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // Reference dates: empty and blank qualify, NULL never, the cut-off day itself stays.
        const qint32 empty = addEntry(QStringLiteral("Empty"), QString());
        const qint32 blank = addEntry(QStringLiteral("Blank"), QStringLiteral(" "));
        const qint32 null = addEntry(QStringLiteral("Null"), std::nullopt);
        const qint32 before = addEntry(QStringLiteral("O'Brien"), QStringLiteral("2024/02/29"), QStringLiteral("C1F2"));
        const qint32 onDay = addEntry(QStringLiteral("OnDay"), QStringLiteral("2024/03/01"));
        const qint32 after = addEntry(QStringLiteral("After"), QStringLiteral("2024/03/10"));
        addText(QStringLiteral("LogText"), before, 1, QStringLiteral("Guest's second line"));
        addText(QStringLiteral("LogText"), after, 1, QStringLiteral("stays"));
        const qint32 aboutBefore = addMessage(before);
        const qint32 aboutAfter = addMessage(after);
        // This message belongs to neither outcome: the reminder check below reads only rows with a
        // LogbookID of 0 or more, and the text check names the other two messages by id.
        addMessage(-1);

        EXPECT_EQ(PurgeLogBook(kLogbookMaintenanceCutOff, removeCards), 0);

        // The expected lists are in insertion order, which works with ORDER BY LogID because the
        // generated ids rise.
        EXPECT_EQ(rows(QStringLiteral("SELECT LogID FROM LogbookArch ORDER BY LogID")),
                  (QStringList{QString::number(empty), QString::number(blank), QString::number(before)}));
        EXPECT_EQ(rows(QStringLiteral("SELECT LogID FROM Logbook ORDER BY LogID")),
                  (QStringList{QString::number(null), QString::number(onDay), QString::number(after)}));
        // Apart from the card data the row must arrive as it was written. With removeCards the
        // expected row is "O'Brien|Dinner's|It's booked||7", with nothing between the last two
        // bars; without it, C1F2 stands there.
        EXPECT_EQ(rows(QStringLiteral("SELECT LastName, EntryType, NoteField, EncCC, ProfileID FROM LogbookArch "
                                      "WHERE LogID = ") +
                       QString::number(before)),
                  QStringList{QStringLiteral("O'Brien|Dinner's|It's booked|") +
                              (removeCards ? QString() : QStringLiteral("C1F2")) + QStringLiteral("|7")});
        EXPECT_EQ(rows(QStringLiteral("SELECT LogID, Sequence, NoteField FROM LogTextArch")),
                  QStringList{QString::number(before) + QStringLiteral("|1|Guest's second line")});
        EXPECT_EQ(rows(QStringLiteral("SELECT LogID FROM LogText")), QStringList{QString::number(after)});
        // The reminders of the moved entry go with their texts; the others stay. Presented
        // messages are the message purge's.
        EXPECT_EQ(rows(QStringLiteral("SELECT TimerID FROM MsgTimer WHERE LogbookID >= 0")),
                  QStringList{QString::number(aboutAfter)});
        EXPECT_EQ(rows(QStringLiteral("SELECT TimerID FROM MsgText WHERE TimerID IN (") +
                       QString::number(aboutBefore) + QStringLiteral(", ") + QString::number(aboutAfter) +
                       QStringLiteral(")")),
                  QStringList{QString::number(aboutAfter)});
        EXPECT_TRUE(lastAuditLine().startsWith(QStringLiteral("User: Maria Lane Archived 3 Logbook entries referred "
                                                              "before 2024/03/01")))
            << lastAuditLine().toStdString();
    }
}

// The messages are chosen by their mark and the notes by their date: -1 in LogbookID condemns a
// message, while the cut-off is for the diary. Of the notes dated 2024/02/29, 2024/03/01 and "",
// the first and the last go, since an empty text sorts before the cut-off. That gives the one
// message and two notes of the audit line.
TEST_P(LogbookMaintenanceTest, MessagePurgeDeletesPresentedMessagesAndOldDiaryNotes)
{
    const qint32 presented = addMessage(-1);
    const qint32 plain = addMessage(0);
    for (const char* date : {"2024/02/29", "2024/03/01", ""})
        Sql::exec(db(), QStringLiteral("INSERT INTO DayNotes (Zedodidur, NoteDate, NoteText) VALUES ('A', ?, 'n')"),
                  {QString::fromLatin1(date)});
    EXPECT_EQ(PurgeMessages(kLogbookMaintenanceCutOff), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT TimerID FROM MsgTimer")), QStringList{QString::number(plain)});
    EXPECT_EQ(rows(QStringLiteral("SELECT TimerID FROM MsgText")), QStringList{QString::number(plain)});
    EXPECT_EQ(rows(QStringLiteral("SELECT NoteDate FROM DayNotes")), QStringList{QStringLiteral("2024/03/01")});
    // Both ids would be 0 if both inserts had failed, so unequal ids rule that out.
    EXPECT_NE(presented, plain);
    EXPECT_TRUE(lastAuditLine().contains(QStringLiteral("Deleted 1 presented message and 2 diary notes")));
}

// A leftover in the archive tables stops the move twice, each time in a different table and with a
// different box. The first part looks at everything that belongs to the entry, because a batch has
// to be undone as a whole: a half-moved entry would have lost its text, its reminder or its card
// data.
TEST_P(LogbookMaintenanceTest, AFailedBatchLeavesItsEntriesLiveAndWhole)
{
    const qint32 first = addEntry(QStringLiteral("First"), QStringLiteral("2024/01/02"), QStringLiteral("AB"));
    addText(QStringLiteral("LogText"), first, 1, QStringLiteral("more"));
    const qint32 message = addMessage(first);

    // An archived text row left behind with the entry's id makes the move fail.
    addText(QStringLiteral("LogTextArch"), first, 1, QStringLiteral("left over"));
    // The answer is queued before the call because the error box opens, and has to be answered,
    // inside it.
    prompt.answer(Prompt::Answer::Ok);
    // Card removal is switched on deliberately. The live row must still show AB afterwards, so a
    // failed batch costs no card data either.
    EXPECT_NE(PurgeLogBook(kLogbookMaintenanceCutOff, true), 0);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("Occurred at:  PurgeLogBook of Module modDatabase")));
    EXPECT_EQ(rows(QStringLiteral("SELECT LogID, EncCC FROM Logbook")),
              QStringList{QString::number(first) + QStringLiteral("|AB")});
    EXPECT_EQ(rows(QStringLiteral("SELECT NoteField FROM LogText")), QStringList{QStringLiteral("more")});
    EXPECT_EQ(rows(QStringLiteral("SELECT TimerID FROM MsgText")), QStringList{QString::number(message)});
    EXPECT_TRUE(rows(QStringLiteral("SELECT LogID FROM LogbookArch")).isEmpty());

    // An entry already in the archive: the duplicate box names it.
    Sql::exec(db(), QStringLiteral("DELETE FROM LogTextArch"));
    // The leftover text is deleted above, so the repeated LogID is now the one obstacle. It is
    // reported through a return code of its own, kDuplicateArchiveError, and a box that names the
    // entry.
    Sql::exec(db(), QStringLiteral("INSERT INTO LogbookArch (LogID, LastName) VALUES (?, 'First')"), {first});
    // Drops the box of the first run, so the size check below counts the second run's box alone.
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_EQ(PurgeLogBook(kLogbookMaintenanceCutOff, false), kDuplicateArchiveError);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().startsWith(QStringLiteral("The Logbook ID: ") + QString::number(first) +
                                                  QStringLiteral(" exists in both the Current and the Archive file.")));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Logbook")), QStringList{QStringLiteral("1")});
}

// Archived texts go for two reasons: their entry has just been deleted, as with 101, or they have
// no entry at all, as with 103. That is why the audit line counts one entry but two text rows. The
// live entry of 2020 is older than the cut-off and must still survive, since this purge is meant
// for the archive tables.
TEST_P(LogbookMaintenanceTest, ArchivePurgeDeletesOldArchivedEntriesAndOrphanTexts)
{
    for (const auto& [id, date] : {std::pair{101, "2023/12/31"}, std::pair{102, "2024/03/01"}}) {
        Sql::exec(db(), QStringLiteral("INSERT INTO LogbookArch (LogID, ReferDate, EntryDate) VALUES (?, ?, 'x')"),
                  {id, QString::fromLatin1(date)});
        addText(QStringLiteral("LogTextArch"), id, 1, QStringLiteral("t"));
    }
    addText(QStringLiteral("LogTextArch"), 103, 1, QStringLiteral("orphan"));
    const qint32 live = addEntry(QStringLiteral("Live"), QStringLiteral("2020/01/01"));
    addText(QStringLiteral("LogText"), live, 1, QStringLiteral("live text"));

    EXPECT_EQ(PurgeArchive(kLogbookMaintenanceCutOff), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT LogID FROM LogbookArch")), QStringList{QStringLiteral("102")});
    EXPECT_EQ(rows(QStringLiteral("SELECT LogID FROM LogTextArch")), QStringList{QStringLiteral("102")});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Logbook")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM LogText")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(lastAuditLine().contains(QStringLiteral("Deleted 1 archived Logbook entries referred before "
                                                        "2024/03/01 and 2 archived text rows")));
}

// The purged entries' elements go with them. An archive of an earlier version may hold an entry twice
// (its unique index is not made over duplicates): while one copy is kept, its elements stay.
TEST_P(LogbookMaintenanceTest, ArchivePurgeDeletesThePurgedEntriesElementsAndKeepsThoseOfACopyKept)
{
    // Called before the index is dropped, so the fixture has been told of the change even if an
    // assertion further down ends the test early.
    markSchemaChanged();
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DROP INDEX UX_LogbookArch_LogID")));
    // 201 has one old copy, 202 an old and a later one, 203 a later one. The index had to go
    // first, as it would refuse the second 202. Purging before 2024/03/01 takes 201 and the old
    // 202, so the ids 202 and 203 remain once each.
    for (const auto& [id, date] : {std::pair{201, "2023/12/31"}, std::pair{202, "2023/12/31"},
                                   std::pair{202, "2024/06/01"}, std::pair{203, "2024/06/01"}})
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO LogbookArch (LogID, EntryType, ReferDate, NoteField) VALUES "
                                             "(?, 'Dining', ?, 'Party Size 2')"),
                              {id, QString::fromLatin1(date)}));
    // The elements are dated 2024/06/01, after the cut-off, even that of entry 201. It must go all
    // the same, which shows that elements follow their entry and not a date of their own.
    for (const int id : {201, 202, 203})
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO LogElementArch (Element, EntryType, LogID, ReferDate) VALUES "
                                             "('Party Size', 'Dining', ?, '2024/06/01')"),
                              {id}));

    EXPECT_EQ(PurgeArchive(kLogbookMaintenanceCutOff), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT LogID FROM LogbookArch ORDER BY LogID")),
              (QStringList{QStringLiteral("202"), QStringLiteral("203")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT LogID FROM LogElementArch ORDER BY LogID")),
              (QStringList{QStringLiteral("202"), QStringLiteral("203")}));
}

// A purge of more than a batch tells how far it is as it goes, from none done to the last slice,
// so its box moves through a long run; the box is the prompt layer's, without Cancel.
TEST_P(LogbookMaintenanceTest, PurgesOfManyEntriesTellTheirProgress)
{
    // The recursive query counts from 1 to 3000, so each table is filled by one statement instead
    // of thousands of single inserts.
    const QString many = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) ");
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO LogbookArch (LogID, ReferDate, EntryDate) ") + many +
                                    QStringLiteral("SELECT i, '2023/06/01', 'x' FROM n")));
    // These ids run from 10001 to 11200, clear of the archive's 1 to 3000. The 1200 entries make
    // three batches: 500, 500 and 200.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Logbook (LogID, LastName, EntryType, ReferDate) ") + many +
                                    QStringLiteral("SELECT 10000 + i, 'Guest', 'Dining', '2023/07/01' FROM n "
                                                   "WHERE i <= 1200")));

    EXPECT_EQ(PurgeArchive(kCutOff), 0);
    const QStringList archive = prompt.progressTexts();
    // Ends the test when there are fewer than two texts, because at(1) below would be out of
    // range.
    ASSERT_GE(archive.size(), 2) << archive.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(archive.first(), QStringLiteral("0 of 3000: Deleting the archived Logbook entries..."));
    // The size of a slice is left open here: the second text may give whatever count the purge has
    // reached, provided it does not start with a zero.
    EXPECT_TRUE(archive.at(1).contains(QRegularExpression(QStringLiteral("^[1-9][0-9]* of 3000: Deleting"))))
        << archive.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM LogbookArch")), QStringList{QStringLiteral("0")});

    // Starts the list of progress texts afresh, so that positions 0 to 3 below belong to the
    // archiving.
    prompt.clear();
    EXPECT_EQ(PurgeLogBook(kCutOff, false), 0);
    // The batches, then the wipe of what they left in the files, table by table.
    const QStringList archiving = prompt.progressTexts();
    // Each text gives the number already done when its batch begins, hence 0, 500 and 1000. No
    // "1200 of 1200" follows, because the texts after these three must be about the wipe.
    EXPECT_EQ(archiving.mid(0, 3), (QStringList{QStringLiteral("0 of 1200: Archiving the Logbook entries..."),
                                                QStringLiteral("500 of 1200: Archiving the Logbook entries..."),
                                                QStringLiteral("1000 of 1200: Archiving the Logbook entries...")}));
    // Makes sure that the wipe reported something; otherwise the loop below would check nothing
    // and at(3) would be out of range.
    ASSERT_GT(archiving.size(), 3);
    for (const QString& text : archiving.mid(3))
        EXPECT_TRUE(text.endsWith(QLatin1String(": Wiping the deleted rows from the database's files...")))
            << text.toStdString();
    // The wipe is a run of its own with its own total, so its count starts again from 0.
    EXPECT_TRUE(archiving.at(3).startsWith(QLatin1String("0 of "))) << archiving.at(3).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM LogbookArch")), QStringList{QStringLiteral("1200")});
}

// Four events are stored, ending on 2024/02/29, on 2024/03/01, with an empty text and with a
// blank. Unlike in the logbook, empty and blank do not qualify here: an event without an end date
// is not taken as finished. Only the first event goes, which is why ids.mid(1) is expected.
TEST_P(LogbookMaintenanceTest, EventPurgeRemovesFinishedEventsWithTheirNotesAndExceptions)
{
    for (const bool common : {false, true}) {
        SCOPED_TRACE(common ? "common events" : "main database");
        if (common) {
            openCommonDatabase(QStringLiteral("events"));
            gCommonEvents = true;
        }
        // Fetched after the flag is set, so that the rows are put into the same database the purge
        // will work on in this pass.
        const QSqlDatabase events = EventsConnection();
        QStringList ids;
        for (const char* through : {"2024/02/29", "2024/03/01", "", " "}) {
            const qint32 id = qint32(Sql::insertId(events,
                                                   QStringLiteral("INSERT INTO Event (EventName, ThroughDate) "
                                                                  "VALUES ('Gala', ?) RETURNING EventID"),
                                                   {QString::fromLatin1(through)})
                                         .value_or(0));
            ids << QString::number(id);
            // EvConText holds rows of two types under the same key. The "C" rows get the event's
            // id as well, so a delete that looked at EvConKey alone would take them too; the check
            // below expects all four of them to remain.
            for (const char* kind : {"E", "C"})
                Sql::exec(events,
                          QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                         "VALUES (?, ?, 1, 'n')"),
                          {id, QString::fromLatin1(kind)});
            Sql::exec(events, QStringLiteral("INSERT INTO EventSE (EventID) VALUES (?)"), {id});
        }
        EXPECT_EQ(PurgeEvents(kLogbookMaintenanceCutOff), 0);
        EXPECT_EQ(QueryRows(events, QStringLiteral("SELECT EventID FROM Event ORDER BY EventID")), ids.mid(1));
        EXPECT_EQ(QueryRows(events, QStringLiteral("SELECT EventID FROM EventSE ORDER BY EventID")), ids.mid(1));
        EXPECT_EQ(QueryRows(events, QStringLiteral("SELECT EvConKey FROM EvConText WHERE EvConType = 'E' "
                                                   "ORDER BY EvConKey")),
                  ids.mid(1));
        EXPECT_EQ(QueryRows(events, QStringLiteral("SELECT EvConKey FROM EvConText WHERE EvConType = 'C' "
                                                   "ORDER BY EvConKey")),
                  ids);
        EXPECT_TRUE(lastAuditLine().contains(QStringLiteral("Deleted 1 events ended before 2024/03/01")));
    }
}

// One profile with its departure rows, the arguments of the purge and the outcome. The cut-off
// belongs to the case, so the same departure of 2023/05/01 can be tried against the day after and
// against the day itself.
struct ProfileCase
{
    const char* name;
    QStringList departures; // the "Departure Date" rows
    const char* type;
    QDate cutOff;
    const char* filter; // the profile type chosen, "" none
    bool purged;
};

// The greatest departure text decides. With 2023/01/01 and 2023/09/01 against a cut-off of
// 2023/05/02, the September date is not before it, so the profile stays although one visit is old.
// A profile with no departure row, or with a text that is no date, gives nothing to judge by and
// is kept.
TEST_P(LogbookMaintenanceTest, ProfilePurgeJudgesEachProfileByItsLastDeparture)
{
    // The order matters at the end: the audit check after the loop reads the line written by the
    // last case. In the case with a time, the date at the front counts and the words after it do
    // no harm.
    const ProfileCase cases[] = {
        {"departed the day before", {QStringLiteral("2023/05/01")}, "VIP", QDate(2023, 5, 2), "", true},
        {"departed on the cut-off day", {QStringLiteral("2023/05/01")}, "VIP", QDate(2023, 5, 1), "", false},
        {"greatest text decides", {QStringLiteral("2023/01/01"), QStringLiteral("2023/09/01")}, "VIP",
         QDate(2023, 5, 2), "", false},
        {"date with a time after it", {QStringLiteral("2023/01/01 10:00 late")}, "VIP", QDate(2023, 5, 2), "", true},
        {"no date", {QStringLiteral("next spring")}, "VIP", QDate(2023, 5, 2), "", false},
        {"no departure row", {}, "VIP", QDate(2023, 5, 2), "", false},
        {"other type than chosen", {QStringLiteral("2020/01/01")}, "Corporate", QDate(2023, 5, 2), "VIP", false},
        {"type chosen in other letter case", {QStringLiteral("2020/01/01")}, "VIP", QDate(2023, 5, 2), "vip", true},
    };
    for (const ProfileCase& item : cases) {
        SCOPED_TRACE(item.name);
        const qint32 id = ProfileSamples::addProfile(db(), {QStringLiteral("Ann"), QStringLiteral("Lee")});
        Sql::exec(db(), QStringLiteral("UPDATE Profile SET ProfileType = ? WHERE ProfileID = ?"),
                  {QString::fromLatin1(item.type), id});
        for (const QString& departure : item.departures)
            ProfileSamples::addIndicator(db(), id, QStringLiteral("Departure Date"), departure);
        // An arrival in 2019 is older than the cut-offs used here. If the purge looked at other
        // indicators than the departure, cases meant to be kept would be deleted. This row is also
        // the "+ 1" in the count of ProfilePI rows below.
        ProfileSamples::addIndicator(db(), id, QStringLiteral("Arrival Date"), QStringLiteral("2019/01/01"));
        const qint32 entry = addEntry(QStringLiteral("Lee"), QStringLiteral("2030/01/01"));
        Sql::exec(db(), QStringLiteral("UPDATE Logbook SET ProfileID = ? WHERE LogID = ?"), {id, entry});
        // The archived entry points at the same profile under a LogID moved up by 100000, so the
        // two can be looked up separately.
        Sql::exec(db(), QStringLiteral("INSERT INTO LogbookArch (LogID, ProfileID) VALUES (?, ?)"), {entry + 100000, id});

        EXPECT_EQ(PurgeProfiles(item.cutOff, QString::fromLatin1(item.filter)), 0);
        const QString idText = QString::number(id);
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Profile WHERE ProfileID = ") + idText).value(0),
                  item.purged ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ProfilePI WHERE ProfileID = ") + idText).value(0),
                  item.purged ? QStringLiteral("0") : QString::number(item.departures.size() + 1));
        // Once the profile is gone, the live entry must not point at it any more, so its ProfileID
        // becomes 0. The archived entry keeps the old number in either case.
        EXPECT_EQ(rows(QStringLiteral("SELECT ProfileID FROM Logbook WHERE LogID = ") + QString::number(entry)),
                  QStringList{item.purged ? QStringLiteral("0") : idText});
        EXPECT_EQ(rows(QStringLiteral("SELECT ProfileID FROM LogbookArch WHERE LogID = ") +
                       QString::number(entry + 100000)),
                  QStringList{idText});
        // The next case must start without profiles, or one kept here could be purged there and
        // change the count in the audit line. The logbook rows may stay, as they are looked up by
        // their own ids.
        Sql::exec(db(), QStringLiteral("DELETE FROM Profile"));
        Sql::exec(db(), QStringLiteral("DELETE FROM ProfilePI"));
    }
    // The type appears as "vip", the way it was passed in, although the profile is stored with
    // "VIP".
    EXPECT_TRUE(lastAuditLine().contains(QStringLiteral("Deleted 1 guest profile of the type vip departed before")));
}

// The program side of the next test: a batched run on the starter's database, killed at the
// commit of its second batch.
const char* const kLogbookMaintenanceKillDatabase = "QUORVEL_MAINTENANCE_KILL_DATABASE";
// The killed program writes its audit log to this folder, where the test that started it reads the
// log afterwards.
const char* const kKillNetwork = "QUORVEL_MAINTENANCE_KILL_NETWORK";
// "archive" chooses the logbook archiving; with another value the profile purge runs.
const char* const kKillRun = "QUORVEL_MAINTENANCE_KILL_RUN";

// In an ordinary run the variable is not set and the test skips. When started by the test below it
// finds 501 rows: the first batch of 500 commits, and the process dies when the second is about
// to, with that batch's work done but not yet lasting.
TEST(MaintenanceKillProgram, IsKilledAtTheSecondBatchWhenStartedByTheTest)
{
    const QString database = qEnvironmentVariable(kLogbookMaintenanceKillDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as the program a maintenance test kills";
    // There is no fixture here, so the prompt, the database and the globals that the purges use
    // are set up by hand.
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    gNetworkPath = qEnvironmentVariable(kKillNetwork);
    gConciergeName = QStringLiteral("Maria Lane");
    gComputerName = QStringLiteral("DESK1");
    // The counter lives in the lambda itself, which is why it has to be mutable.
    Transaction::setBeforeCommit([commits = 0]() mutable {
        // SIGKILL cannot be caught, so no destructor, rollback or buffer flush of this process
        // runs any more. What the log holds afterwards had left the process before the commit.
        if (++commits == 2)
            std::raise(SIGKILL);
        return true;
    });
    if (qEnvironmentVariable(kKillRun) == QLatin1String("archive"))
        PurgeLogBook(kLogbookMaintenanceCutOff, false);
    else
        PurgeProfiles(kLogbookMaintenanceCutOff, QString());
    // Reached only if the purge returns, which means that no second commit took place.
    ADD_FAILURE() << "the run ended without reaching its second batch";
}

// 501 rows are one more than a batch holds, the smallest number that gives a second one. The log
// must tell of both: the first as done, the second as announced, so a reader knows that its
// outcome has to be looked up in the data.
TEST_P(LogbookMaintenanceTest, ARunKilledPartWayHasLoggedEachBatchItCommittedAndTheOneItWasCommitting)
{
    struct Case
    {
        const char* run;
        const char* table;
        const char* committed;
        const char* committing;
    };
    const Case cases[] = {
        {"archive", "Logbook", "Archived 500 Logbook entries referred before 2024/03/01 (batch 1 of 2)",
         "Archiving 1 Logbook entries referred before 2024/03/01 (batch 2 of 2), about to commit"},
        {"profiles", "Profile", "Deleted 500 guest profiles departed before 2024/03/01 (batch 1 of 2)",
         "Deleting 1 guest profile departed before 2024/03/01 (batch 2 of 2), about to commit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        // Both cases log to the same file. The lines of the first must go, or the count of four
        // lines below would fail for the second.
        QFile::remove(gNetworkPath + QStringLiteral("TheQRS.mdb"));
        for (int i = 0; i < 501; ++i) {
            if (QLatin1String(c.run) == QLatin1String("archive")) {
                addEntry(QStringLiteral("Guest"), QStringLiteral("2024/01/02"));
            } else {
                const qint32 id = ProfileSamples::addProfile(db(), {QStringLiteral("Ann"), QStringLiteral("Lee")});
                ProfileSamples::addIndicator(db(), id, QStringLiteral("Departure Date"), QStringLiteral("2023/05/01"));
            }
        }
        // The program gets this test's own connection string, so what it committed can be seen
        // from here.
        RunProgramToItsKill(QStringLiteral("MaintenanceKillProgram.*"),
                            {{kLogbookMaintenanceKillDatabase, gConnectString},
                             {kKillNetwork, gNetworkPath},
                             {kKillRun, QLatin1String(c.run)}});
        // 501 less the 500 committed: the row of the second batch is back, since its transaction
        // did not reach the commit.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(c.table)),
                  QStringList{QStringLiteral("1")});
        QFile log(gNetworkPath + QStringLiteral("TheQRS.mdb"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The file's first line, the first batch's two and the second's first: the kill came at its commit.
        ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('\n')).toStdString();
        // lines[0] and lines[1], the file's opening line and the first batch's announcement, are
        // counted but not compared.
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("User: Maria Lane ") + QLatin1String(c.committed) +
                                        QStringLiteral(" on: ")))
            << lines[2].toStdString();
        EXPECT_TRUE(lines[3].startsWith(QStringLiteral("User: Maria Lane ") + QLatin1String(c.committing) +
                                        QStringLiteral(" on: ")))
            << lines[3].toStdString();
    }
}

// Two workstations archiving the same entries at once.
const char* const kLogbookMaintenanceRaceDatabase = "QUORVEL_ARCHIVE_RACE_DATABASE";
const char* const kLogbookMaintenanceRaceFolder = "QUORVEL_ARCHIVE_RACE_FOLDER";
const char* const kLogbookMaintenanceRaceTag = "QUORVEL_ARCHIVE_RACE_TAG";
// Used by the racing programs for their cut-offs and by the test for the entries' dates, so the
// two stay in step.
constexpr int kLogbookMaintenanceRaceRounds = 4;
constexpr int kRaceEntries = 1200; // more than two batches

// Round r archives what lies before January r + 2: round 0 takes the entries of the 1st, round 3
// those of the 4th. The other program wants the same rows at the same time, so entries may be gone
// by the time this one gets to them. That must count as success, with a result of 0 and no box.
TEST(LogbookArchiveRaceProgram, ArchivesEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kLogbookMaintenanceRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the archiving race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    gNetworkPath = qEnvironmentVariable(kLogbookMaintenanceRaceFolder);
    for (int round = 0; round < kLogbookMaintenanceRaceRounds; ++round) {
        // Meeting before each round brings the two purges close together; otherwise the program
        // that started first could finish before the other began.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kLogbookMaintenanceRaceFolder), round,
                                     qEnvironmentVariable(kLogbookMaintenanceRaceTag)));
        EXPECT_EQ(PurgeLogBook(QDate(2024, 1, round + 2), false), 0);
    }
}

TEST_P(LogbookMaintenanceTest, TwoDesksArchivingAtOnceMoveEachEntryOnce)
{
    for (int i = 0; i < kRaceEntries; ++i) {
        // The dates go round from 2024/01/01 to 2024/01/04, which gives each round 300 entries to
        // compete for.
        const QString date = QStringLiteral("2024/01/0") + QString::number(1 + i % kLogbookMaintenanceRaceRounds);
        const qint32 id = addEntry(QStringLiteral("Guest"), date);
        // Every third entry, from i = 0 to 1197, gets a text row. That makes 400, the kRaceEntries
        // / 3 expected at the end.
        if (i % 3 == 0)
            addText(QStringLiteral("LogText"), id, 1, QStringLiteral("more"));
    }
    const QString folder = TestScratchFolder(QStringLiteral("archive-race"));
    RunTwoRacePrograms(QStringLiteral("LogbookArchiveRaceProgram.*"), kLogbookMaintenanceRaceDatabase, gConnectString,
                       kLogbookMaintenanceRaceFolder, folder, kLogbookMaintenanceRaceTag);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Logbook")), QStringList{QStringLiteral("0")});
    // The two counts catch different errors: an entry archived twice would make the first larger
    // than the second, and a lost entry would bring both below 1200.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT LogID) FROM LogbookArch")),
              QStringList{QString::number(kRaceEntries) + QLatin1Char('|') + QString::number(kRaceEntries)});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM LogTextArch")), QStringList{QString::number(kRaceEntries / 3)});
}

// TEST_P cases run only once their suite is instantiated, which is done here.
QUORVEL_DB_TEST_SUITE(LogbookMaintenanceTest);

} // namespace
