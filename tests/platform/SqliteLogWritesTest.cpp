#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/SqliteLogWrites.h>
#include <platform/db/Transaction.h>

#include "FullDisk.h"
#include "ProgramRace.h"
#include "DbTest.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

// Rows of some 2 KiB: a commit of 'rows' of them writes about rows / 2 pages to the log.
QString rowText(int n)
{
    return QString(2000, QLatin1Char('a' + n % 26));
}

bool addRows(const QSqlDatabase& db, int first, int rows, QSqlError* error)
{
    for (int n = first; n < first + rows; ++n) {
        if (!Sql::exec(db, QStringLiteral("INSERT INTO Probe (N, Body) VALUES (?, ?)"), {n, rowText(n)}, error))
            return false;
    }
    return true;
}

// What a connection of its own, which reads the log through a file handle of its own, finds: the
// rows and whether their texts are whole, and the file's own check.
struct Found
{
    qint64 rows = -1;
    qint64 whole = -1;
    std::string check;
};
Found readApart(const QString& file)
{
    const QString name = QStringLiteral("log-writes-reader");
    Found found;
    {
        QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        reader.setDatabaseName(file);
        if (reader.open()) {
            QSqlQuery query(reader);
            if (query.exec(QStringLiteral("SELECT COUNT(*), SUM(Body = substr(printf('%.2000c', char(97 + N % 26)), "
                                          "1, 2000)) FROM Probe")) &&
                query.next()) {
                found.rows = query.value(0).toLongLong();
                found.whole = query.value(1).toLongLong();
            }
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                found.check = query.value(0).toString().toStdString();
            else
                found.check = query.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return found;
}

class SqliteLogWritesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = TestScratchFolder(QStringLiteral("log-writes"));
        m_file = m_folder + QStringLiteral("probe.db");
        QString error;
        ASSERT_TRUE(Db::open(connection(), Db::kMain, &error)) << error.toStdString();
        ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("CREATE TABLE Probe (N INTEGER PRIMARY KEY, Body TEXT)")));
    }
    void TearDown() override { Db::close(Db::kMain); }

    QString connection() const { return QStringLiteral("Provider=SQLite;Data Source=") + m_file; }

    QString m_folder;
    QString m_file;
};

TEST_F(SqliteLogWritesTest, ACommitGoesToTheLogInAFewWritesThatAnotherConnectionReadsAtOnce)
{
    // Without a sync at the commit nothing but the commit's own frames tells the other connection
    // that the log holds them.
    for (const char* synchronous : {"FULL", "NORMAL", "OFF"}) {
        SCOPED_TRACE(synchronous);
        ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("PRAGMA synchronous = ") + QLatin1String(synchronous)));
        for (int round = 0; round < 3; ++round) {
            const SqliteLogWrites::Counts before = SqliteLogWrites::counts();
            const qint64 rows = readApart(m_file).rows;
            Transaction transaction(Db::main());
            QSqlError error;
            ASSERT_TRUE(addRows(Db::main(), int(rows), 80, &error)) << error.text().toStdString();
            ASSERT_TRUE(transaction.commit());
            const SqliteLogWrites::Counts after = SqliteLogWrites::counts();
            // Some forty pages, each a head and a page: 160 KiB, more than the engine's file system takes in one write.
            EXPECT_GE(after.appends - before.appends, 80);
            EXPECT_LE(after.systemWrites - before.systemWrites, 4);

            const Found found = readApart(m_file);
            EXPECT_EQ(found.rows, rows + 80);
            EXPECT_EQ(found.whole, rows + 80);
            EXPECT_EQ(found.check, "ok");
        }
    }
}

TEST_F(SqliteLogWritesTest, ACommitTheDiskHasNoRoomForFailsAndLeavesTheDatabaseAsItWas)
{
    ASSERT_TRUE(addRows(Db::main(), 0, 10, nullptr));
    QSqlError error;
    {
        // No file of the program may grow past 2 MiB: the log of a commit of 3 MiB cannot.
        const FullDisk full(m_folder + QStringLiteral("full"), 0, qint64(2) << 20);
        Transaction transaction(Db::main());
        ASSERT_TRUE(addRows(Db::main(), 10, 1500, &error)) << error.text().toStdString();
        EXPECT_FALSE(transaction.commit({}, &error)) << "a commit whose frames were not written is no commit";
    }
    const Found found = readApart(m_file);
    EXPECT_EQ(found.rows, 10);
    EXPECT_EQ(found.check, "ok");
    // With room again the next commit goes through.
    Transaction transaction(Db::main());
    ASSERT_TRUE(addRows(Db::main(), 10, 50, &error)) << error.text().toStdString();
    ASSERT_TRUE(transaction.commit({}, &error)) << error.text().toStdString();
    EXPECT_EQ(readApart(m_file).rows, 60);
}

TEST_F(SqliteLogWritesTest, PagesOfATransactionRolledBackNeverOverwriteAnotherConnectionsCommit)
{
    ASSERT_TRUE(addRows(Db::main(), 0, 10, nullptr));
    // A cache of a few pages: the transaction's pages go to the log before it ends.
    ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("PRAGMA cache_size = 10")));
    {
        Transaction transaction(Db::main());
        ASSERT_TRUE(addRows(Db::main(), 10, 150, nullptr));
        transaction.rollback();
    }
    // Another connection commits where those pages lay in the log.
    const QString name = QStringLiteral("log-writes-other");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(m_file);
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(other.transaction());
        QSqlError error;
        ASSERT_TRUE(addRows(other, 10, 100, &error)) << error.text().toStdString();
        ASSERT_TRUE(other.commit());
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
    // The first connection reads the log again.
    EXPECT_EQ(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM Probe")).value_or(-1).toInt(), 110);
    const Found found = readApart(m_file);
    EXPECT_EQ(found.rows, 110);
    EXPECT_EQ(found.whole, 110);
    EXPECT_EQ(found.check, "ok");
}

const char* const kKilledDatabase = "QUORVEL_LOG_WRITES_KILLED";

// The program side of the kill test: a commit, then a transaction larger than what the log gathers,
// killed before it commits.
TEST(SqliteLogWritesKilledProgram, IsKilledInItsSecondTransactionWhenStartedByTheTest)
{
    const QString database = qEnvironmentVariable(kKilledDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as the program the log writes test kills";
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("PRAGMA synchronous = OFF")));
    {
        Transaction transaction(Db::main());
        ASSERT_TRUE(addRows(Db::main(), 10, 40, nullptr));
        ASSERT_TRUE(transaction.commit());
    }
    Transaction transaction(Db::main());
    ASSERT_TRUE(addRows(Db::main(), 50, 3000, nullptr));
    std::raise(SIGKILL);
}

TEST_F(SqliteLogWritesTest, AProgramKilledHasItsCommitsAndNothingOfTheTransactionItWasIn)
{
    ASSERT_TRUE(addRows(Db::main(), 0, 10, nullptr));
    RunProgramToItsKill(QStringLiteral("SqliteLogWritesKilledProgram.*"), {{kKilledDatabase, connection()}});
    const Found found = readApart(m_file);
    EXPECT_EQ(found.rows, 50);
    EXPECT_EQ(found.whole, 50);
    EXPECT_EQ(found.check, "ok");
}

} // namespace
