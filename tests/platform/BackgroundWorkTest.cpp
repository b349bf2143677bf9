// Work on a connection of its own beside the desk's: it reaches the desk's database, a stop ends a
// statement still running at once, and closing the desk's connection waits for the work.
#include <platform/db/BackgroundWork.h>
#include <platform/db/Db.h>
#include <platform/db/DbBeside.h>
#include <platform/db/Sql.h>

#include "DbTest.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

class BackgroundWorkTest : public DbTest
{
protected:
    // A statement that runs until it is stopped.
    QString endless() const
    {
        return backend() == Backend::Postgres
                   ? QStringLiteral("SELECT pg_sleep(60)")
                   : QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < "
                                    "4000000000) SELECT COUNT(*) FROM c");
    }

    struct Seen
    {
        std::atomic<bool> running = false;
        std::atomic<bool> ended = false;
        QString found;   // read by the work
        QString failure; // of its endless statement
    };
    std::shared_ptr<BackgroundWork> startEndless(const QString& connectionName, Seen& seen)
    {
        return BackgroundWork::start(connectionName, [&seen, sql = endless()](const QSqlDatabase& db,
                                                                             const BackgroundWork&) {
            QSqlQuery probe(db);
            if (probe.exec(QStringLiteral("SELECT ContactName FROM Contact WHERE ContactID = 1")) && probe.next())
                seen.found = probe.value(0).toString();
            probe.finish();
            seen.running = true;
            QSqlQuery query(db);
            if (!query.exec(sql))
                seen.failure = query.lastError().text();
            seen.ended = true;
        });
    }
    static bool waitFor(const std::atomic<bool>& flag, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (!flag && clock.elapsed() < ms)
            QThread::msleep(2);
        return flag;
    }
};

TEST_P(BackgroundWorkTest, AStopEndsTheStatementStillRunningAtOnce)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Contact (ContactID, ContactName) VALUES (1, 'Harbour')")));
    Seen seen;
    const auto work = startEndless(Db::kMain, seen);
    ASSERT_TRUE(work);
    ASSERT_TRUE(waitFor(seen.running, 10000));
    // What the desk committed, the work reads on its own connection.
    EXPECT_EQ(seen.found, QStringLiteral("Harbour"));
    QThread::msleep(50);
    EXPECT_FALSE(seen.ended);
    QElapsedTimer clock;
    clock.start();
    work->stop();
    ASSERT_TRUE(waitFor(seen.ended, 5000)) << "the statement ran on after the stop";
    EXPECT_FALSE(seen.failure.isEmpty());
    EXPECT_TRUE(BackgroundWork::waitForNone(5000));
}

// A stop that comes while the work is between two statements still ends the next one, however the
// work is written: SQLite forgets an interrupt that finds no statement running, and the server a
// cancel.
TEST_P(BackgroundWorkTest, AStopBetweenTwoStatementsEndsTheNextOne)
{
    std::atomic<bool> ready = false;
    std::atomic<bool> go = false;
    std::atomic<bool> ended = false;
    QElapsedTimer clock;
    const auto work = BackgroundWork::start(Db::kMain, [&, sql = endless()](const QSqlDatabase& db,
                                                                            const BackgroundWork&) {
        ready = true;
        while (!go)
            QThread::msleep(1);
        QSqlQuery query(db);
        query.exec(sql);
        ended = true;
    });
    ASSERT_TRUE(work);
    ASSERT_TRUE(waitFor(ready, 10000));
    clock.start();
    std::thread closer([] { BackgroundWork::stopAll(Db::kMain); });
    QThread::msleep(20); // the stop has been sent before the statement starts
    go = true;
    closer.join();
    EXPECT_TRUE(ended);
    EXPECT_LT(clock.elapsed(), 5000) << "the statement ran on after the stop";
}

TEST_P(BackgroundWorkTest, ClosingTheDesksConnectionWaitsForItsWorkAndAnInMemoryDatabaseHasNone)
{
    QString error;
    ASSERT_TRUE(Db::open(Db::connectStringOf(Db::kMain), QStringLiteral("second"), &error)) << error.toStdString();
    Seen seen;
    const auto work = startEndless(QStringLiteral("second"), seen);
    ASSERT_TRUE(work);
    ASSERT_TRUE(waitFor(seen.running, 10000));
    Db::close(QStringLiteral("second"));
    EXPECT_TRUE(seen.ended) << "the close returned before its work ended";
    EXPECT_EQ(BackgroundWork::running(), 0);

    ASSERT_TRUE(Db::open(QStringLiteral("Provider=SQLite;Data Source=:memory:"), QStringLiteral("memory"), &error));
    EXPECT_FALSE(BackgroundWork::start(QStringLiteral("memory"), [](const QSqlDatabase&, const BackgroundWork&) {}));
    Db::close(QStringLiteral("memory"));
}

QUORVEL_DB_TEST_SUITE(BackgroundWorkTest);

} // namespace
