/*
 * Checks the once-a-day start-up work against a test database: who may run it, what it purges, and
 * which tasks and messages it builds. A run claims the day by moving GlobalValues.DailyDate and
 * writing the computer name to CheckTask, does its work, then empties CheckTask. A moved date with
 * an empty CheckTask therefore means finished, and one with a name left in it means running or
 * abandoned. The crash and race tests start this same executable again as child processes, handing
 * over the database through environment variables, because those cases need separate programs.
 */
#include <common/Clock.h>
#include <mainwindow/DailyJobs.h>
#include <messages/MessageStore.h>
#include <quickviewer/TaskStore.h>
#include <startup/OptionReaders.h>

#include "DbTest.h"

#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The weekday and the day number both matter: weekly tasks match on Fri, monthly ones on 11, and
// yearly ones on 12 and 11.
const QDate kFriday(2026, 12, 11);
const QDate kNewYearsEve(2026, 12, 31); // a Thursday, the last day of its month

// The helpers read the tables directly, so a test checks what was stored and not just what a call
// returned.
class DailyJobsTest : public DbTest
{
protected:
    // Fills in only the day and the workstation. The remaining fields keep their defaults, and a
    // test sets those it is about, such as `now` for the age of a claim.
    DailyJobsContext context(const QString& computer, const QDate& day = kFriday)
    {
        DailyJobsContext c;
        c.today = day;
        c.computerName = computer;
        return c;
    }
    // The result is dereferenced directly, so the statement must yield a value. COUNT(*) does so
    // even when no row matches.
    int count(const QString& sql, const QVariantList& params = {}) { return Sql::scalar(db(), sql, params)->toInt(); }
    // Names the workstation holding the claim, or gives an empty string when it is free. A NULL
    // column also reads as empty here, so the two are not told apart.
    QString checkTask() { return Sql::scalar(db(), QStringLiteral("SELECT CheckTask FROM GlobalValues"))->toString(); }
    // Category, initials and sequence are fixed. DueTasksFollowTheirRecurrence relies on the
    // initials 'AB' when it counts the built rows.
    void addTask(const QString& recurrence, const QString& dow, int month, int day, const QString& description)
    {
        // A failed ASSERT in a helper leaves only the helper. The test is marked as failed but
        // carries on without the task.
        ASSERT_TRUE(
            Sql::exec(db(),
                      QStringLiteral("INSERT INTO TaskMaster (Recurrence, Category, Description, Initials, TaskDoW, "
                                     "TaskMonth, TaskDay, Sequence) VALUES (?, 'Desk', ?, 'AB', ?, ?, ?, 1)"),
                      {recurrence, description, dow, month, day}));
    }
    // Dates are stored as yyyy/MM/dd text, so the day must be formatted the same way to match.
    // Sorting by description makes the expected lists alphabetical, whatever order the rows were
    // built in.
    QStringList builtTasks(const QDate& day)
    {
        QStringList names;
        QSqlQuery query = Sql::run(db(),
                                   QStringLiteral("SELECT Description FROM TaskStatus WHERE TaskDate = ? "
                                                  "ORDER BY Description"),
                                   {day.toString(QStringLiteral("yyyy/MM/dd"))});
        while (query.next())
            names << query.value(0).toString();
        return names;
    }
};

// With the claim released, it is the moved DailyDate alone that turns later starts away, including
// one from the workstation that did the work.
TEST_P(DailyJobsTest, FirstStartOfTheDayRunsOnceAndReleasesTheClaim)
{
    addTask(QStringLiteral("Daily"), QStringLiteral("SunMonTueWedThuFriSat"), 0, 0, QStringLiteral("daily"));
    EXPECT_TRUE(RunDailyJobs(context(QStringLiteral("DESK1"))));
    EXPECT_EQ(GetDailyDate(), QStringLiteral("2026/12/11"));
    EXPECT_EQ(builtTasks(kFriday), QStringList{QStringLiteral("daily")});
    EXPECT_EQ(checkTask(), QString());

    // A second start that day, on any workstation, runs nothing.
    EXPECT_FALSE(RunDailyJobs(context(QStringLiteral("DESK2"))));
    EXPECT_FALSE(RunDailyJobs(context(QStringLiteral("DESK1"))));
    EXPECT_EQ(builtTasks(kFriday).size(), 1);
}

