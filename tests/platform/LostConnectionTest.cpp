// The server ends a desk's session (an administrator's command, a restart): every way the program
// runs a statement opens the connection again and runs a statement outside a transaction once more;
// a change inside a transaction fails whole with a plain message and the next action works; a
// server that stays away is told once.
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

#include <QRegularExpression>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The server's address as the desk sees it, standing in front of the real server: it passes each
// connection on, and can drop them all and turn new ones away (a server restarting or gone) until
// it is opened again.
class ServerDoor
{
public:
    ServerDoor(const QString& host, int port)
    {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) == 0) {
            m_server = *reinterpret_cast<sockaddr_in*>(found->ai_addr);
            freeaddrinfo(found);
        }
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in here{};
        here.sin_family = AF_INET;
        here.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof here;
        if (bind(m_listen, reinterpret_cast<sockaddr*>(&here), sizeof here) != 0 || listen(m_listen, 8) != 0 ||
            getsockname(m_listen, reinterpret_cast<sockaddr*>(&here), &size) != 0 || pipe(m_wake) != 0)
            ADD_FAILURE() << "the stand-in address could not be set up";
        m_port = ntohs(here.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~ServerDoor()
    {
        m_stop = true;
        wake();
        m_thread.join();
        for (const auto& [a, b] : m_pairs) {
            ::close(a);
            ::close(b);
        }
        ::close(m_listen);
        ::close(m_wake[0]);
        ::close(m_wake[1]);
    }
    ServerDoor(const ServerDoor&) = delete;
    ServerDoor& operator=(const ServerDoor&) = delete;

    int port() const { return m_port; }
    // Drops every connection and turns new ones away; returns once they are dropped.
    void close() { setClosed(true); }
    void open() { setClosed(false); }
    // Drops the connection over which the desk next sends something, before passing it on: a
    // statement lost on its way, after the desk found its connection alive.
    void dropAtNextMessage() { m_dropNext = true; }

private:
    void wake() { (void)::write(m_wake[1], "x", 1); }

    void setClosed(bool closed)
    {
        std::unique_lock lock(m_mutex);
        m_closed = closed;
        const int asked = ++m_asked;
        wake();
        m_answered.wait(lock, [&] { return m_done >= asked; });
    }

    void dropAll()
    {
        for (const auto& [a, b] : m_pairs) {
            ::close(a);
            ::close(b);
        }
        m_pairs.clear();
    }

    void run()
    {
        while (!m_stop) {
            std::vector<pollfd> watched{{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            for (const auto& [a, b] : m_pairs) {
                watched.push_back({a, POLLIN, 0});
                watched.push_back({b, POLLIN, 0});
            }
            if (poll(watched.data(), watched.size(), 1000) <= 0)
                continue;
            if (watched[1].revents) {
                char drained[16];
                (void)::read(m_wake[0], drained, sizeof drained);
                std::lock_guard lock(m_mutex);
                if (m_closed)
                    dropAll();
                m_done = m_asked;
                m_answered.notify_all();
                continue;
            }
            if (watched[0].revents) {
                const int client = accept(m_listen, nullptr, nullptr);
                bool closed = false;
                {
                    std::lock_guard lock(m_mutex);
                    closed = m_closed;
                }
                const int server = closed ? -1 : socket(AF_INET, SOCK_STREAM, 0);
                if (server < 0 || connect(server, reinterpret_cast<sockaddr*>(&m_server), sizeof m_server) != 0) {
                    ::close(client);
                    if (server >= 0)
                        ::close(server);
                } else {
                    m_pairs.emplace_back(client, server);
                }
                continue;
            }
            for (std::size_t i = 2; i < watched.size(); ++i) {
                if (!watched[i].revents)
                    continue;
                auto& pair = m_pairs[(i - 2) / 2];
                const int from = watched[i].fd;
                const int to = from == pair.first ? pair.second : pair.first;
                char buffer[16384];
                const ssize_t got = ::read(from, buffer, sizeof buffer);
                const bool dropped = from == pair.first && m_dropNext.exchange(false);
                if (dropped || got <= 0 || ::write(to, buffer, std::size_t(got)) != got) {
                    ::close(pair.first);
                    ::close(pair.second);
                    m_pairs.erase(m_pairs.begin() + std::ptrdiff_t((i - 2) / 2));
                }
                break;
            }
        }
    }

    sockaddr_in m_server{};
    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::vector<std::pair<int, int>> m_pairs;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_dropNext{false};
    std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_closed = false;
    int m_asked = 0;
    int m_done = 0;
};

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
    std::unique_ptr<ServerDoor> throughDoor()
    {
        const ConnectionString given = ConnectionString::parse(gConnectString);
        auto door = std::make_unique<ServerDoor>(given.value(QStringLiteral("Server")),
                                                 given.value(QStringLiteral("Port")).toInt());
        QString through = gConnectString;
        through.replace(QRegularExpression(QStringLiteral("Server=[^;]*")), QStringLiteral("Server=127.0.0.1"));
        through.replace(QRegularExpression(QStringLiteral("Port=[^;]*")),
                        QStringLiteral("Port=") + QString::number(door->port()));
        QString error;
        EXPECT_TRUE(Db::open(through, Db::kMain, &error)) << error.toStdString();
        return door;
    }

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

TEST_P(LostConnectionTest, AServerThatStaysAwayIsToldOnceAMinuteAndTheFirstActionAfterItIsBackRuns)
{
    const auto owned = throughDoor();
    ServerDoor& door = *owned;
    const QSqlDatabase db = Db::main();
    ASSERT_TRUE(Sql::exec(db, kWrite, {QStringLiteral("before"), kProbe}));
    qint64 now = 1000;
    LostConnection::setOutageClock([&now] { return now; });
    const auto failAt = [&](qint64 at) {
        now = at;
        QSqlError failure;
        EXPECT_FALSE(Sql::exec(db, kWrite, {QStringLiteral("away"), kProbe}, &failure)) << at;
        showFailure(failure);
    };

    door.close();
    prompt.answer(Prompt::Answer::Ok);
    // Every action while the server is away fails, a timer's as a user's; one box says why.
    for (const qint64 at : {1000, 2000, 30000})
        failAt(at);
    EXPECT_EQ(prompt.texts(), QStringList{LostConnection::serverAwayMessage()});
    // A save tried a minute after the box was closed is told again, and the minute starts anew.
    prompt.answer(Prompt::Answer::Ok);
    for (const qint64 at : {1000 + LostConnection::kRetellAfterMs, 2000 + LostConnection::kRetellAfterMs})
        failAt(at);
    EXPECT_EQ(prompt.texts(), (QStringList{LostConnection::serverAwayMessage(), LostConnection::serverAwayMessage()}));
    prompt.clear();
    LostConnection::setOutageClock(nullptr);

    door.open();
    EXPECT_TRUE(Sql::exec(db, kWrite, {QStringLiteral("back"), kProbe}));
    EXPECT_EQ(Sql::scalar(db, kRead, {kProbe}).value_or(QVariant()).toString(), QStringLiteral("back"));
    EXPECT_TRUE(prompt.messages().isEmpty());

    // Away again later: said again, once.
    door.close();
    prompt.answer(Prompt::Answer::Ok);
    for (int tick = 0; tick < 2; ++tick) {
        QSqlError failure;
        EXPECT_FALSE(Sql::exec(db, kRead, {kProbe}, &failure));
        showFailure(failure);
    }
    EXPECT_EQ(prompt.messages().size(), 1);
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
