// A change that finds another workstation writing waits for it, shows after a moment that it
// waits (with a Cancel), and when it gives up says that another workstation is busy and nothing
// was stored, never that the connection was lost. A long writer's batches let a waiting change in.
#include "DbTest.h"

#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <platform/db/WriteWait.h>

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

class WriteWaitTest : public DbTest
{
protected:
    void TearDown() override
    {
        WriteWait::setLimitMs(0);
        DbTest::TearDown();
    }
    // The error box a store shows for the failure, as the desk reads it.
    QString boxFor(const QSqlError& error)
    {
        prompt.allowUnexpected();
        Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("InsertLogBook"),
                                   QStringLiteral("Module modLogbook"), error.text());
        return prompt.texts().isEmpty() ? QString() : prompt.texts().constLast();
    }
};

// Another workstation's write: a connection of its own holding the file's write lock.
class OtherWriter
{
public:
    OtherWriter() : m_connection(gConnectString)
    {
        EXPECT_TRUE(m_connection.isOpen()) << m_connection.error().toStdString();
        EXPECT_TRUE(Sql::exec(m_connection.db(), QStringLiteral("BEGIN IMMEDIATE")));
    }
    ~OtherWriter() { finish(); }
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;
    void finish()
    {
        if (m_holding)
            Sql::exec(m_connection.db(), QStringLiteral("COMMIT"));
        m_holding = false;
    }

private:
    Db::ScopedConnection m_connection;
    bool m_holding = true;
};

TEST_P(WriteWaitTest, AChangeWaitsForAnotherWorkstationsWriteSayingSoAndGoesAheadOnceItEnds)
{
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "a writer holds the whole file on SQLite only";
    OtherWriter other;
    QTimer::singleShot(1200, [&other] { other.finish(); });
    QElapsedTimer waited;
    waited.start();
    Transaction transaction(db());
    ASSERT_TRUE(transaction.isActive()) << db().lastError().text().toStdString();
    EXPECT_GE(waited.elapsed(), 1100);
    EXPECT_LT(waited.elapsed(), 3000);
    EXPECT_EQ(prompt.waitTexts(), QStringList{WriteWait::waitingMessage()});
    EXPECT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = DBUpdateLevel")));
    EXPECT_TRUE(transaction.commit());
}

// Cancelled by the desk, given up at the limit, or given up without a box while another change of
// the program is open: each says the other workstation is busy, and nothing is begun.
TEST_P(WriteWaitTest, AWaitThatEndsWithoutTheLockSaysAnotherWorkstationIsBusy)
{
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "a writer holds the whole file on SQLite only";
    struct Case
    {
        const char* name;
        int cancelAfterMs; // 0: no Cancel pressed
        int limitMs;
        bool otherChangeOpen;
        bool boxShown;
    };
    const Case cases[] = {
        {"cancelled", 300, 0, false, true},
        {"at the limit", 0, 900, false, true},
        {"before the box", 0, 300, false, false},
        {"another change open", 0, 900, true, false},
    };
    const QString elsewhere = newDatabaseString(QStringLiteral("write_wait_elsewhere"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.clear();
        WriteWait::setLimitMs(c.limitMs);
        if (c.cancelAfterMs > 0)
            prompt.cancelWaitAfter(c.cancelAfterMs);
        Db::ScopedConnection another(elsewhere);
        ASSERT_TRUE(another.isOpen()) << another.error().toStdString();
        std::optional<Transaction> open;
        if (c.otherChangeOpen)
            open.emplace(another.db());
        OtherWriter other;
        QElapsedTimer waited;
        waited.start();
        {
            Transaction transaction(db());
            EXPECT_FALSE(transaction.isActive());
        }
        EXPECT_LT(waited.elapsed(), (c.cancelAfterMs > 0 ? WriteWait::kBoxAfterMs + c.cancelAfterMs : c.limitMs) + 600);
        EXPECT_EQ(prompt.waitTexts().size(), c.boxShown ? 1 : 0);
        EXPECT_EQ(db().lastError().text(), WriteWait::busyMessage());
        // The change's box comes once every change of this program has ended, as a store shows it.
        open.reset();
        const QString box = boxFor(db().lastError());
        EXPECT_TRUE(box.contains(WriteWait::busyMessage())) << box.toStdString();
        EXPECT_FALSE(box.contains(QLatin1String("connection"), Qt::CaseInsensitive)) << box.toStdString();
    }
}

// A writer of many batches pauses between them: a change waiting meanwhile gets in after the batch
// under way, not after the whole run.
TEST_P(WriteWaitTest, ALongWritersBatchesLetAWaitingChangeIn)
{
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "a writer holds the whole file on SQLite only";
    constexpr int kBatches = 12;
    constexpr int kBatchMs = 100;
    const QString file = db().databaseName();
    std::atomic<bool> writing = false;
    std::atomic<bool> failed = false;
    std::thread writer([&] {
        {
            QSqlDatabase own = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("long_writer"));
            own.setDatabaseName(file);
            failed = !own.open();
            WriteWait::install(own);
            for (int batch = 0; batch < kBatches && !failed; ++batch) {
                QSqlError error;
                failed = !WriteWait::beginWriting(own, &error);
                writing = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(kBatchMs));
                failed = failed || !QSqlQuery(own).exec(QStringLiteral("COMMIT"));
                WriteWait::letOthersIn(own);
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("long_writer"));
    });
    while (!writing && !failed)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    qint64 longest = 0;
    for (int save = 0; save < 4; ++save) {
        QElapsedTimer waited;
        waited.start();
        Transaction transaction(db());
        EXPECT_TRUE(transaction.isActive());
        longest = std::max(longest, waited.elapsed());
        EXPECT_TRUE(transaction.commit());
        std::this_thread::sleep_for(std::chrono::milliseconds(kBatchMs + 30));
    }
    writer.join();
    EXPECT_FALSE(failed);
    EXPECT_LT(longest, kBatchMs + 80) << "a save waited past the batch under way";
}