TEST_P(DailyJobsTest, OnlyOneOfTwoWorkstationsThatBothSawYesterdayWinsTheDay)
{
    // Sets the date both workstations are supposed to have seen, one day before the day they
    // claim.
    Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DailyDate = '2026/12/10'"));
    // Both read yesterday's date; the conditional update lets only the first move it.
    EXPECT_TRUE(ClaimDailyRun(kFriday, QStringLiteral("DESK1")));
    EXPECT_FALSE(ClaimDailyRun(kFriday, QStringLiteral("DESK2")));
    EXPECT_EQ(GetDailyDate(), QStringLiteral("2026/12/11"));
    // ClaimDailyRun only takes the claim. The name stays until the run finishes, and the losing
    // call must not overwrite it.
    EXPECT_EQ(checkTask(), QStringLiteral("DESK1"));
}

// Started as a child process by the crash test below; skipped in a normal run.
const char* const kCrashDatabase = "QUORVEL_DAILY_CRASH_DATABASE";

// A plain TEST without the database fixture: it opens the database of the parent test, so that
// what it leaves behind can be examined there.
TEST(DailyJobsCrash, DiesInTheMiddleOfTheRunWhenStartedAsTheCrashingProgram)
{
    const QString database = qEnvironmentVariable(kCrashDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as the crashing program of the crash test";
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    DailyJobsContext c;
    c.today = kFriday;
    c.computerName = QStringLiteral("DESK9");
    // Without this option the callback below is not called, and the child would end normally
    // instead of dying.
    c.inactivateNoLogon = true;
    // _Exit runs no destructors and no exit handlers, so nothing gets the chance to release the
    // claim. Code 3 differs from the 0 and 1 of an ordinary test program, which lets the parent
    // recognise this exact death.
    c.inactivateStaff = [] { std::_Exit(3); }; // killed between the claim and the task build
    RunDailyJobs(c);
}

// Covers the three answers to a day that is already claimed: refuse while the claim is fresh, take
// over once it is stale, and refuse again once the work is done.
TEST_P(DailyJobsTest, ARunKilledAfterItsClaimIsCompletedOnceByALaterStart)
{
    addTask(QStringLiteral("Daily"), QStringLiteral("SunMonTueWedThuFriSat"), 0, 0, QStringLiteral("daily"));
    addTask(QStringLiteral("Weekly"), QStringLiteral("Fri"), 0, 0, QStringLiteral("friday"));
    QProcess crashing;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kCrashDatabase), gConnectString);
    crashing.setProcessEnvironment(environment);
    // Starts this very executable, filtered to the crash case. The variable set above keeps that
    // case from skipping itself.
    crashing.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DailyJobsCrash.*")});
    ASSERT_TRUE(crashing.waitForFinished(60000));
    // Any other code means the child did not reach the callback, and the state checked below would
    // prove nothing.
    ASSERT_EQ(crashing.exitCode(), 3) << crashing.readAll().toStdString();
    EXPECT_EQ(GetDailyDate(), QStringLiteral("2026/12/11"));
    EXPECT_EQ(checkTask(), QStringLiteral("DESK9"));
    // The date has moved and DESK9 still holds the claim, yet no task exists. This is the
    // half-done state a later start must recognise.
    EXPECT_TRUE(builtTasks(kFriday).isEmpty());

    // A start while the claim is fresh leaves the run to its claimant ...
    DailyJobsContext soon = context(QStringLiteral("DESK1"));
    // The child ran on the real clock, so the claim is about a minute old here, which is within
    // kStaleDailyClaimMinutes.
    soon.now = QDateTime::currentDateTime().addSecs(60);
    EXPECT_FALSE(RunDailyJobs(soon));
    // ... a later one takes the unfinished run over and builds the day's tasks once.
    DailyJobsContext later = context(QStringLiteral("DESK1"));
    // One minute past the limit, counted from a moment after the claim was made, so the claim is
    // certainly stale.
    later.now = QDateTime::currentDateTime().addSecs(60 * (kStaleDailyClaimMinutes + 1));
    EXPECT_TRUE(RunDailyJobs(later));
    EXPECT_EQ(builtTasks(kFriday), (QStringList{QStringLiteral("daily"), QStringLiteral("friday")}));
    EXPECT_EQ(checkTask(), QString());
    EXPECT_FALSE(RunDailyJobs(later));
    // Moves well past the limit once more. Age alone must not reopen the day, because CheckTask is
    // now empty.
    later.now = later.now.addSecs(3600);
    EXPECT_FALSE(RunDailyJobs(later)); // a finished day is never taken over
    EXPECT_EQ(builtTasks(kFriday).size(), 2);
}

