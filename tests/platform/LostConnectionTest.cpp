// The server ends a desk's session (an administrator's command, a restart): every way the program
// runs a statement opens the connection again and runs a statement outside a transaction once more;
// a change inside a transaction fails whole with a plain message and the next action works; a
// server that stays away is told for each action of the desk, and once a minute for a timer's.
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/KeptStatements.h>
#include <platform/db/LostConnection.h>
#include <platform/db/PgPipeline.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include "DbTest.h"
#include "EndSession.h"
#include "ServerDoor.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

class LostConnectionTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (backend() != Backend::Postgres)
            GTEST_SKIP() << "the embedded database has no server to lose";
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO QrSettings (Key, Value) VALUES ('probe', 'a')")));
    }
    void withCommonDatabase()
    {
        openCommonDatabase(QStringLiteral("lostcommon"));
        ASSERT_TRUE(
            Sql::exec(Db::common(), QStringLiteral("INSERT INTO QrSettings (Key, Value) VALUES ('probe', 'a')")));
    }
    // The main connection opened again through a stand-in of the server's address.
    static std::unique_ptr<ServerDoor> throughDoor() { return MainThroughDoor(); }

    // A store's failure box, as the stores show one.
    static void showFailure(const QSqlError& error)
    {
        Prompt::errorBoxProcedure(Db::errorNumber(error), error.text(), QStringLiteral("Probe"),
                                  QStringLiteral("Module modTest"));
    }
    static qint64 count(const QSqlDatabase& db, const char* sql)
    {
        return Sql::scalar(db, QString::fromLatin1(sql)).value_or(QVariant(-1)).toLongLong();
    }
};

// One of the ways a statement goes to the server, run as a desk's action would; true when it ran.
struct StatementPath
{
    const char* name;
    std::function<bool(const QSqlDatabase&)> run;
};

const QString kRead = QStringLiteral("SELECT Value FROM QrSettings WHERE Key = ?");
const QVariant kProbe = QStringLiteral("probe");
const QString kWrite = QStringLiteral("UPDATE QrSettings SET Value = ? WHERE Key = ?");

const std::vector<StatementPath>& statementPaths()
{
    static const std::vector<StatementPath> paths = {
        {"Sql::exec",
         [](const QSqlDatabase& db) {
             return Sql::exec(db, kWrite, {QStringLiteral("b"), kProbe});
         }},
        {"Sql::scalar", [](const QSqlDatabase& db) { return Sql::scalar(db, kRead, {kProbe}).has_value(); }},
        {"Sql::run",
         [](const QSqlDatabase& db) {
             QSqlQuery rows = Sql::run(db, kRead, {kProbe});
             return !rows.lastError().isValid() && rows.next();
         }},
        {"Sql::insertId",
         [](const QSqlDatabase& db) {
             return Sql::insertId(db,
                                  QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?) "
                                                 "RETURNING OtherID"),
                                  {QStringLiteral("Probe"), QStringLiteral("x")})
                 .has_value();
         }},
        {"Sql::forIds",
         [](const QSqlDatabase& db) {
             return Sql::forIds(db, QStringLiteral("SELECT OtherID FROM Other WHERE OtherID IN "), QString(), {1, 2},
                                {}, [](const QSqlQuery&) {});
         }},
        {"Sql::prepare and Sql::runPrepared",
         [](const QSqlDatabase& db) {
             QSqlQuery query(db);
             if (!Sql::prepare(query, kRead))
                 return false;
             query.addBindValue(QStringLiteral("probe"));
             return Sql::runPrepared(query) && query.next();
         }},
        {"Sql::runText",
         [](const QSqlDatabase& db) {
             QSqlQuery query(db);
             return Sql::runText(query, QStringLiteral("SELECT COUNT(*) FROM QrSettings")) && query.next();
         }},
        {"KeptStatements::run",
         [](const QSqlDatabase& db) {
             QSqlQuery& query = KeptStatements::get(db, kRead);
             const QScopeGuard finish([&query] { query.finish(); });
             return KeptStatements::run(query, {kProbe}) && query.next();
         }},
        {"KeptStatements::exec",
         [](const QSqlDatabase& db) {
             QSqlQuery& query = KeptStatements::get(db, kWrite);
             query.bindValue(0, QStringLiteral("c"));
             query.bindValue(1, QStringLiteral("probe"));
             return KeptStatements::exec(query);
         }},
        {"PgPipeline::run",
         [](const QSqlDatabase& db) {
             QList<PgPipeline::Outcome> outcomes;
             QSqlError error;
             return PgPipeline::available(db) &&
                    PgPipeline::run(db, {{kWrite, {QStringLiteral("d"), kProbe}}, {kRead, {kProbe}}}, outcomes, error);
         }},
        {"Transaction",
         [](const QSqlDatabase& db) {
             Transaction transaction(db);
             return transaction.isActive() && Sql::exec(db, kWrite, {QStringLiteral("e"), kProbe}) &&
                    transaction.commit();
         }},
        {"Transaction under a named lock",
         [](const QSqlDatabase& db) {
             Transaction transaction(db, QStringLiteral("Probe"));
             return transaction.isActive() && transaction.lock(QStringLiteral("Other")) &&
                    Sql::exec(db, kWrite, {QStringLiteral("f"), kProbe}) && transaction.commit();
         }},
    };
    return paths;
}