// On a server a change gives up a row another session holds after the session's lock_timeout
// (10 s; shortened here) and says so with the busy text; the wait for a named lock has no limit and
// leaves the session's for the rows after it.
TEST_P(WriteWaitTest, AServerChangeGivesUpARowAnotherSessionHoldsWithTheBusyText)
{
    if (backend() != Backend::Postgres)
        GTEST_SKIP() << "row locks of the server";
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SHOW lock_timeout")).value_or(QVariant()).toString(),
              QStringLiteral("10s"));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("SET lock_timeout TO 300")));
    {
        Db::ScopedConnection other(gConnectString);
        ASSERT_TRUE(other.isOpen());
        ASSERT_TRUE(Sql::exec(other.db(), QStringLiteral("BEGIN")));
        ASSERT_TRUE(Sql::exec(other.db(), QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = DBUpdateLevel")));
        Transaction transaction(db(), QStringLiteral("WriteWaitTest"));
        ASSERT_TRUE(transaction.isActive());
        EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SHOW lock_timeout")).value_or(QVariant()).toString(),
                  QStringLiteral("300ms"));
        QSqlError error;
        QElapsedTimer waited;
        waited.start();
        EXPECT_FALSE(
            Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = DBUpdateLevel"), {}, &error));
        EXPECT_LT(waited.elapsed(), 3000);
        EXPECT_TRUE(WriteWait::isBusy(error)) << error.text().toStdString();
        transaction.rollback();
        const QString box = boxFor(error);
        EXPECT_TRUE(box.contains(WriteWait::busyMessage())) << box.toStdString();
        Sql::exec(other.db(), QStringLiteral("ROLLBACK"));
    }
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("SET lock_timeout TO '10s'")));
}

QUORVEL_DB_TEST_SUITE(WriteWaitTest);

// The engines' words for a wait that gave up are told with the busy text; other failures as they are.
TEST(WriteWaitTexts, AnErrorBoxTellsAWaitThatGaveUpInPlainWords)
{
    const struct
    {
        const char* description;
        bool busy;
    } cases[] = {
        {"database is locked Unable to fetch row", true},
        {"database table is locked", true},
        {"ERROR:  canceling statement due to lock timeout\nCONTEXT: ... (55P03)", true},
        {"The connection is not open.", false},
        {"UNIQUE constraint failed: Logbook.LogID", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        ScriptedPrompt prompt;
        prompt.allowUnexpected();
        Prompt::errorBoxOccurredAt(5, QStringLiteral("InsertLogBook"), QStringLiteral("Module modLogbook"),
                                   QString::fromUtf8(c.description));
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_EQ(prompt.texts().constFirst().contains(WriteWait::busyMessage()), c.busy);
        EXPECT_EQ(prompt.texts().constFirst().contains(QString::fromUtf8(c.description)), !c.busy);
    }
    EXPECT_TRUE(WriteWait::isBusy(
        QSqlError(QString(), QStringLiteral("x"), QSqlError::StatementError, QStringLiteral("55P03"))));
    EXPECT_TRUE(
        WriteWait::isBusy(QSqlError(QString(), QStringLiteral("x"), QSqlError::StatementError, QStringLiteral("5"))));
    EXPECT_FALSE(WriteWait::isBusy(
        QSqlError(QString(), QStringLiteral("x"), QSqlError::StatementError, QStringLiteral("23505"))));
}

// Batches are sized to hold the lock about kBatchMs, moving at most twice or half at a step.
TEST(WriteWaitTexts, ALongWritersBatchesAreSizedToTheirTime)
{
    WriteWait::BatchPace pace(5000, 100, 20000);
    pace.took(3000); // far too long: half at a step
    EXPECT_EQ(pace.size(), 2500);
    pace.took(WriteWait::kBatchMs * 2);
    EXPECT_EQ(pace.size(), 1250);
    pace.took(WriteWait::kBatchMs);
    EXPECT_EQ(pace.size(), 1250);
    pace.took(0);
    EXPECT_EQ(pace.size(), 2500);
    for (int i = 0; i < 20; ++i)
        pace.took(1);
    EXPECT_EQ(pace.size(), 20000);
    for (int i = 0; i < 20; ++i)
        pace.took(100000);
    EXPECT_EQ(pace.size(), 100);
}

} // namespace