// Calls the build step directly, without the claim, to show that it guards itself against a second
// build.
TEST_P(DailyJobsTest, TheTasksAreBuiltOnlyWhenTheDayHasNone)
{
    addTask(QStringLiteral("Daily"), QStringLiteral("SunMonTueWedThuFriSat"), 0, 0, QStringLiteral("daily"));
    for (int run = 0; run < 2; ++run) {
        Transaction transaction(db(), QStringLiteral("DailyJobs"));
        QSqlError error;
        // The second pass must also return true: finding the day's tasks already there counts as
        // success, not as an error.
        ASSERT_TRUE(BuildTodaysTasksOnce(transaction, kFriday, QDateTime(kFriday, QTime(6, 0)), &error)) << error.text().toStdString();
        ASSERT_TRUE(transaction.commit());
    }
    EXPECT_EQ(builtTasks(kFriday).size(), 1);
}

// A result of 0 means the caller holds the claim and may build. The same workstation may ask again
// and still gets 0, while another gets kTaskClaimHeldElsewhere.
TEST_P(DailyJobsTest, TaskBuildClaimIsTakenOnlyWhileFree)
{
    EXPECT_EQ(CheckTodaysTasks(1, QStringLiteral("DESK1"), kFriday), 0);
    EXPECT_EQ(CheckTodaysTasks(1, QStringLiteral("DESK2"), kFriday), kTaskClaimHeldElsewhere);
    EXPECT_EQ(checkTask(), QStringLiteral("DESK1"));
    EXPECT_EQ(CheckTodaysTasks(2, QStringLiteral("DESK1"), kFriday), 0);
    EXPECT_EQ(CheckTodaysTasks(2, QStringLiteral("DESK2"), kFriday), kTaskClaimHeldElsewhere);
    // Empties CheckTask, after which DESK2, refused just before, gets the claim.
    UpdateCheckTask();
    EXPECT_EQ(CheckTodaysTasks(1, QStringLiteral("DESK2"), kFriday), 0);

    // Once the day's rows exist their number is returned and nothing is claimed.
    Sql::exec(db(),
              QStringLiteral("INSERT INTO TaskStatus (TaskID, TaskDate, Completed) VALUES (1, '2026/12/11', 'No')"));
    UpdateCheckTask();
    // The 1 is the number of TaskStatus rows for the day, not a claim code. CheckTask stays empty,
    // so there is nothing to release afterwards.
    EXPECT_EQ(CheckTodaysTasks(1, QStringLiteral("DESK1"), kFriday), 1);
    EXPECT_EQ(checkTask(), QString());
}

TEST_P(DailyJobsTest, AClaimLeftByARunThatNeverFinishedDoesNotBlockTheNextDay)
{
    addTask(QStringLiteral("Daily"), QStringLiteral("SunMonTueWedThuFriSat"), 0, 0, QStringLiteral("daily"));
    // The leftover name belongs to the day before. Moving the date to a new day replaces it
    // without waiting for the claim to become stale.
    Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DailyDate = '2026/12/10', CheckTask = 'CRASHED'"));
    EXPECT_TRUE(RunDailyJobs(context(QStringLiteral("DESK1"))));
    EXPECT_EQ(builtTasks(kFriday).size(), 1);
    EXPECT_EQ(checkTask(), QString());
}

