/*
 * Sends rows in bulk to a probe table and to LogbookHistory, then reads them back to check
 * content, order, transaction and ids. In each test BulkRows works inside a Transaction: add()
 * only queues rows, flush() sends them, and commit() or rollback() decides whether they stay. The
 * fixture makes the probe table after the base set-up and drops it before the base tear-down.
 */
#include <platform/db/BulkRows.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include "DbTest.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class BulkRowsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("CREATE TEMP TABLE Probe (N INTEGER, Value TEXT, D REAL, "
                                                   "Kept TEXT DEFAULT 'default')")));
    }
    void TearDown() override
    {
        Sql::exec(db(), QStringLiteral("DROP TABLE Probe"));
        DbTest::TearDown();
    }
    // Kept is left out on purpose, so that its default has to fill it.
    const QStringList columns{QStringLiteral("N"), QStringLiteral("Value"), QStringLiteral("D")};
};

TEST_P(BulkRowsTest, RowsArriveWholeAndInOrderWhateverTheirText)
{
    // The separators and escapes of a stream of rows, and texts that look like its NULL.
    const QStringList texts = {
        QStringLiteral("tab\there"), QStringLiteral("two\r\nlines\n"),  QStringLiteral("back\\slash\\"),
        QStringLiteral("\\N"),       QStringLiteral("it's \"quoted\""), QStringLiteral("Zoë ☕ 𝄞"),
        QStringLiteral("")};
    // More rows than one statement carries on SQLite, so that a full statement and a rest both go.
    const int rows = 450;
    {
        Transaction transaction(db());
        BulkRows bulk(transaction, QStringLiteral("Probe"), columns);
        for (int n = 0; n < rows; ++n) {
            // Row 7 would take text 0 again (7 % 7), but carries NULL instead. Row 6 holds the
            // empty text and row 3 the two characters \N, so a mix-up of either with NULL shows.
            const QVariant value = n == 7 ? Sql::null() : QVariant(texts.at(n % texts.size()));
            // D gets a double on even rows and a bool on odd ones: row 2 sends 2.25, row 3 true
            // (read back as 1.0), row 5 false (0.0).
            bulk.add({n, value, n % 2 == 0 ? QVariant(n + 0.25) : QVariant(n % 3 == 0)});
        }
        EXPECT_EQ(bulk.pending(), rows);
        QSqlError error;
        ASSERT_TRUE(bulk.flush(&error)) << error.text().toStdString();
        EXPECT_EQ(bulk.pending(), 0);
        ASSERT_TRUE(transaction.commit());
    }
    QSqlQuery query = Sql::run(db(), QStringLiteral("SELECT N, Value, D, Kept FROM Probe"));
    int n = 0;
    for (; query.next(); ++n) {
        // Stops at the first row out of place, as the checks below work out their expected values
        // from n.
        ASSERT_EQ(query.value(0).toInt(), n) << "in the order added";
        if (n == 7)
            EXPECT_TRUE(Sql::isNull(query.value(1))) << "NULL stays NULL";
        else
            EXPECT_EQ(query.value(1).toString(), texts.at(n % texts.size())) << n;
        EXPECT_DOUBLE_EQ(query.value(2).toDouble(), n % 2 == 0 ? n + 0.25 : double(n % 3 == 0)) << n;
        EXPECT_EQ(query.value(3).toString(), QStringLiteral("default")) << "a column left out takes its default";
    }
    // Without this count an empty or short result would pass, since the loop checks only rows that
    // came.
    EXPECT_EQ(n, rows);
}

TEST_P(BulkRowsTest, AFailedSendStoresNothingOfTheTransaction)
{
    Transaction transaction(db());
    BulkRows good(transaction, QStringLiteral("Probe"), columns);
    good.add({1, QStringLiteral("kept until the end"), 1.5});
    // The good row must really be sent; otherwise the count of 0 at the end would prove nothing
    // about the rollback.
    ASSERT_TRUE(good.flush(nullptr));
    BulkRows bad(transaction, QStringLiteral("Probe"), {QStringLiteral("N"), QStringLiteral("NoSuchColumn")});
    bad.add({2, QStringLiteral("x")});
    QSqlError error;
    EXPECT_FALSE(bad.flush(&error));
    EXPECT_TRUE(error.isValid());
    transaction.rollback();
    // A count that fails gives -1, so it can't pass for an empty table.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Probe")).value_or(-1).toInt(), 0);
}

TEST_P(BulkRowsTest, NewIdsComeAfterTheTableLastAndTheTableGoesOnAfterThem)
{
    const QString insert = QStringLiteral("INSERT INTO LogbookHistory (Reason) VALUES (?) RETURNING LogbookHistoryID");
    const qint64 first = Sql::insertId(db(), insert, {QStringLiteral("before")}).value_or(0);
    ASSERT_GT(first, 0);
    QList<qint64> ids;
    {
        Transaction transaction(db());
        QSqlQuery query = Sql::run(
            transaction.db(),
            Dialect::of(db()).newIdsSql(QStringLiteral("LogbookHistory"), QStringLiteral("LogbookHistoryID")), {3});
        while (query.next())
            ids << query.value(0).toLongLong();
        // Also guards the ids.at() calls after the block.
        ASSERT_EQ(ids.size(), 3);
        BulkRows bulk(transaction, QStringLiteral("LogbookHistory"),
                      {QStringLiteral("LogbookHistoryID"), QStringLiteral("Reason")});
        for (const qint64 id : ids)
            bulk.add({id, QStringLiteral("set aside")});
        ASSERT_TRUE(bulk.flush(nullptr));
        ASSERT_TRUE(transaction.commit());
    }
    // Only the order is fixed, gaps are allowed: after a first id of 10, the ids 11, 12, 13 and
    // then 14 would do.
    EXPECT_GT(ids.at(0), first);
    EXPECT_LT(ids.at(0), ids.at(1));
    EXPECT_LT(ids.at(1), ids.at(2));
    EXPECT_GT(Sql::insertId(db(), insert, {QStringLiteral("after")}).value_or(0), ids.at(2));
}

QUORVEL_DB_TEST_SUITE(BulkRowsTest);

} // namespace
