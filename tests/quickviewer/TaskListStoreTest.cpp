#include <quickviewer/TaskListStore.h>

#include "DbTest.h"
#include "ProgramRace.h"
#include "QueryRows.h"

#include <common/Clock.h>
#include <common/TextChunkStore.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <quickviewer/TaskStore.h>

#include <QDir>

namespace {

const QDate kTaskListStoreToday(2026, 1, 14);
const QDateTime kTaskListStoreNow(kTaskListStoreToday, QTime(9, 30));

class TaskListStoreTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Clock::setNow([] { return kTaskListStoreNow; });
    }
    void TearDown() override
    {
        Clock::setNow(nullptr);
        DbTest::TearDown();
    }
    QStringList rows(const QString& sql) { return QueryRows(db(), sql); }
    qint32 addRow(qint32 taskId, const QString& date, const QString& category, int sequence, const QString& description,
                  const QString& completed = QStringLiteral("No"), const QVariant& completedBy = QVariant())
    {
        const auto id = Sql::insertId(db(),
                                      QStringLiteral("INSERT INTO TaskStatus (TaskID, Sequence, Category, Description, TaskDate, "
                                                     "Initials, Completed, CompletedBy) VALUES (?, ?, ?, ?, ?, '', ?, ?) "
                                                     "RETURNING StatusID"),
                                      {taskId, sequence, category, description, date, completed, completedBy});
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    static QStringList descriptions(const std::optional<QList<TaskDayRow>>& list)
    {
        QStringList texts;
        for (const TaskDayRow& row : list.value_or(QList<TaskDayRow>()))
            texts << row.description;
        return texts;
    }
};

TEST_P(TaskListStoreTest, ListsTheDayOpenFirstWithContinuationsAndTheCategoryFilter)
{
    const QString today = QStringLiteral("2026/01/14");
    addRow(5, today, QStringLiteral("Desk"), 20, QStringLiteral("b"));
    addRow(6, today, QStringLiteral("Desk"), 10, QStringLiteral("a"), QStringLiteral("Yes"), QStringLiteral("AM"));
    addRow(7, today, QStringLiteral("Bell"), 30, QStringLiteral("c"));
    addRow(8, today, QStringLiteral("desk"), 10, QStringLiteral("d"));
    addRow(9, QStringLiteral("2026/01/13"), QStringLiteral("Desk"), 10, QStringLiteral("yesterday"));
    // The text of task 5 in two chunks, read in the same statement as the rows.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) VALUES "
                                               "(5, 'T', 2, ' two'), (5, 'T', 1, ' one'), (5, 'C', 1, 'other kind')")));
    const qint64 before = Sql::statementCount();
    EXPECT_EQ(descriptions(GetTheTasks(QStringLiteral("Today"), QStringLiteral("All"))),
              TextList({"c", "d", "b one two", "a"}));
    EXPECT_EQ(Sql::statementCount() - before, 1);
    EXPECT_EQ(descriptions(GetTheTasks(QStringLiteral("Today"), QStringLiteral("DESK"))), TextList({"d", "b one two", "a"}));
    EXPECT_EQ(descriptions(GetTheTasks(QStringLiteral("Yesterday"), QStringLiteral("All"))), TextList({"yesterday"}));
    EXPECT_EQ(descriptions(GetTheTasksByDate(QDate(2026, 2, 1), QStringLiteral("All"))), QStringList());
    const auto done = GetTheTasksByDate(kTaskListStoreToday, QStringLiteral("Desk"))->last();
    EXPECT_EQ(done.completed, QStringLiteral("Yes"));
    EXPECT_EQ(done.completedBy, QStringLiteral("AM"));
    EXPECT_EQ(done.notes, QString());
}

TEST_P(TaskListStoreTest, SavingAndResettingFollowWhoSavedTheTaskLast)
{
    struct Case
    {
        const char* name;
        QVariant completedBy; // before the save
        bool saved;
    };
    const Case cases[] = {
        {"never saved", QVariant(), true},
        {"reset", QStringLiteral(""), true},
        {"own", QStringLiteral("am"), true},
        {"another's", QStringLiteral("BK"), false},
    };
    for (const Case& c : cases) {
        const qint32 id = addRow(1, QStringLiteral("2026/01/14"), QStringLiteral("Desk"), 0, QStringLiteral("x"),
                                 QStringLiteral("No"), c.completedBy);
        EXPECT_EQ(UpdateTaskStatus(id, false, QStringLiteral(" called O'Neil "), QStringLiteral("AM")),
                  c.saved ? TaskSave::Saved : TaskSave::TakenByOther)
            << c.name;
        const QString expected = c.saved ? QStringLiteral("No|AM|2026/01/14 09:30| called O'Neil ")
                                         : QStringLiteral("No|BK||");
        EXPECT_EQ(rows(QStringLiteral("SELECT Completed, CompletedBy, CompletionDateTime, TaskNotes FROM TaskStatus "
                                      "WHERE StatusID = ") +
                       QString::number(id)),
                  QStringList{expected})
            << c.name;
        EXPECT_EQ(ResetTaskStatus(id, QStringLiteral("AM"), kTaskListStoreNow.addSecs(60)),
                  c.saved ? TaskSave::Saved : TaskSave::TakenByOther);
        if (c.saved) {
            EXPECT_EQ(rows(QStringLiteral("SELECT Completed, CompletedBy, CompletionDateTime, TaskNotes FROM TaskStatus "
                                          "WHERE StatusID = ") +
                           QString::number(id)),
                      QStringList{QStringLiteral("No||2026/01/14 09:31|")});
        }
    }
}