// The letters at the start of the descriptions fix the sort order of builtTasks, so the expected
// lists follow the order of entry.
TEST_P(DailyJobsTest, DueTasksFollowTheirRecurrence)
{
    addTask(QStringLiteral("Daily"), QStringLiteral("SunMonTueWedThuFriSat"), 0, 0, QStringLiteral("a daily"));
    addTask(QStringLiteral("Weekly"), QStringLiteral("MonWedFri"), 0, 0, QStringLiteral("b weekly mwf"));
    addTask(QStringLiteral("Weekly"), QStringLiteral("Thu"), 0, 0, QStringLiteral("c weekly thu"));
    addTask(QStringLiteral("Monthly"), QString(), 0, 11, QStringLiteral("d monthly 11"));
    // Day 99 stands for the last day of the month: this task is absent on the 11th and present on
    // the 31st.
    addTask(QStringLiteral("Monthly"), QString(), 0, 99, QStringLiteral("e monthly last"));
    addTask(QStringLiteral("Yearly"), QString(), 12, 11, QStringLiteral("f yearly dec 11"));
    addTask(QStringLiteral("Yearly"), QString(), 11, 11, QStringLiteral("g yearly nov 11"));

    // Friday the 11th takes MonWedFri, monthly day 11 and yearly 12/11 besides the daily task.
    // Thu, the last day and yearly 11/11 stay out.
    BuildTodaysTasks(kFriday, QDateTime(kFriday, QTime(6, 0)));
    EXPECT_EQ(builtTasks(kFriday), (QStringList{QStringLiteral("a daily"), QStringLiteral("b weekly mwf"),
                                                QStringLiteral("d monthly 11"), QStringLiteral("f yearly dec 11")}));
    BuildTodaysTasks(kNewYearsEve, QDateTime(kNewYearsEve, QTime(6, 0)));
    EXPECT_EQ(builtTasks(kNewYearsEve), (QStringList{QStringLiteral("a daily"), QStringLiteral("c weekly thu"),
                                                     QStringLiteral("e monthly last")}));
    // Four rows for the Friday and three for New Year's Eve make seven. It also shows that a built
    // row starts as 'No' and carries the initials of its master task.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TaskStatus WHERE Completed = 'No' AND Initials = 'AB'")), 7);
}

// Each pair of dates straddles a limit counted back from 2026/12/11. Tasks are kept for 31 days,
// so 11/10 stays and 11/09 goes. Notes and row limits are kept for 15 days, so 11/26 stays and
// 11/25 goes.
TEST_P(DailyJobsTest, PurgesKeepTheirDaysAndDropOlderRows)
{
    Sql::exec(db(),
              QStringLiteral("INSERT INTO TaskStatus (TaskID, TaskDate) VALUES (1, '2026/11/09'), (2, '2026/11/10')"));
    Sql::exec(db(), QStringLiteral("INSERT INTO TicklerNotes (FromType, FromID, ThroughDate) "
                                   "VALUES ('C', 1, '2026/11/25'), ('C', 2, '2026/11/26'), ('L', 3, '9999/12/31')"));
    Sql::exec(db(), QStringLiteral("INSERT INTO ResRowLimits (ReservationDate) VALUES ('2026/11/25'), ('2026/11/26')"));
    // A document goes on its expiration date itself, not the day after: this one expires on the
    // day of the run.
    const auto expired = Sql::insertId(db(), QStringLiteral("INSERT INTO Documents (Description, ExpirationDate) "
                                                            "VALUES ('old', '2026/12/11') RETURNING DocumentID"));
    const auto current = Sql::insertId(db(), QStringLiteral("INSERT INTO Documents (Description, ExpirationDate) "
                                                            "VALUES ('keeps', '9999/12/31') RETURNING DocumentID"));
    Sql::exec(db(), QStringLiteral("INSERT INTO DocsRead (DocumentID, Initials) VALUES (?, 'AB'), (?, 'AB')"),
              {*expired, *current});

    ASSERT_TRUE(RunDailyJobs(context(QStringLiteral("DESK1"))));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TaskStatus WHERE TaskID = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TaskStatus WHERE TaskID = 2")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TicklerNotes")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ResRowLimits")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DocsRead WHERE DocumentID = ?"), {*current}), 1);
    // The read mark of the expired document is gone along with the document, so only the mark of
    // the kept one is left.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DocsRead")), 1);
}

