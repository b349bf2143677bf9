/*
 * Tests a move of stored dates that brings the earliest logbook reference date onto the first day
 * of the clock's current month. Most cases seed rows under a fixed clock, run ShiftAllDates
 * directly or through a double click on the frmQMaster console, and read the rows back as
 * yyyy/MM/dd text. Two plain tests act as separate programs, started with their settings in
 * environment variables: one is killed at a chosen commit, the other races a twin on the same
 * database. The shared events cases rely on the order of commits, main database first and events
 * second, and on FinishSharedEventShifts to complete a move that stopped between them.
 */
#include <options/DateShift.h>
#include <options/frmQMaster.h>

#include "DbTest.h"
#include "ProgramRace.h"
#include "StaffLogon.h"

#include <common/Clock.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QFile>
#include <QListWidget>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// These names carry the connection string, the meeting folder and each racer's tag from the race
// test to the programs it starts. An unset connection name is how the racer knows that it runs as
// part of a normal test run and must skip.
constexpr const char* kRaceDb = "QUORVEL_DATESHIFT_RACE_DB";
constexpr const char* kDateShiftRaceFolder = "QUORVEL_DATESHIFT_RACE_FOLDER";
constexpr const char* kDateShiftRaceTag = "QUORVEL_DATESHIFT_RACE_TAG";
// The racers loop over this count and the race test computes its final date from it, so both sides
// have to use the same constant. With 8 rounds the last month is 2027/01/01 plus 8 months,
// 2027/09/01.
constexpr int kDateShiftRaceRounds = 8;

// The day is captured by value because the clock keeps the function and calls it after this helper
// has returned. The day of the month does not affect the result: 2026/12/10 gives the target
// 2026/12/01.
void standOn(const QDate& day)
{
    Clock::setNow([day] { return QDateTime(day, QTime(9, 30)); });
}

// Gives each case a database from DbTest, a clock standing on 2026/12/10, a scratch folder for the
// log and a logged on user who may use the console. Expected dates in the cases are literals
// worked out for that clock, so changing the day here changes all of them.
class DateShiftTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gNetworkPath = TestScratchFolder(QStringLiteral("date-shift-log"));
        standOn(QDate(2026, 12, 10));
        // The console's user: the support profile.
        gConciergeName = QStringLiteral("Support Profile");
        StoreLogonFlags(true, gRestricted);
    }
    void TearDown() override
    {
        // An empty function takes the fixed day away again. The clock, the session and the network
        // path are process-wide, so a value left here would leak into the tests that run after
        // this one.
        Clock::setNow({});
        gSession.clearLogon();
        gNetworkPath.clear();
        DbTest::TearDown();
    }

    // Returns void because ASSERT_TRUE needs a void function. A failed statement marks the test as
    // failed and leaves this helper, but the calling test goes on with its next line.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlError error;
        ASSERT_TRUE(Sql::exec(db(), sql, values, &error)) << sql.toStdString() << ": " << error.text().toStdString();
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) const
    {
        // The marker keeps a missing row apart from a NULL or empty field. Through text() a NULL
        // reads as an empty string while a lost row reads as "<no row>", so a check for an empty
        // date cannot pass because its row is gone.
        return Sql::scalar(db(), sql, values).value_or(QVariant(QStringLiteral("<no row>")));
    }
    QString text(const QString& sql, const QVariantList& values = {}) const { return value(sql, values).toString(); }

    // One logbook entry with the earliest reference date: with today 2026/12/10 the day count is 47.
    void seedEarliest(qint32 id = 1)
    {
        // The entry date 2026/10/01 is older than the reference date on purpose: the count is
        // taken from ReferDate alone. From 2026/10/15 it is 16 days to the end of October, 30 for
        // November and 1 more to 2026/12/01, together 47.
        exec(QStringLiteral("INSERT INTO Logbook (LogID, ReferDate, ArrivalDate, EntryDate) VALUES (?, ?, ?, ?)"),
             {id, QStringLiteral("2026/10/15"), QStringLiteral("2026/10/16"), QStringLiteral("2026/10/01")});
    }
};