TEST_P(TaskListStoreTest, OneTimeTaskIdsAndTexts)
{
    // Empty table: -1; below the lowest negative id; -1 again when only positive ids exist.
    EXPECT_EQ(InsertOneTimeTask(0, QStringLiteral("Desk"), QStringLiteral("first"), QString()), -1);
    addRow(-7, QStringLiteral("2026/01/10"), QStringLiteral("Desk"), 0, QStringLiteral("old"));
    const QString longText = QString(100, QLatin1Char('a')) + QStringLiteral(" it's the rest");
    EXPECT_EQ(InsertOneTimeTask(5, QStringLiteral("Desk"), longText, QStringLiteral("AM")), -8);
    EXPECT_EQ(rows(QStringLiteral("SELECT Sequence, Category, Description, TaskDate, Initials, Completed, CompletedBy "
                                  "FROM TaskStatus WHERE TaskID = -8")),
              QStringList{QStringLiteral("5|Desk|") + longText.left(100) + QStringLiteral("|2026/01/14|AM|No|")});
    EXPECT_EQ(descriptions(GetTheTasks(QStringLiteral("Today"), QStringLiteral("All"))),
              (QStringList{QStringLiteral("first"), longText}));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM TaskStatus")));
    addRow(5, QStringLiteral("2026/01/14"), QStringLiteral("Desk"), 0, QStringLiteral("built"));
    EXPECT_EQ(InsertOneTimeTask(0, QStringLiteral("Desk"), QStringLiteral("again"), QString()), -1);
    // Card numbers typed into a task or a note are kept masked.
    const qint32 card = *InsertOneTimeTask(0, QStringLiteral("Desk"), QStringLiteral("Refund 4111 1111 1111 1111 today"), QString());
    const auto statusId = Sql::scalar(db(), QStringLiteral("SELECT StatusID FROM TaskStatus WHERE TaskID = ?"), {card});
    ASSERT_EQ(UpdateTaskStatus(statusId->toInt(), true, QStringLiteral("card 4111-1111-1111-1111"), QStringLiteral("AM")),
              TaskSave::Saved);
    const QString stored = rows(QStringLiteral("SELECT Description, TaskNotes FROM TaskStatus WHERE TaskID = ") +
                                QString::number(card))
                               .value(0);
    EXPECT_FALSE(stored.contains(QStringLiteral("4111"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("1111"))) << stored.toStdString();
    StoreStatus status;
    EXPECT_FALSE(InsertOneTimeTask(0, QStringLiteral(" "), QStringLiteral("no category"), QString(),
                                   kTaskListStoreToday, &status));
    EXPECT_EQ(status.procedure, QStringLiteral("InsertOneTimeTask"));
}

TEST_P(TaskListStoreTest, AnIdTakenAgainAfterThePurgeShowsNoOldText)
{
    // Two old one-time tasks with long texts, and today's build ran long ago.
    Clock::setNow([] { return QDateTime(QDate(2025, 12, 1), QTime(8, 0)); });
    ASSERT_EQ(InsertOneTimeTask(0, QStringLiteral("Desk"), QString(100, QLatin1Char('o')) + QStringLiteral("LD ONE"), QString(),
                                QDate(2025, 12, 1)),
              -1);
    ASSERT_EQ(InsertOneTimeTask(0, QStringLiteral("Desk"), QString(100, QLatin1Char('o')) + QStringLiteral("LD TWO"), QString(),
                                QDate(2025, 12, 1)),
              -2);
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) VALUES "
                                               "(3, 'T', 1, 'master text')")));
    Clock::setNow([] { return kTaskListStoreNow; });
    EXPECT_EQ(PurgeOldTaskStatus(kTaskListStoreToday), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT EvConKey FROM EvConText WHERE EvConType = 'T'")),
              QStringList{QStringLiteral("3")});
    // A text left behind under an id (as older versions did) is removed when the id is taken again.
    ASSERT_TRUE(InsertECT(-1, QStringLiteral("T"), QStringLiteral("stale")));
    EXPECT_EQ(InsertOneTimeTask(0, QStringLiteral("Desk"), QStringLiteral("new"), QString()), -1);
    EXPECT_EQ(descriptions(GetTheTasks(QStringLiteral("Today"), QStringLiteral("All"))), TextList({"new"}));
}