TEST_P(DailyJobsTest, StaffInactivationFollowsTheSecurityOption)
{
    int calls = 0;
    auto c = context(QStringLiteral("DESK1"));
    c.inactivateStaff = [&calls] { ++calls; };
    ASSERT_TRUE(RunDailyJobs(c));
    EXPECT_EQ(calls, 0);
    c.inactivateNoLogon = true;
    // The first run finished Friday, so the callback can only be seen on a new day.
    c.today = kFriday.addDays(1);
    ASSERT_TRUE(RunDailyJobs(c));
    EXPECT_EQ(calls, 1);
}

// The first day runs without the program file and the next day with it. A missing file costs a
// warning but does not stop the run.
TEST_P(DailyJobsTest, MaskedModeStartsDepartedOrWarnsWhenItIsMissing)
{
    const QString folder = TestScratchFolder(QStringLiteral("network"));
    QStringList started;
    auto c = context(QStringLiteral("DESK1"));
    c.maskedMode = true;
    c.networkPath = folder;
    // Records the path instead of launching anything, and reports success.
    c.startProgram = [&started](const QString& program) {
        started << program;
        return true;
    };
    prompt.answer(Prompt::Answer::Ok);
    ASSERT_TRUE(RunDailyJobs(c));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("Missing Required File"));
    // The path in the message is the network folder and the program name joined as they are, with
    // no separator added between them.
    EXPECT_EQ(prompt.texts().at(0), QStringLiteral("The following required file is missing:\r\n") + folder +
                                        QStringLiteral("Departed\r\n\r\nPlease call Tolvane Technical Support"));
    EXPECT_TRUE(started.isEmpty());
    // The claim is released after the warning too, so the day counts as finished.
    EXPECT_EQ(checkTask(), QString());

    // An empty file is enough, because the launch itself is replaced by the callback above.
    QFile program(folder + QStringLiteral("Departed"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    c.today = kFriday.addDays(1);
    ASSERT_TRUE(RunDailyJobs(c));
    EXPECT_EQ(started, QStringList{folder + QStringLiteral("Departed")});
    // Still the single warning from the first day: nothing was shown once the program was found.
    EXPECT_EQ(prompt.messages().size(), 1);
}

// TaskReminderTest below inherits this fixture but not its tests, so it needs an instantiation of
// its own.
QUORVEL_DB_TEST_SUITE(DailyJobsTest);

// The staff and master tasks of the reminder tests: every kind of recipient, a group whose name
// is part of another's, apostrophes in a name and a description.
class TaskReminderTest : public DailyJobsTest
{
protected:
    // The odd 30 seconds show that message stamps are cut to the minute: the expected text is
    // 06:05.
    const QDateTime kBuildTime{kFriday, QTime(6, 5, 30)};

    void SetUp() override
    {
        DailyJobsTest::SetUp();
        // The function captures this fixture, so it must not outlive the test. TearDown removes it
        // for that reason.
        Clock::setNow([this] { return kBuildTime; });
    }
    void TearDown() override
    {
        Clock::setNow({});
        DailyJobsTest::TearDown();
    }
    // The logon name is made from the initials, so each user needs different ones. `groups` is one
    // text that may list several groups, separated by commas.
    void addUser(const QString& name, const QString& initials, const QString& status, const QString& groups,
                 bool restricted = false, bool inhibit = false)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, Status, "
                                             "MessageGroup, Restricted, InhibitMsg) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              {QString(initials + QStringLiteral("logon")), initials, name, status, groups, restricted, inhibit}));
    }
    // `recipient` is a user's full name, a group marked with a leading *, or empty for a task
    // without a reminder. `time` is the hour and minute at which the reminder falls due that day.
    void addDailyTask(const QString& category, int sequence, const QString& description, const QString& initials,
                      const QString& recipient, const QString& time)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO TaskMaster (Recurrence, Category, Description, Initials, "
                                             "TaskDoW, TaskMonth, TaskDay, Sequence, MessageGroup, MessageTime) "
                                             "VALUES ('Daily', ?, ?, ?, 'SunMonTueWedThuFriSat', 0, 0, ?, ?, ?)"),
                              {category, description, initials, sequence, recipient, time}));
    }
    void addStaffAndTasks()
    {
        addUser(QStringLiteral("Ann O'Neil"), QStringLiteral("AO"), QStringLiteral("A"), QStringLiteral("Front"));
        addUser(QStringLiteral("Bob Bell"), QStringLiteral("BB"), QStringLiteral("A"), QStringLiteral("Front, Bell"));
        addUser(QStringLiteral("Cid Bellman"), QStringLiteral("CB"), QStringLiteral("A"), QStringLiteral("Bellmen"));
        // Restricted: Dee is active and in the group Bell, yet gets neither the group's reminder
        // nor the one to everybody.
        addUser(QStringLiteral("Dee Kept"), QStringLiteral("DK"), QStringLiteral("A"), QStringLiteral("Bell"), true);
        addUser(QStringLiteral("Eve Gone"), QStringLiteral("EG"), QStringLiteral("I"), QStringLiteral("Bell"));
        // Kept out of messages to everybody but still reached through her group, whose name is in
        // capitals here and is written *Bell in the task.
        addUser(QStringLiteral("Fay Quiet"), QStringLiteral("FQ"), QStringLiteral("A"), QStringLiteral("BELL"), false,
                true);
        addUser(QStringLiteral("Support Profile"), QStringLiteral("SP"), QStringLiteral("A"), QStringLiteral("Bell"));
        // Entered out of order: the build goes by category, then sequence.
        addDailyTask(QStringLiteral("B Night"), 2, QStringLiteral("Lock the bike room"), QStringLiteral("ZZ"),
                     QStringLiteral("*bellmen"), QStringLiteral("22:00"));
        addDailyTask(QStringLiteral("B Night"), 1, QStringLiteral("Bell cart count"), QStringLiteral("EG"),
                     QStringLiteral("*Bell"), QStringLiteral("18:30"));
        // Due at 05:00, before the build at 06:05. The reminder is still queued and keeps its own
        // time.
        addDailyTask(QStringLiteral("A Desk"), 3, QStringLiteral("Read the log"), QString(),
                     QStringLiteral("*All QR Users"), QStringLiteral("05:00"));
        // Without a recipient it queues no reminder and uses up no minute stamp, but the task is
        // still built.
        addDailyTask(QStringLiteral("A Desk"), 2, QStringLiteral("Count the float"), QStringLiteral("AO"), QString(),
                     QString());
        // The second task for AO, who must nevertheless get a single notice.
        addDailyTask(QStringLiteral("A Desk"), 1, QStringLiteral("Call the florist's van"), QStringLiteral("AO"),
                     QStringLiteral("Ann O'Neil"), QStringLiteral("09:00"));
    }
    // "created | due | sender | recipient | text" of every stored message, in creation and name order.
    QStringList messages()
    {
        QStringList rows;
        QSqlQuery query = Sql::run(db(), QStringLiteral("SELECT TimerID, CreateDateTime, MsgDateTime, SentFrom, "
                                                        "ConciergeName FROM MsgTimer ORDER BY CreateDateTime, "
                                                        "ConciergeName"));
        while (query.next()) {
            // Texts are kept apart from the MsgTimer rows and looked up by TimerID. A message
            // without a text shows up as an empty last part, not as a missing row.
            rows << QStringList{query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
                                query.value(4).toString(), GetMessageText(query.value(0).toInt()).value_or(QString())}
                        .join(QStringLiteral(" | "));
        }
        return rows;
    }
};

