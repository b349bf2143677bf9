#include <mainwindow/DailyJobs.h>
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

const QDate kFriday(2026, 12, 11);
const QDate kNewYearsEve(2026, 12, 31); // a Thursday, the last day of its month

class DailyJobsTest : public DbTest
{
protected:
    DailyJobsContext context(const QString& computer, const QDate& day = kFriday)
    {
        DailyJobsContext c;
        c.today = day;
        c.computerName = computer;
        return c;
    }
    int count(const QString& sql, const QVariantList& params = {}) { return Sql::scalar(db(), sql, params)->toInt(); }
    QString checkTask() { return Sql::scalar(db(), QStringLiteral("SELECT CheckTask FROM GlobalValues"))->toString(); }
    void addTask(const QString& recurrence, const QString& dow, int month, int day, const QString& description)
    {
        ASSERT_TRUE(
            Sql::exec(db(),
                      QStringLiteral("INSERT INTO TaskMaster (Recurrence, Category, Description, Initials, TaskDoW, "
                                     "TaskMonth, TaskDay, Sequence) VALUES (?, 'Desk', ?, 'AB', ?, ?, ?, 1)"),
                      {recurrence, description, dow, month, day}));
    }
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
    Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DailyDate = '2026/12/10'"));
    // Both read yesterday's date; the conditional update lets only the first move it.
    EXPECT_TRUE(ClaimDailyRun(kFriday, QStringLiteral("DESK1")));
    EXPECT_FALSE(ClaimDailyRun(kFriday, QStringLiteral("DESK2")));
    EXPECT_EQ(GetDailyDate(), QStringLiteral("2026/12/11"));
    EXPECT_EQ(checkTask(), QStringLiteral("DESK1"));
}

// Started as a child process by the crash test below; skipped in a normal run.
const char* const kCrashDatabase = "QUORVEL_DAILY_CRASH_DATABASE";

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
    c.inactivateNoLogon = true;
    c.inactivateStaff = [] { std::_Exit(3); }; // killed between the claim and the task build
    RunDailyJobs(c);
}

TEST_P(DailyJobsTest, ARunKilledAfterItsClaimIsCompletedOnceByALaterStart)
{
    addTask(QStringLiteral("Daily"), QStringLiteral("SunMonTueWedThuFriSat"), 0, 0, QStringLiteral("daily"));
    addTask(QStringLiteral("Weekly"), QStringLiteral("Fri"), 0, 0, QStringLiteral("friday"));
    QProcess crashing;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kCrashDatabase), gConnectString);
    crashing.setProcessEnvironment(environment);
    crashing.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DailyJobsCrash.*")});
    ASSERT_TRUE(crashing.waitForFinished(60000));
    ASSERT_EQ(crashing.exitCode(), 3) << crashing.readAll().toStdString();
    EXPECT_EQ(GetDailyDate(), QStringLiteral("2026/12/11"));
    EXPECT_EQ(checkTask(), QStringLiteral("DESK9"));
    EXPECT_TRUE(builtTasks(kFriday).isEmpty());

    // A start while the claim is fresh leaves the run to its claimant ...
    DailyJobsContext soon = context(QStringLiteral("DESK1"));
    soon.now = QDateTime::currentDateTime().addSecs(60);
    EXPECT_FALSE(RunDailyJobs(soon));
    // ... a later one takes the unfinished run over and builds the day's tasks once.
    DailyJobsContext later = context(QStringLiteral("DESK1"));
    later.now = QDateTime::currentDateTime().addSecs(60 * (kStaleDailyClaimMinutes + 1));
    EXPECT_TRUE(RunDailyJobs(later));
    EXPECT_EQ(builtTasks(kFriday), (QStringList{QStringLiteral("daily"), QStringLiteral("friday")}));
    EXPECT_EQ(checkTask(), QString());
    EXPECT_FALSE(RunDailyJobs(later));
    later.now = later.now.addSecs(3600);
    EXPECT_FALSE(RunDailyJobs(later)); // a finished day is never taken over
    EXPECT_EQ(builtTasks(kFriday).size(), 2);
}

TEST_P(DailyJobsTest, TheTasksAreBuiltOnlyWhenTheDayHasNone)
{
    addTask(QStringLiteral("Daily"), QStringLiteral("SunMonTueWedThuFriSat"), 0, 0, QStringLiteral("daily"));
    for (int run = 0; run < 2; ++run) {
        Transaction transaction(db(), QStringLiteral("DailyJobs"));
        QSqlError error;
        ASSERT_TRUE(BuildTodaysTasksOnce(transaction, kFriday, &error)) << error.text().toStdString();
        ASSERT_TRUE(transaction.commit());
    }
    EXPECT_EQ(builtTasks(kFriday).size(), 1);
}

