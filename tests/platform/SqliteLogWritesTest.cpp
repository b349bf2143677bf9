#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/SqliteLogWrites.h>
#include <platform/db/Transaction.h>

#include "FullDisk.h"
#include "ProgramRace.h"
#include "DbTest.h"

#include <QDir>
#include <QFile>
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

TEST_F(SqliteLogWritesTest, ACommitThatWritesAnewTheHeadsOfFramesItWroteEarlyLeavesALogThatARecoveryReadsWhole)
{
    ASSERT_TRUE(addRows(Db::main(), 0, 10, nullptr));
    // A cache of a few pages puts the transaction's pages in the log before it ends; the log is kept
    // as the commit leaves it.
    ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("PRAGMA cache_size = 10")));
    ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
    // The second round writes a shorter log from the start of the file the first left, past whose
    // end the frames of the first still lie.
    struct Round
    {
        int first;
        int rows;
    };
    int total = 10;
    for (const Round round : {Round{10, 300}, Round{2000, 150}}) {
        SCOPED_TRACE(round.first);
        Transaction transaction(Db::main());
        QSqlError error;
        ASSERT_TRUE(addRows(Db::main(), round.first, round.rows, &error)) << error.text().toStdString();
        // Every row moves, each page is changed again after it went to the log; the texts stay whole.
        ASSERT_TRUE(
            Sql::exec(Db::main(), QStringLiteral("UPDATE Probe SET N = N + 1040 WHERE N >= ?"), {round.first}, &error))
            << error.text().toStdString();
        const SqliteLogWrites::Counts before = SqliteLogWrites::counts();
        ASSERT_TRUE(transaction.commit({}, &error)) << error.text().toStdString();
        const SqliteLogWrites::Counts after = SqliteLogWrites::counts();
        total += round.rows;
        // Each head read with its page and written anew would be two system calls.
        ASSERT_GE(after.headsRewritten - before.headsRewritten, round.rows / 3);
        EXPECT_LE(after.systemWrites - before.systemWrites, 30);

        // A copy of the database and its log has no index of the log: opening it finds the frames by
        // their heads, and takes a commit only if every head's checksum follows from those before it.
        const QString copy = m_folder + QStringLiteral("copied%1.db").arg(round.first);
        ASSERT_TRUE(QFile::copy(m_file, copy));
        ASSERT_TRUE(QFile::copy(m_file + QStringLiteral("-wal"), copy + QStringLiteral("-wal")));
        const Found found = readApart(copy);
        EXPECT_EQ(found.rows, total);
        EXPECT_EQ(found.whole, total);
        EXPECT_EQ(found.check, "ok");
        ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("PRAGMA wal_checkpoint(RESTART)")));
    }
}

TEST_F(SqliteLogWritesTest, AStatementThatFailsMidwayTakesBackItsChangesFromTheJournalTheLayerGathered)
{
    ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("ALTER TABLE Probe ADD COLUMN Mark INTEGER")));
    ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("CREATE UNIQUE INDEX UX_Probe_Mark ON Probe (Mark)")));
    ASSERT_TRUE(addRows(Db::main(), 0, 300, nullptr));
    ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("UPDATE Probe SET Mark = N")));
    ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("INSERT INTO Probe (N, Body, Mark) VALUES (5000, 'kept', -1)")));

    const SqliteLogWrites::Counts before = SqliteLogWrites::counts();
    Transaction transaction(Db::main());
    QSqlError error;
    ASSERT_TRUE(addRows(Db::main(), 300, 5, &error)) << error.text().toStdString();
    // Some 150 pages changed, the last row then clashing with the row kept aside.
    EXPECT_FALSE(
        Sql::exec(Db::main(), QStringLiteral("UPDATE Probe SET Body = upper(Body), Mark = CASE WHEN N = 299 THEN -1 "
                                             "ELSE Mark + 1000 END WHERE N < 300")));
    ASSERT_TRUE(transaction.commit({}, &error)) << error.text().toStdString();
    const SqliteLogWrites::Counts after = SqliteLogWrites::counts();
    EXPECT_GE(after.statementJournals - before.statementJournals, 1);
    EXPECT_GE(after.appends - before.appends, 250);
    EXPECT_LE(after.systemWrites - before.systemWrites, 40);

    EXPECT_EQ(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM Probe WHERE Mark = N")).value_or(-1).toInt(),
              300);
    const Found found = readApart(m_file);
    EXPECT_EQ(found.rows, 306);
    EXPECT_EQ(found.whole, 305) << "every row but the one kept aside as it was before the statement";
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