// Compares complete rows, so a wrong sender, time, recipient or order shows up as well as a
// missing or extra message.
TEST_P(TaskReminderTest, TheDaysBuildQueuesRemindersAndOneNoticePerAssignedUser)
{
    addStaffAndTasks();
    ASSERT_TRUE(RunDailyJobs(context(QStringLiteral("DESK1"))));
    EXPECT_TRUE(prompt.messages().isEmpty());

    const QString lead = QStringLiteral("Quick Viewer Message - Please handle the following task: \r\n");
    const QString notice = QStringLiteral("Please check the Task List in Your Quick Viewer.  You have tasks assigned "
                                          "to you for today.");
    const QString group = QStringLiteral("Quick Viewer  (2 Group)");
    auto row = [](const QString& created, const QString& due, const QString& sender, const QString& to,
                  const QString& text) { return QStringList{created, due, sender, to, text}.join(QStringLiteral(" | ")); };
    const QString now = QStringLiteral("2026/12/11 06:05");
    EXPECT_EQ(messages(),
              (QStringList{
                  // One notice per assigned user, the inactive one too; none for initials without a staff row.
                  row(now, now, QStringLiteral("Quick Viewer"), QStringLiteral("Ann O'Neil"), notice),
                  row(now, now, QStringLiteral("Quick Viewer"), QStringLiteral("Eve Gone"), notice),
                  // The task without a reminder does not count: stamps run 06:06 to 06:09.
                  row(QStringLiteral("2026/12/11 06:06"), QStringLiteral("2026/12/11 09:00"),
                      QStringLiteral("Quick Viewer"), QStringLiteral("Ann O'Neil"),
                      lead + QStringLiteral("Call the florist's van")),
                  // Everybody: active, unrestricted, not kept out, no built-in account.
                  row(QStringLiteral("2026/12/11 06:07"), QStringLiteral("2026/12/11 05:00"), group,
                      QStringLiteral("Ann O'Neil"), lead + QStringLiteral("Read the log")),
                  row(QStringLiteral("2026/12/11 06:07"), QStringLiteral("2026/12/11 05:00"), group,
                      QStringLiteral("Bob Bell"), lead + QStringLiteral("Read the log")),
                  row(QStringLiteral("2026/12/11 06:07"), QStringLiteral("2026/12/11 05:00"), group,
                      QStringLiteral("Cid Bellman"), lead + QStringLiteral("Read the log")),
                  // The group Bell as a whole item, any letter case, kept-out users included; not Bellmen.
                  row(QStringLiteral("2026/12/11 06:08"), QStringLiteral("2026/12/11 18:30"), group,
                      QStringLiteral("Bob Bell"), lead + QStringLiteral("Bell cart count")),
                  row(QStringLiteral("2026/12/11 06:08"), QStringLiteral("2026/12/11 18:30"), group,
                      QStringLiteral("Fay Quiet"), lead + QStringLiteral("Bell cart count")),
                  row(QStringLiteral("2026/12/11 06:09"), QStringLiteral("2026/12/11 22:00"), group,
                      QStringLiteral("Cid Bellman"), lead + QStringLiteral("Lock the bike room")),
              }));
    // The apostrophe must be stored as it was entered, neither doubled nor cutting the text short.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TaskStatus WHERE Description = ?"),
                    {QStringLiteral("Call the florist's van")}),
              1);
}