TEST_P(LostConnectionTest, EveryStatementPathRunsOnANewConnectionAfterTheServerEndedTheSession)
{
    withCommonDatabase();
    // Each path on one of the two connections in turn: the same code opens either again.
    bool onMain = true;
    for (const StatementPath& path : statementPaths()) {
        {
            const QSqlDatabase db = onMain ? Db::main() : Db::common();
            onMain = !onMain;
            SCOPED_TRACE(std::string(path.name) + " on " + db.connectionName().toStdString());
            // Run once before, so that what the old session prepared must be prepared again.
            ASSERT_TRUE(path.run(db));
            const qint64 before = PgPipeline::session(db);
            EndOwnSession(db);
            EXPECT_TRUE(path.run(db));
            EXPECT_NE(PgPipeline::session(db), before) << "a new session";
            // The new session has the old one's settings: its schema, and each search planned for its values.
            EXPECT_EQ(Sql::scalar(db, QStringLiteral("SELECT current_setting('plan_cache_mode')"))
                          .value_or(QVariant())
                          .toString(),
                      QStringLiteral("force_custom_plan"));
            EXPECT_EQ(count(db, "SELECT COUNT(*) FROM QrSettings WHERE Key = 'probe'"), 1);
        }
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// The server drops the connection just as a statement arrives (the desk found it alive): outside a
// transaction the statement runs once more on a new connection, and runs once.
TEST_P(LostConnectionTest, EveryStatementPathRunsOnceMoreWhenItsConnectionDropsUnderIt)
{
    const auto door = throughDoor();
    const QSqlDatabase db = Db::main();
    for (const StatementPath& path : statementPaths()) {
        SCOPED_TRACE(path.name);
        ASSERT_TRUE(path.run(db));
        const qint64 before = PgPipeline::session(db);
        door->dropAtNextMessage();
        EXPECT_TRUE(path.run(db));
        EXPECT_NE(PgPipeline::session(db), before) << "a new session";
    }
    // The id the inserting path was given is the only row it stored each time.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM Other WHERE OtherType = 'Probe'"), 2);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(LostConnectionTest, AChangeCutOffInsideATransactionFailsWholeAndTheNextActionRuns)
{
    withCommonDatabase();
    for (const QSqlDatabase& db : {Db::main(), Db::common()}) {
        SCOPED_TRACE(db.connectionName().toStdString());
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        {
            Transaction transaction(db);
            ASSERT_TRUE(transaction.isActive());
            ASSERT_TRUE(Sql::exec(db, QStringLiteral("INSERT INTO QrSettings (Key, Value) VALUES ('first', '1')")));
            EndOwnSession(db);
            QSqlError error;
            // Not run again on a new connection: the first row went with the old session.
            EXPECT_FALSE(Sql::exec(db, QStringLiteral("INSERT INTO QrSettings (Key, Value) VALUES ('second', '2')"), {},
                                   &error));
            EXPECT_FALSE(transaction.commit());
            showFailure(error);
        }
        EXPECT_EQ(prompt.texts(), QStringList{LostConnection::changeLostMessage()});
        EXPECT_EQ(prompt.messages().value(0).icon, Prompt::Icon::Exclamation);
        // The next action runs on a new connection, and nothing of the change was stored.
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM QrSettings WHERE Key IN ('first', 'second')"), 0);
        EXPECT_TRUE(Sql::exec(db, QStringLiteral("INSERT INTO QrSettings (Key, Value) VALUES ('third', '3')")));
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM QrSettings WHERE Key = 'third'"), 1);
    }
}

// While the server stays away, each action of the desk that fails is told, once however many of its
// statements fail; a timer's refresh is told once a minute at most, and never right after an action was.
TEST_P(LostConnectionTest, AServerThatStaysAwayIsToldForEachActionAndOnceAMinuteForATimer)
{
    const auto owned = throughDoor();
    ServerDoor& door = *owned;
    const QSqlDatabase db = Db::main();
    ASSERT_TRUE(Sql::exec(db, kWrite, {QStringLiteral("before"), kProbe}));
    qint64 now = 1000;
    LostConnection::setOutageClock([&now] { return now; });
    const auto fail = [&] {
        QSqlError failure;
        EXPECT_FALSE(Sql::exec(db, kWrite, {QStringLiteral("away"), kProbe}, &failure));
        showFailure(failure);
    };
    const auto timerFailsAt = [&](qint64 at) {
        now = at;
        const LostConnection::Unattended timer;
        fail();
        QCoreApplication::processEvents();
    };
    const QStringList once{LostConnection::serverAwayMessage()};

    door.close();
    prompt.allowUnexpected();
    // A timer's refreshes while the server is away: one box says why.
    for (const qint64 at : {1000, 2000, 30000})
        timerFailsAt(at);
    EXPECT_EQ(prompt.texts(), once);
    // Each save the desk tries is told, however soon after the last, and once though two of its
    // statements fail.
    for (int save = 0; save < 3; ++save) {
        prompt.clear();
        now += 1000;
        fail();
        fail();
        EXPECT_EQ(prompt.texts(), once) << "save " << save;
        QCoreApplication::processEvents();
    }
    // A timer right after a save adds nothing; a minute after the box was closed it tells again.
    prompt.clear();
    timerFailsAt(now + 1000);
    EXPECT_TRUE(prompt.messages().isEmpty());
    timerFailsAt(now + LostConnection::kRetellAfterMs);
    EXPECT_EQ(prompt.texts(), once);
    prompt.clear();
    LostConnection::setOutageClock(nullptr);

    door.open();
    EXPECT_TRUE(Sql::exec(db, kWrite, {QStringLiteral("back"), kProbe}));
    EXPECT_EQ(Sql::scalar(db, kRead, {kProbe}).value_or(QVariant()).toString(), QStringLiteral("back"));
    EXPECT_TRUE(prompt.messages().isEmpty());

    // Away again later: the first timer's failure says so again, once.
    door.close();
    for (int tick = 0; tick < 2; ++tick)
        timerFailsAt(now + 2000 + tick);
    EXPECT_EQ(prompt.texts(), once);
    door.open();
}

// A scoped task's connection is kept for the next task on the same database, as long as its session
// lives and the task left nothing open in it; two tasks at once have a session each.
TEST_P(LostConnectionTest, AScopedTaskTakesTheSessionTheLastOneLeftWhileItLivesAndHoldsNothing)
{
    const auto sessionOfATask = [](const std::function<void(Db::ScopedConnection&)>& also = {}) {
        Db::ScopedConnection task(gConnectString);
        EXPECT_TRUE(task.isOpen()) << task.error().toStdString();
        const auto one = Sql::scalar(task.db(), QStringLiteral("SELECT 1"));
        EXPECT_TRUE(one && one->toInt() == 1) << "the task's connection does not run statements";
        if (also)
            also(task);
        return PgPipeline::session(task.db());
    };

    const qint64 kept = sessionOfATask();
    EXPECT_EQ(sessionOfATask(), kept);

    EndSessionOf(kept);
    const qint64 afterEnd = sessionOfATask();
    EXPECT_NE(afterEnd, kept) << "a session the server ended was handed out";

    const qint64 leftInTransaction = sessionOfATask([](Db::ScopedConnection& task) {
        ASSERT_TRUE(QSqlDatabase(task.db()).transaction());
    });
    EXPECT_EQ(leftInTransaction, afterEnd);
    EXPECT_NE(sessionOfATask(), leftInTransaction) << "a session left inside a transaction was handed out";

    Db::ScopedConnection first(gConnectString);
    Db::ScopedConnection atOnce(gConnectString);
    EXPECT_NE(PgPipeline::session(first.db()), PgPipeline::session(atOnce.db()));
}

QUORVEL_DB_TEST_SUITE(LostConnectionTest);

} // namespace