TEST_P(DailyJobsTest, TaskBuildClaimIsTakenOnlyWhileFree)
{
    EXPECT_EQ(CheckTodaysTasks(1, QStringLiteral("DESK1"), kFriday), 0);
    EXPECT_EQ(CheckTodaysTasks(1, QStringLiteral("DESK2"), kFriday), kTaskClaimHeldElsewhere);
    EXPECT_EQ(checkTask(), QStringLiteral("DESK1"));
    EXPECT_EQ(CheckTodaysTasks(2, QStringLiteral("DESK1"), kFriday), 0);
    EXPECT_EQ(CheckTodaysTasks(2, QStringLiteral("DESK2"), kFriday), kTaskClaimHeldElsewhere);
    UpdateCheckTask();
    EXPECT_EQ(CheckTodaysTasks(1, QStringLiteral("DESK2"), kFriday), 0);

    // Once the day's rows exist their number is returned and nothing is claimed.
    Sql::exec(db(),
              QStringLiteral("INSERT INTO TaskStatus (TaskID, TaskDate, Completed) VALUES (1, '2026/12/11', 'No')"));
    UpdateCheckTask();
    EXPECT_EQ(CheckTodaysTasks(1, QStringLiteral("DESK1"), kFriday), 1);
    EXPECT_EQ(checkTask(), QString());
}

TEST_P(DailyJobsTest, AClaimLeftByARunThatNeverFinishedDoesNotBlockTheNextDay)
{
    addTask(QStringLiteral("Daily"), QStringLiteral("SunMonTueWedThuFriSat"), 0, 0, QStringLiteral("daily"));
    Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DailyDate = '2026/12/10', CheckTask = 'CRASHED'"));
    EXPECT_TRUE(RunDailyJobs(context(QStringLiteral("DESK1"))));
    EXPECT_EQ(builtTasks(kFriday).size(), 1);
    EXPECT_EQ(checkTask(), QString());
}

TEST_P(DailyJobsTest, DueTasksFollowTheirRecurrence)
{
    addTask(QStringLiteral("Daily"), QStringLiteral("SunMonTueWedThuFriSat"), 0, 0, QStringLiteral("a daily"));
    addTask(QStringLiteral("Weekly"), QStringLiteral("MonWedFri"), 0, 0, QStringLiteral("b weekly mwf"));
    addTask(QStringLiteral("Weekly"), QStringLiteral("Thu"), 0, 0, QStringLiteral("c weekly thu"));
    addTask(QStringLiteral("Monthly"), QString(), 0, 11, QStringLiteral("d monthly 11"));
    addTask(QStringLiteral("Monthly"), QString(), 0, 99, QStringLiteral("e monthly last"));
    addTask(QStringLiteral("Yearly"), QString(), 12, 11, QStringLiteral("f yearly dec 11"));
    addTask(QStringLiteral("Yearly"), QString(), 11, 11, QStringLiteral("g yearly nov 11"));

    BuildTodaysTasks(kFriday);
    EXPECT_EQ(builtTasks(kFriday), (QStringList{QStringLiteral("a daily"), QStringLiteral("b weekly mwf"),
                                                QStringLiteral("d monthly 11"), QStringLiteral("f yearly dec 11")}));
    BuildTodaysTasks(kNewYearsEve);
    EXPECT_EQ(builtTasks(kNewYearsEve), (QStringList{QStringLiteral("a daily"), QStringLiteral("c weekly thu"),
                                                     QStringLiteral("e monthly last")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TaskStatus WHERE Completed = 'No' AND Initials = 'AB'")), 7);
}

TEST_P(DailyJobsTest, PurgesKeepTheirDaysAndDropOlderRows)
{
    Sql::exec(db(),
              QStringLiteral("INSERT INTO TaskStatus (TaskID, TaskDate) VALUES (1, '2026/11/09'), (2, '2026/11/10')"));
    Sql::exec(db(), QStringLiteral("INSERT INTO TicklerNotes (FromType, FromID, ThroughDate) "
                                   "VALUES ('C', 1, '2026/11/25'), ('C', 2, '2026/11/26'), ('L', 3, '9999/12/31')"));
    Sql::exec(db(), QStringLiteral("INSERT INTO ResRowLimits (ReservationDate) VALUES ('2026/11/25'), ('2026/11/26')"));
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
    c.today = kFriday.addDays(1);
    ASSERT_TRUE(RunDailyJobs(c));
    EXPECT_EQ(calls, 1);
}

TEST_P(DailyJobsTest, MaskedModeStartsDepartedOrWarnsWhenItIsMissing)
{
    const QString folder = TestScratchFolder(QStringLiteral("network"));
    QStringList started;
    auto c = context(QStringLiteral("DESK1"));
    c.maskedMode = true;
    c.networkPath = folder;
    c.startProgram = [&started](const QString& program) {
        started << program;
        return true;
    };
    prompt.answer(Prompt::Answer::Ok);
    ASSERT_TRUE(RunDailyJobs(c));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("Missing Required File"));
    EXPECT_EQ(prompt.texts().at(0), QStringLiteral("The following required file is missing:\r\n") + folder +
                                        QStringLiteral("Departed.exe\r\n\r\nPlease call Tolvane Technical Support"));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(checkTask(), QString());

    QFile program(folder + QStringLiteral("Departed.exe"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    c.today = kFriday.addDays(1);
    ASSERT_TRUE(RunDailyJobs(c));
    EXPECT_EQ(started, QStringList{folder + QStringLiteral("Departed.exe")});
    EXPECT_EQ(prompt.messages().size(), 1);
}

QUORVEL_DB_TEST_SUITE(DailyJobsTest);

} // namespace