// The day rows and the messages must stand or fall together. Rows left over from a failed build
// would make the next start believe the day was already built.
TEST_P(TaskReminderTest, ABuildThatFailsMidwayLeavesNothingAndTheNextStartBuildsOnce)
{
    addStaffAndTasks();
    // The message texts cannot be written: the build fails after its day rows and first messages.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("ALTER TABLE MsgText RENAME TO MsgTextAway")));
    markSchemaChanged();
    prompt.answer(Prompt::Answer::Ok);
    // True says that this start took the day's run, not that the tasks were built. The failure
    // shows only in the message.
    EXPECT_TRUE(RunDailyJobs(context(QStringLiteral("DESK1"))));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("BuildTodaysTasks")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TaskStatus")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer")), 0);

    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("ALTER TABLE MsgTextAway RENAME TO MsgText")));
    DailyJobsContext later = context(QStringLiteral("DESK2"));
    // The failed run counts as unfinished, so the retry is placed past the stale limit. It counts
    // from kBuildTime because the fixture's clock stood there during the first run.
    later.now = kBuildTime.addSecs(60 * (kStaleDailyClaimMinutes + 1));
    EXPECT_TRUE(RunDailyJobs(later));
    EXPECT_FALSE(RunDailyJobs(later));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TaskStatus")), 5);
    // Seven reminder copies (one to Ann by name, three to everybody, two to Bell, one to Bellmen)
    // and two notices.
    EXPECT_EQ(messages().size(), 9);
}