// One dated row of each table, and what the day count of 47 makes of it.
struct TableCase
{
    // The insert has one placeholder, which takes the text of the before field; further dates of
    // the row stand in the statement itself. The read joins the row's dates into one string, so a
    // single comparison with the after field covers them all.
    const char* insert;
    const char* read;
    const char* before;
    const char* after;
};

TEST_P(DateShiftTest, EveryTableMovesByTheDayCountOverMonthYearAndLeapDayEnds)
{
    seedEarliest();
    // The dates are picked so that 47 days cross awkward ends: 2026/12/20 passes the year end to
    // 2027/02/05, and 2028/01/13 lands on the leap day 2028/02/29. Two fields must not change: the
    // blank ArrivalDate in LogbookArch and the ExpirationDate in Documents, which stays 2026/10/01
    // while Effective moves. The read of LogbookArch puts bars between its dates so that the blank
    // one shows.
    const QList<TableCase> cases = {
        {"INSERT INTO Logbook (LogID, ReferDate, ArrivalDate, EntryDate) VALUES (2, ?, '2026/12/21', '2026/12/19')",
         "SELECT ReferDate || ArrivalDate || EntryDate FROM Logbook WHERE LogID = 2", "2026/12/20",
         "2027/02/052027/02/062027/02/04"},
        {"INSERT INTO LogbookArch (LogID, ReferDate, ArrivalDate, EntryDate) VALUES (3, ?, '', '2028/01/13')",
         "SELECT ReferDate || '|' || ArrivalDate || '|' || EntryDate FROM LogbookArch WHERE LogID = 3", "2026/11/30",
         "2027/01/16||2028/02/29"},
        {"INSERT INTO Event (EventID, StartingDate, ThroughDate) VALUES (4, ?, '2026/12/31')",
         "SELECT StartingDate || ThroughDate FROM Event WHERE EventID = 4", "2026/12/20", "2027/02/052027/02/16"},
        {"INSERT INTO GroupName (GroupID, ArrivalDate, DepartureDate) VALUES (5, ?, '2028/01/14')",
         "SELECT ArrivalDate || DepartureDate FROM GroupName WHERE GroupID = 5", "2028/01/13",
         "2028/02/292028/03/01"},
        {"INSERT INTO GroupSchedule (GroupScheduleID, MeetingDate) VALUES (6, ?)",
         "SELECT MeetingDate FROM GroupSchedule WHERE GroupScheduleID = 6", "2027/12/31", "2028/02/16"},
        {"INSERT INTO GroupLog (GroupLogID, ReferDate) VALUES (7, ?)",
         "SELECT ReferDate FROM GroupLog WHERE GroupLogID = 7", "2026/10/15", "2026/12/01"},
        {"INSERT INTO ProfileGL (ProfileGLID, CreationDate) VALUES (8, ?)",
         "SELECT CreationDate FROM ProfileGL WHERE ProfileGLID = 8", "2026/11/01", "2026/12/18"},
        {"INSERT INTO ProfileCH (ContactHistoryID, ContactDate) VALUES (9, ?)",
         "SELECT ContactDate FROM ProfileCH WHERE ContactHistoryID = 9", "2027/01/01", "2027/02/17"},
        {"INSERT INTO Stuff (StuffID, ReturnDate) VALUES (10, ?)", "SELECT ReturnDate FROM Stuff WHERE StuffID = 10",
         "2026/12/31", "2027/02/16"},
        {"INSERT INTO Reservation (ReservationID, ReservationDate) VALUES (11, ?)",
         "SELECT ReservationDate FROM Reservation WHERE ReservationID = 11", "2026/11/15", "2027/01/01"},
        {"INSERT INTO DayNotes (NoteID, NoteDate) VALUES (12, ?)", "SELECT NoteDate FROM DayNotes WHERE NoteID = 12",
         "2026/10/31", "2026/12/17"},
        {"INSERT INTO Documents (DocumentID, Effective, ExpirationDate) VALUES (13, ?, '2026/10/01')",
         "SELECT Effective || ExpirationDate FROM Documents WHERE DocumentID = 13", "2026/10/20",
         "2026/12/062026/10/01"},
        // Each reading of a document moves by its own row.
        {"INSERT INTO DocsRead (DocsReadID, DocumentID, Initials, DateRead) VALUES (14, 13, 'AB', ?)",
         "SELECT DateRead FROM DocsRead WHERE DocsReadID = 14", "2026/10/20", "2026/12/06"},
        {"INSERT INTO DocsRead (DocsReadID, DocumentID, Initials, DateRead) VALUES (15, 13, 'CD', ?)",
         "SELECT DateRead FROM DocsRead WHERE DocsReadID = 15", "2026/10/25", "2026/12/11"},
    };
    // All rows go in before the one shift, so a single run has to move every table listed. None of
    // the reference dates among them is earlier than the seeded 2026/10/15, which keeps the count
    // at 47.
    for (const TableCase& c : cases)
        exec(QString::fromLatin1(c.insert), {QString::fromLatin1(c.before)});

    const DateShiftResult result = ShiftAllDates();
    ASSERT_EQ(result.outcome, DateShiftResult::Outcome::Shifted) << result.error.toStdString();
    EXPECT_EQ(result.dayCount, 47);
    EXPECT_EQ(result.earliest, QDate(2026, 10, 15));
    for (const TableCase& c : cases)
        EXPECT_EQ(text(QString::fromLatin1(c.read)), QString::fromLatin1(c.after)) << c.read;
    EXPECT_EQ(text(QStringLiteral("SELECT ReferDate FROM Logbook WHERE LogID = 1")), QStringLiteral("2026/12/01"));

    // After the first run the earliest reference date is 2026/12/01, already the first of the
    // clock's month, so the count is 0 and the outcome is Current.
    const DateShiftResult again = ShiftAllDates();
    EXPECT_EQ(again.outcome, DateShiftResult::Outcome::Current) << "a second run in the month changes nothing";
    EXPECT_EQ(text(QStringLiteral("SELECT ReferDate FROM Logbook WHERE LogID = 2")), QStringLiteral("2027/02/05"));

    // The log's name is appended directly, so the network path has to end with a separator. One
    // match after two runs shows that the run that found the dates current did not log a move.
    QFile log(gNetworkPath + QStringLiteral("TheQRS.mdb"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count(QStringLiteral("moved forward by 47 days")), 1);
}

// Rows whose guard is blank, and blank or NULL dates, stay as they are; the rest of the row moves.
TEST_P(DateShiftTest, GuardsBlanksAndNullsStay)
{
    seedEarliest();
    // ArrivalDate is NULL here and two spaces in the next row, while the reference dates are
    // filled. Both rows therefore move from 2026/11/01 to 2026/12/18, and just the blank field is
    // left out.
    exec(QStringLiteral("INSERT INTO Logbook (LogID, ReferDate, ArrivalDate, EntryDate) VALUES (2, '2026/11/01', "
                        "NULL, '2026/11/02')"));
    exec(QStringLiteral("INSERT INTO LogbookArch (LogID, ReferDate, ArrivalDate, EntryDate) VALUES (3, '2026/11/01', "
                        "'  ', '2026/11/02')"));
    // StartingDate decides for the whole Event row, and ArrivalDate does the same for GroupName
    // below. With these blank or NULL, the valid second date 2026/11/05 has to stay too.
    exec(QStringLiteral("INSERT INTO Event (EventID, StartingDate, ThroughDate) VALUES (4, ' ', '2026/11/05')"));
    exec(QStringLiteral("INSERT INTO GroupName (GroupID, ArrivalDate, DepartureDate) VALUES (5, NULL, '2026/11/05')"));
    exec(QStringLiteral("INSERT INTO GroupSchedule (GroupScheduleID, MeetingDate) VALUES (6, '')"));
    exec(QStringLiteral("INSERT INTO Reservation (ReservationID, ReservationDate) VALUES (7, NULL)"));
    exec(QStringLiteral("INSERT INTO DayNotes (NoteID, NoteDate) VALUES (8, NULL)"));
    exec(QStringLiteral("INSERT INTO Documents (DocumentID, Effective) VALUES (9, '')"));

    ASSERT_EQ(ShiftAllDates().outcome, DateShiftResult::Outcome::Shifted);
    EXPECT_EQ(text(QStringLiteral("SELECT ReferDate || EntryDate FROM Logbook WHERE LogID = 2")),
              QStringLiteral("2026/12/182026/12/19"));
    // Read on its own because joining a NULL with || gives NULL in SQL and would hide the other
    // dates of the row.
    EXPECT_TRUE(value(QStringLiteral("SELECT ArrivalDate FROM Logbook WHERE LogID = 2")).isNull());
    // The two spaces after the bar must come back as they were: a blank date is neither trimmed
    // nor turned into NULL.
    EXPECT_EQ(text(QStringLiteral("SELECT ReferDate || '|' || ArrivalDate FROM LogbookArch WHERE LogID = 3")),
              QStringLiteral("2026/12/18|  "));
    EXPECT_EQ(text(QStringLiteral("SELECT ThroughDate FROM Event WHERE EventID = 4")), QStringLiteral("2026/11/05"));
    EXPECT_EQ(text(QStringLiteral("SELECT DepartureDate FROM GroupName WHERE GroupID = 5")),
              QStringLiteral("2026/11/05"));
    EXPECT_EQ(text(QStringLiteral("SELECT MeetingDate FROM GroupSchedule")), QString());
    EXPECT_TRUE(value(QStringLiteral("SELECT ReservationDate FROM Reservation")).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT NoteDate FROM DayNotes")).isNull());
    EXPECT_EQ(text(QStringLiteral("SELECT Effective FROM Documents")), QString());
}

TEST_P(DateShiftTest, TheEarliestDateIsTheSmallestThatReadsAsADate)
{
    // Empty and all-space texts sort before any digit, so a plain minimum over the column would
    // return one of them instead of a date. The filled EntryDate shows that another date column
    // does not stand in for a missing reference date.
    exec(QStringLiteral("INSERT INTO Logbook (LogID, ReferDate, EntryDate) VALUES (1, '', '2026/10/01')"));
    exec(QStringLiteral("INSERT INTO Logbook (LogID, ReferDate, EntryDate) VALUES (2, '   ', '2026/10/01')"));
    exec(QStringLiteral("INSERT INTO Logbook (LogID, ReferDate, EntryDate) VALUES (3, NULL, '2026/10/01')"));
    bool ok = false;
    // The result is empty while ok is true: finding no usable date is a normal answer, kept apart
    // from a query that failed.
    EXPECT_FALSE(EarliestReferDate(db(), &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(ShiftAllDates().outcome, DateShiftResult::Outcome::NoEntries) << "no dated entry: nothing to anchor on";
    seedEarliest(4);
    EXPECT_EQ(EarliestReferDate(db(), &ok), QDate(2026, 10, 15));
}

TEST_P(DateShiftTest, AnEmptyLogbookOrACurrentOneChangesNothing)
{
    // A very old date outside the logbook neither gives a starting point nor gets moved. It serves
    // as the witness that both runs below leave the other tables alone.
    exec(QStringLiteral("INSERT INTO DayNotes (NoteID, NoteDate) VALUES (1, '2020/01/01')"));
    EXPECT_EQ(ShiftAllDates().outcome, DateShiftResult::Outcome::NoEntries);
    exec(QStringLiteral("INSERT INTO Logbook (LogID, ReferDate, EntryDate) VALUES (1, '2026/12/05', '2026/12/05')"));
    const DateShiftResult later = ShiftAllDates();
    EXPECT_EQ(later.outcome, DateShiftResult::Outcome::Current);
    // The target 2026/12/01 lies before the earliest entry 2026/12/05, a count of -4. Dates are
    // not moved backwards, so a negative count is reported as Current just like 0.
    EXPECT_LT(later.dayCount, 0);
    EXPECT_EQ(text(QStringLiteral("SELECT NoteDate FROM DayNotes")), QStringLiteral("2020/01/01"));
}

// A failure in the last table undoes every table, and the console shows the box without success lines.
TEST_P(DateShiftTest, AFailureInALateTableLeavesEveryTableAsItWas)
{
    seedEarliest();
    exec(QStringLiteral("INSERT INTO DayNotes (NoteID, NoteDate) VALUES (1, '2026/11/01')"));
    // The unreadable reading date makes the shift fail after other tables have been worked on. The
    // checks on Logbook and DayNotes then prove a rollback of work done, and the error has to name
    // the table and column at fault.
    exec(QStringLiteral("INSERT INTO DocsRead (DocsReadID, DocumentID, Initials, DateRead) VALUES (1, 1, 'AB', "
                        "'not a date')"));
    const DateShiftResult result = ShiftAllDates();
    EXPECT_EQ(result.outcome, DateShiftResult::Outcome::Failed);
    EXPECT_TRUE(result.error.contains(QStringLiteral("DocsRead.DateRead"))) << result.error.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT ReferDate FROM Logbook")), QStringLiteral("2026/10/15"));
    EXPECT_EQ(text(QStringLiteral("SELECT NoteDate FROM DayNotes")), QStringLiteral("2026/11/01"));

    frmQMaster console;
    console.Form_Load();
    console.lstResults->addItem(QStringLiteral("earlier line"));
    // The answers are queued before the click because the boxes open inside the handler. Yes goes
    // to the question and Ok to the error box, which is why two texts are expected.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    console.imgReset_DblClick();
    ASSERT_EQ(prompt.texts().size(), 2);
    EXPECT_TRUE(prompt.texts().at(1).contains(QStringLiteral("Occurred at:  UpdateAllDates of Module modDatabase")));
    // The earlier line is still the one line in the list, so a failed run neither clears the list
    // nor adds to it.
    EXPECT_EQ(console.lstResults->count(), 1) << "no success lines";
    EXPECT_EQ(text(QStringLiteral("SELECT ReferDate FROM Logbook")), QStringLiteral("2026/10/15"));
    EXPECT_EQ(text(QStringLiteral("SELECT NoteDate FROM DayNotes")), QStringLiteral("2026/11/01"));
}

TEST_P(DateShiftTest, TheConsoleAsksFirstAndReportsTheMove)
{
    seedEarliest();
    frmQMaster console;
    console.Form_Load();
    console.lstResults->addItem(QStringLiteral("earlier line"));
    // Declining has to leave both the dates and the list alone. The earlier line survives this
    // click but is gone after the accepted one, where two result lines replace it.
    prompt.answer(Prompt::Answer::No);
    console.imgReset_DblClick();
    EXPECT_EQ(prompt.texts().value(0), QStringLiteral("Do you wish to reset all dates in the Database?"));
    EXPECT_EQ(console.lstResults->count(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT ReferDate FROM Logbook")), QStringLiteral("2026/10/15"));

    prompt.answer(Prompt::Answer::Yes);
    console.imgReset_DblClick();
    ASSERT_EQ(console.lstResults->count(), 2);
    EXPECT_EQ(console.lstResults->item(0)->text(),
              QStringLiteral("All Logbook, Event, Group, Rental, Reservation and Daily Diary Dates have been "
                             "incremented by 47 days."));
    // The console shows dates as month/day/year without leading zeros, unlike the padded
    // yyyy/MM/dd text in the tables.
    EXPECT_EQ(console.lstResults->item(1)->text(), QStringLiteral("10/15/2026 has become 12/1/2026"));

    // The third click finds a count of 0. Its single line replaces the two of the run before, so
    // results do not pile up over runs.
    prompt.answer(Prompt::Answer::Yes);
    console.imgReset_DblClick();
    ASSERT_EQ(console.lstResults->count(), 1);
    EXPECT_EQ(console.lstResults->item(0)->text(), QStringLiteral("All Dates are current and will not be changed."));
}

TEST_P(DateShiftTest, SharedEventsMoveOnTheirOwnDatabase)
{
    // Both databases get an Event row with the same key and dates, so the result tells which one
    // was moved. Under gCommonEvents the shared row goes from 2026/11/01 to 2026/12/18 and the row
    // in the main database keeps its date.
    openCommonDatabase(QStringLiteral("shiftevents"));
    gCommonEvents = true;
    seedEarliest();
    exec(QStringLiteral("INSERT INTO Event (EventID, StartingDate, ThroughDate) VALUES (1, '2026/11/01', "
                        "'2026/11/02')"));
    ASSERT_TRUE(Sql::exec(Db::common(),
                          QStringLiteral("INSERT INTO Event (EventID, StartingDate, ThroughDate) VALUES (1, "
                                         "'2026/11/01', '2026/11/02')")));
    frmQMaster console;
    console.Form_Load();
    prompt.answer(Prompt::Answer::Yes);
    console.imgReset_DblClick();
    EXPECT_TRUE(prompt.texts().value(0).contains(QStringLiteral("shared events database")));
    EXPECT_EQ(Sql::scalar(Db::common(), QStringLiteral("SELECT StartingDate || ThroughDate FROM Event"))
                  .value_or(QVariant())
                  .toString(),
              QStringLiteral("2026/12/182026/12/19"));
    EXPECT_EQ(text(QStringLiteral("SELECT StartingDate FROM Event")), QStringLiteral("2026/11/01"))
        << "the main database's own event table is not the events'";
}

// The program side of the kill cases below: a shift with shared events, killed as its commit of
// the given number returns (1: the main database's, 2: the shared events').
const char* const kKillMain = "QUORVEL_DATESHIFT_KILL_MAIN";
const char* const kKillCommon = "QUORVEL_DATESHIFT_KILL_COMMON";
// Read as a number, where an unset variable gives 0. The commit counter is raised before it is
// compared and so starts at 1, which means that 0 never matches and no kill happens.
const char* const kKillAtCommit = "QUORVEL_DATESHIFT_KILL_AT_COMMIT";

// Runs one shift on the two databases named by the environment and dies inside it. SIGKILL cannot
// be caught, so no destructor or rollback code of this program runs, and the databases hold
// exactly what was committed by then.
TEST(DateShiftKillProgram, IsKilledAsACommitOfTheShiftReturnsWhenStartedByTheTest)
{
    const QString main = qEnvironmentVariable(kKillMain);
    if (main.isEmpty())
        GTEST_SKIP() << "runs only as the program a date shift test kills";
    QString error;
    ASSERT_TRUE(Db::open(main, Db::kMain, &error)) << error.toStdString();
    ASSERT_TRUE(Db::open(qEnvironmentVariable(kKillCommon), Db::kCommon, &error)) << error.toStdString();
    gCommonEvents = true;
    gNetworkPath = TestScratchFolder(QStringLiteral("date-shift-kill"));
    standOn(QDate(2026, 12, 10));
    // Static, so the hook can use the counter and the limit without capturing them. The hook is
    // installed after both databases are open, so the count starts with the shift's own commits.
    static int commits = 0;
    static const int killAt = qEnvironmentVariableIntValue(kKillAtCommit);
    Transaction::setAfterCommit([] {
        if (++commits == killAt)
            std::raise(SIGKILL);
    });
    ShiftAllDates();
    // Reached when the shift returns with the process still alive, meaning that it made fewer
    // commits than the number asked for.
    ADD_FAILURE() << "the shift ended without its commit " << killAt;
}

// With shared events a shift commits on two databases. However far a run got (the events' commit
// failed, or the program died after either commit), each database records the shift it has taken,
// so the next run of the console or the next start moves the events, and only once.
class SharedEventsShiftTest : public DateShiftTest
{
protected:
    void SetUp() override
    {
        DateShiftTest::SetUp();
        // The connection string is kept because the kill test hands it to a second program, which
        // has to open the same shared database as this one.
        commonString = newDatabaseString(QStringLiteral("shiftcatchup"));
        QString error;
        ASSERT_TRUE(Db::open(commonString, Db::kCommon, &error)) << error.toStdString();
        gCommonEvents = true;
        seedEarliest();
        ASSERT_TRUE(Sql::exec(Db::common(), QStringLiteral("INSERT INTO Event (EventID, StartingDate, ThroughDate) "
                                                           "VALUES (1, '2026/11/01', '2026/11/02')")));
    }
    void TearDown() override
    {
        // The hook may refer to a local counter of the test, which no longer exists at this point.
        // It is removed before the base class goes on to take the databases down.
        Transaction::setBeforeCommit({});
        DateShiftTest::TearDown();
    }
    QString referDate() { return text(QStringLiteral("SELECT ReferDate FROM Logbook WHERE LogID = 1")); }
    QString eventDate()
    {
        return Sql::scalar(Db::common(), QStringLiteral("SELECT StartingDate FROM Event WHERE EventID = 1"))
            .value_or(QVariant())
            .toString();
    }
    QString commonString;
};

TEST_P(SharedEventsShiftTest, AFailedCommitOfTheEventsIsToldAndTheNextRunMovesThemOnce)
{
    int commits = 0;
    // Returning false makes a commit fail. The first commit, of the main database, goes through
    // and the second, of the events, is refused, so the two databases end up 47 days apart.
    Transaction::setBeforeCommit([&commits] { return ++commits != 2; });
    frmQMaster console;
    console.Form_Load();
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    console.imgReset_DblClick();
    Transaction::setBeforeCommit({});
    EXPECT_EQ(referDate(), QStringLiteral("2026/12/01"));
    EXPECT_EQ(eventDate(), QStringLiteral("2026/11/01"));
    ASSERT_EQ(prompt.texts().size(), 2);
    const QString told = prompt.texts().at(1);
    EXPECT_TRUE(told.startsWith(QStringLiteral("The dates of the database moved forward by 47 days on 2026/12/10, "
                                               "but the shared events have not moved with them: ")))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral(". They move when the date shift is run again or at the next start.")));
    // The box and the last line of the list carry the same text, so the notice can still be read
    // after the box is closed.
    EXPECT_EQ(console.lstResults->item(console.lstResults->count() - 1)->text(), told);

    prompt.clear();
    prompt.answer(Prompt::Answer::Yes);
    // The logbook is already on 2026/12/01 and gives a count of 0. The 47 days for the events must
    // therefore come from the recorded shift and not from a new calculation.
    console.imgReset_DblClick();
    EXPECT_EQ(eventDate(), QStringLiteral("2026/12/18"));
    EXPECT_EQ(referDate(), QStringLiteral("2026/12/01"));
    ASSERT_EQ(console.lstResults->count(), 2);
    EXPECT_EQ(console.lstResults->item(0)->text(),
              QStringLiteral("The shared events have now moved forward by 47 days, as the rest of the database did "
                             "before."));
    EXPECT_EQ(console.lstResults->item(1)->text(), QStringLiteral("All Dates are current and will not be changed."));

    // One more run must not repeat the catch-up: the events stay on 2026/12/18 instead of moving
    // another 47 days, and nothing is left to finish.
    prompt.answer(Prompt::Answer::Yes);
    console.imgReset_DblClick();
    EXPECT_EQ(eventDate(), QStringLiteral("2026/12/18"));
    EXPECT_EQ(FinishSharedEventShifts().finishedDays, 0);
}

TEST_P(SharedEventsShiftTest, AProgramKilledBetweenTheCommitsLeavesTheEventsToTheNextStartOnce)
{
    for (const int killAt : {1, 2}) {
        SCOPED_TRACE(killAt);
        // The second pass uses the same databases, so the two dates that are checked are put back
        // first. Records of the first pass remain, and the new shift must still be told apart from
        // them.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Logbook SET ReferDate = '2026/10/15' WHERE LogID = 1")));
        ASSERT_TRUE(Sql::exec(Db::common(), QStringLiteral("UPDATE Event SET StartingDate = '2026/11/01'")));
        RunProgramToItsKill(
            QStringLiteral("DateShiftKillProgram.*"),
            {{kKillMain, gConnectString}, {kKillCommon, commonString}, {kKillAtCommit, QString::number(killAt)}});
        EXPECT_EQ(referDate(), QStringLiteral("2026/12/01"));
        // Killed after commit 1, the events are still on the old date; killed after commit 2, both
        // databases have moved. The catch-up below then reports 47 days in the first case and 0 in
        // the second.
        EXPECT_EQ(eventDate(), killAt == 1 ? QStringLiteral("2026/11/01") : QStringLiteral("2026/12/18"));
        // What the next start does.
        const SharedEventShifts caughtUp = FinishSharedEventShifts();
        EXPECT_EQ(caughtUp.finishedDays, killAt == 1 ? 47 : 0);
        EXPECT_TRUE(caughtUp.behindText().isEmpty());
        EXPECT_EQ(eventDate(), QStringLiteral("2026/12/18"));
        EXPECT_EQ(FinishSharedEventShifts().finishedDays, 0);
        EXPECT_EQ(ShiftAllDates().outcome, DateShiftResult::Outcome::Current);
        EXPECT_EQ(eventDate(), QStringLiteral("2026/12/18"));
    }
}

// A parameterised suite is set up by the name of its fixture, so this derived fixture needs its
// own line beside the one for DateShiftTest.
QUORVEL_DB_TEST_SUITE(SharedEventsShiftTest);

// Started as a separate program by the race below: each round, at the barrier, stands on the
// first of a later month and shifts.
TEST(DateShiftRacer, ShiftsEachRoundWhenStartedAsARacer)
{
    const QString connection = qEnvironmentVariable(kRaceDb);
    if (connection.isEmpty())
        GTEST_SKIP() << "runs only as a racer of the race test";
    const QString folder = qEnvironmentVariable(kDateShiftRaceFolder);
    QString error;
    ASSERT_TRUE(Db::open(connection, Db::kMain, &error)) << error.toStdString();
    gNetworkPath = folder;
    for (int round = 1; round <= kDateShiftRaceRounds; ++round) {
        // The clock is set before the meeting, so that both programs go straight from the barrier
        // into the shift and overlap as much as possible.
        standOn(QDate(2027, 1, 1).addMonths(round));
        ASSERT_TRUE(MeetOtherProgram(folder, round, qEnvironmentVariable(kDateShiftRaceTag)));
        const DateShiftResult result = ShiftAllDates();
        // Losing the race may end as Current but not as Failed. The check does not stop the test,
        // so this racer still turns up at the next barrier, where its partner expects it.
        EXPECT_NE(result.outcome, DateShiftResult::Outcome::Failed) << result.error.toStdString();
    }
    Clock::setNow({});
    Db::close(Db::kMain);
}

TEST_P(DateShiftTest, TwoConsolesShiftingAtOnceMoveTheDatesOnce)
{
    // The remainder by 30 spreads the dates over 2026/10/15 to 2026/11/13, and id 30 is the first
    // to fall on the earliest day. The 200 rows give each shift enough work for the two programs
    // to meet.
    for (int id = 1; id <= 200; ++id)
        exec(QStringLiteral("INSERT INTO Logbook (LogID, ReferDate, EntryDate) VALUES (?, ?, ?)"),
             {id, QDate(2026, 10, 15).addDays(id % 30).toString(QStringLiteral("yyyy/MM/dd")),
              QStringLiteral("2026/10/01")});
    RunTwoRacePrograms(QStringLiteral("DateShiftRacer.*"), kRaceDb, gConnectString, kDateShiftRaceFolder,
                       TestScratchFolder(QStringLiteral("date-shift-race")), kDateShiftRaceTag);
    // Round by round the earliest date landed on the first of the round's month, once.
    EXPECT_EQ(text(QStringLiteral("SELECT MIN(ReferDate) FROM Logbook")),
              QDate(2027, 1, 1).addMonths(kDateShiftRaceRounds).toString(QStringLiteral("yyyy/MM/dd")));
    // Over all rounds the moves add up to 321 days, from 2026/10/15 to 2027/09/01. Entry 7 thus
    // goes from 2026/10/01 to 2027/08/18 and entry 29 from 2026/11/13 to 2027/09/30; a round
    // applied twice to some rows or columns would break these distances.
    const qint64 moved = QDate(2026, 10, 15).daysTo(QDate(2027, 1, 1).addMonths(kDateShiftRaceRounds));
    EXPECT_EQ(text(QStringLiteral("SELECT EntryDate FROM Logbook WHERE LogID = 7")),
              QDate(2026, 10, 1).addDays(moved).toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(text(QStringLiteral("SELECT ReferDate FROM Logbook WHERE LogID = 29")),
              QDate(2026, 10, 15).addDays(29 + moved).toString(QStringLiteral("yyyy/MM/dd")));
}

QUORVEL_DB_TEST_SUITE(DateShiftTest);

} // namespace