TEST_P(TaskListStoreTest, TheDailyBuildsPurgeTakesOldOneTimeTextsToo)
{
    Clock::setNow([] { return QDateTime(QDate(2025, 12, 1), QTime(8, 0)); });
    ASSERT_EQ(InsertOneTimeTask(0, QStringLiteral("Desk"), QString(101, QLatin1Char('o')), QString(), QDate(2025, 12, 1)), -1);
    Transaction transaction(db());
    QSqlError error;
    ASSERT_TRUE(BuildTodaysTasksOnce(transaction, kTaskListStoreToday, kTaskListStoreNow, &error))
        << error.text().toStdString();
    ASSERT_TRUE(transaction.commit());
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType <> 'I'")),
              QStringList{QStringLiteral("0")});
}

const char* const kTaskListStoreRaceDatabase = "QUORVEL_TASKS_RACE_DATABASE";
const char* const kTaskListStoreRaceFolder = "QUORVEL_TASKS_RACE_FOLDER";
const char* const kTaskListStoreRaceTag = "QUORVEL_TASKS_RACE_TAG";
constexpr int kTaskListStoreRaceRounds = 12;

// Each round both programs add a one-time task, then both save the same task of the round.
TEST(TaskListRaceProgram, AddsAndSavesAtOnceWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kTaskListStoreRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the task list race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kTaskListStoreRaceTag);
    const QString folder = qEnvironmentVariable(kTaskListStoreRaceFolder);
    int saves = 0;
    for (int round = 0; round < kTaskListStoreRaceRounds; ++round) {
        ASSERT_TRUE(MeetOtherProgram(folder, 2 * round, tag));
        const QString text = QString(100, QLatin1Char('t')) + tag + QString::number(round);
        StoreStatus status;
        EXPECT_TRUE(InsertOneTimeTask(round, QStringLiteral("Race"), text, QString(), kTaskListStoreToday, &status))
            << status.error.text().toStdString();
        ASSERT_TRUE(MeetOtherProgram(folder, 2 * round + 1, tag));
        const auto task = Sql::scalar(Db::main(), QStringLiteral("SELECT StatusID FROM TaskStatus WHERE TaskID = ?"),
                                      {1000 + round});
        ASSERT_TRUE(task);
        const TaskSave saved = UpdateTaskStatus(task->toInt(), true, tag, tag, kTaskListStoreNow);
        EXPECT_NE(saved, TaskSave::Failed);
        saves += saved == TaskSave::Saved ? 1 : 0;
    }
    // Tell the parent how many saves this program won.
    QFile(folder + QStringLiteral("saves") + tag + QLatin1Char('_') + QString::number(saves)).open(QIODevice::WriteOnly);
    Db::close(Db::kMain);
}

TEST_P(TaskListStoreTest, TwoDesksAddingAndSavingAtOnce)
{
    for (int round = 0; round < kTaskListStoreRaceRounds; ++round)
        addRow(1000 + round, QStringLiteral("2026/01/14"), QStringLiteral("Race"), 0, QStringLiteral("shared"));
    const QString folder = TestScratchFolder(QStringLiteral("tasks-race"));
    RunTwoRacePrograms(QStringLiteral("TaskListRaceProgram.*"), kTaskListStoreRaceDatabase, gConnectString,
                       kTaskListStoreRaceFolder, folder, kTaskListStoreRaceTag);
    // Distinct ids, each with its own text.
    const QStringList ids = rows(QStringLiteral("SELECT DISTINCT TaskID FROM TaskStatus WHERE TaskID < 0"));
    EXPECT_EQ(ids.size(), 2 * kTaskListStoreRaceRounds);
    const auto listed = GetTheTasks(QStringLiteral("Today"), QStringLiteral("Race"));
    ASSERT_TRUE(listed);
    QStringList texts;
    for (const TaskDayRow& row : *listed) {
        if (row.taskId < 0)
            texts << row.description.mid(100);
    }
    texts.sort();
    QStringList expected;
    for (const char* tag : {"A", "B"}) {
        for (int round = 0; round < kTaskListStoreRaceRounds; ++round)
            expected << QLatin1String(tag) + QString::number(round);
    }
    expected.sort();
    EXPECT_EQ(texts, expected);
    // Every shared task was saved once, by the desk named in it; the other desk was told.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TaskStatus WHERE TaskID >= 1000 AND CompletedBy = TaskNotes")),
              QStringList{QString::number(kTaskListStoreRaceRounds)});
    QStringList wins = QDir(folder).entryList({QStringLiteral("saves*")});
    int total = 0;
    for (const QString& name : wins)
        total += name.section(QLatin1Char('_'), 1).toInt();
    EXPECT_EQ(wins.size(), 2);
    EXPECT_EQ(total, kTaskListStoreRaceRounds);
}

} // namespace

QUORVEL_DB_TEST_SUITE(TaskListStoreTest);