TEST_P(TaskReminderTest, OpenTasksAreTodaysUndoneRowsOfAllUsers)
{
    EXPECT_EQ(CountOpenTasksToday(kFriday), 0);
    Sql::exec(db(), QStringLiteral("INSERT INTO TaskStatus (TaskID, TaskDate, Initials, Completed) VALUES "
                                   "(1, '2026/12/11', 'AO', 'No'), (2, '2026/12/11', 'BB', 'No'), "
                                   "(3, '2026/12/11', '', 'No'), (4, '2026/12/11', 'AO', 'Yes'), "
                                   "(5, '2026/12/10', 'AO', 'No')"));
    // Rows 1 to 3 count, including the one without initials. Row 4 is completed and row 5 belongs
    // to the day before.
    EXPECT_EQ(CountOpenTasksToday(kFriday), 3);
}

// Started as one of the two racing programs of the race test below; skipped in a normal run.
const char* const kRaceDatabase = "QUORVEL_DAILY_RACE_DATABASE";
// The day travels as ISO text, written by the parent and parsed back by the racing program.
const char* const kRaceDay = "QUORVEL_DAILY_RACE_DAY";

TEST(DailyJobsRace, StartsTheDayWhenStartedAsARacingProgram)
{
    const QString database = qEnvironmentVariable(kRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a racing program of the race test";
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    DailyJobsContext c;
    c.today = QDate::fromString(qEnvironmentVariable(kRaceDay), Qt::ISODate);
    // Notices fall due at the time of the build, so the clock must stand on the raced day for the
    // parent to find them under that date.
    Clock::setNow([day = c.today] { return QDateTime(day, QTime(6, 0)); });
    // The process number gives the two racers different names. With one shared name, the second
    // could pass for the holder of the claim.
    c.computerName = QStringLiteral("DESK%1").arg(QCoreApplication::applicationPid());
    // The result is ignored because either racer may win. The parent judges by the tables alone.
    RunDailyJobs(c);
}

TEST_P(TaskReminderTest, TwoWorkstationsStartingOneDayTogetherBuildItsTasksAndMessagesOnce)
{
    addStaffAndTasks();
    // The parent needs no fixed time here; the racers are separate processes and set their own
    // clocks.
    Clock::setNow({});
    const int rounds = 6;
    for (int round = 0; round < rounds; ++round) {
        // A finished day cannot be raced again, so each round takes the next one, from 12/11 to
        // 12/16.
        const QDate day = kFriday.addDays(round);
        QProcess racers[2];
        for (QProcess& racer : racers) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(kRaceDatabase), gConnectString);
            environment.insert(QString::fromLatin1(kRaceDay), day.toString(Qt::ISODate));
            racer.setProcessEnvironment(environment);
            // Both are started before either is waited for, so that their runs can overlap.
            racer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DailyJobsRace.*")});
        }
        for (QProcess& racer : racers) {
            ASSERT_TRUE(racer.waitForFinished(60000));
            ASSERT_EQ(racer.exitCode(), 0) << racer.readAll().toStdString();
        }
    }
    // Checked after all the rounds. The raced days span less than a week, well inside the 31 days
    // for which task rows are kept.
    for (int round = 0; round < rounds; ++round) {
        const QString day = kFriday.addDays(round).toString(QStringLiteral("yyyy/MM/dd"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TaskStatus WHERE TaskDate = ?"), {day}), 5) << day.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer WHERE MsgDateTime LIKE ?"),
                        {QString(day + QStringLiteral(" %"))}),
                  9)
            << day.toStdString(); // seven reminder copies and two notices
    }
    // The total of 54 also catches messages whose due date lies outside the raced days, which the
    // counts per day would miss.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer")), 9 * rounds);
}

QUORVEL_DB_TEST_SUITE(TaskReminderTest);

} // namespace
