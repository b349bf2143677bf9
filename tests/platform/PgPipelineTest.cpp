/*
 * Sends lists of statements to PostgreSQL in one go and checks what comes back and what stays
 * stored. A run takes statement texts with their values and either fills one outcome per
 * statement, in order, or returns false with an error. The numbering test needs no database. The
 * others share a fixture whose temporary table belongs to the session of db(), so the runs and the
 * checks on them must use that same connection.
 */
#include <platform/db/PgPipeline.h>
#include <platform/db/Sql.h>

#include "DbTest.h"

#include <gtest/gtest.h>

namespace {

// Marks are counted from the left and only outside quotes. In the last case the marks in the
// double-quoted name and in the quoted text stay as they are, and the doubled quote in it''s does
// not end that text, so the two real marks become $1 and $2.
TEST(PgPipelineNumbering, PlaceholdersAreNumberedOutsideQuotedText)
{
    const struct
    {
        const char* given;
        const char* numbered;
    } cases[] = {
        {"SELECT 1", "SELECT 1"},
        {"a = ? AND b = ?", "a = $1 AND b = $2"},
        {"a = '?' AND b = ?", "a = '?' AND b = $1"},
        {"\"odd?\" = ? AND c = 'it''s ?' AND d = ?", "\"odd?\" = $1 AND c = 'it''s ?' AND d = $2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PgPipeline::numbered(QString::fromLatin1(c.given)), QString::fromLatin1(c.numbered)) << c.given;
}

class PgPipelineTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The skip returns from SetUp here, so the table is not created on the other backend.
        if (backend() != Backend::Postgres)
            GTEST_SKIP() << "statements go at once to PostgreSQL only";
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("CREATE TEMP TABLE Probe (Name TEXT, Value TEXT, N INTEGER)")));
    }
    void TearDown() override
    {
        // googletest calls TearDown after a skipped SetUp as well, so the backend is checked again
        // before dropping a table that may not exist.
        if (backend() == Backend::Postgres)
            Sql::exec(db(), QStringLiteral("DROP TABLE Probe"));
        DbTest::TearDown();
    }
    // A failed count gives -1, so it cannot pass for the 0 rows that several tests expect.
    qint64 rows() { return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Probe")).value_or(-1).toLongLong(); }
    const QString insert = QStringLiteral("INSERT INTO Probe (Name, Value, N) VALUES (?, ?, ?)");
};

TEST_P(PgPipelineTest, StatementsRunInOrderBindLikeTheRestAndGiveTheirRows)
{
    QList<PgPipeline::Outcome> outcomes;
    QSqlError error;
    // Taken after SetUp, whose own statements must not count towards the difference.
    const qint64 before = Sql::statementCount();
    ASSERT_TRUE(PgPipeline::run(db(),
                                {{insert, {QStringLiteral("unset"), QString(), 1}},
                                 {insert, {QStringLiteral("null"), Sql::null(), 2}},
                                 {insert, {QStringLiteral("text"), QStringLiteral("Zoë's café ?"), true}},
                                 {QStringLiteral("UPDATE Probe SET N = N * 10 WHERE N < ? RETURNING Name"), {2}},
                                 {QStringLiteral("SELECT Value, N FROM Probe ORDER BY Name"), {}}},
                                outcomes, error))
        << error.text().toStdString();
    EXPECT_EQ(Sql::statementCount() - before, 1) << "one round trip";
    ASSERT_EQ(outcomes.size(), 5);
    EXPECT_EQ(outcomes.at(0).rowsAffected, 1);
    // Two rows have N < 2: the first and, bound as 1, the Boolean.
    EXPECT_EQ(outcomes.at(3).rowsAffected, 2);
    // By name the rows are null, text, unset. Index 1 therefore has the accented text, whose N
    // went from 1 to 10, and index 2 the unset one.
    const QList<QVariantList> listed = outcomes.at(4).rows;
    ASSERT_EQ(listed.size(), 3);
    EXPECT_TRUE(Sql::isNull(listed.at(0).at(0))) << "null asked for";
    // The question mark inside a bound value comes back as plain data; it is not taken for a
    // placeholder.
    EXPECT_EQ(listed.at(1).at(0).toString(), QStringLiteral("Zoë's café ?"));
    EXPECT_EQ(listed.at(1).at(1).toInt(), 10);
    EXPECT_EQ(listed.at(2).at(0).toString(), QString()) << "an unset text is stored empty";
    // A null variant also turns into an empty string, so the line above alone would not tell an
    // empty text from a null.
    EXPECT_FALSE(Sql::isNull(listed.at(2).at(0)));
}

TEST_P(PgPipelineTest, AFailingStatementLeavesNothingAndTheConnectionWorksOn)
{
    QList<PgPipeline::Outcome> outcomes;
    QSqlError error;
    EXPECT_FALSE(PgPipeline::run(db(),
                                 {{insert, {QStringLiteral("first"), QStringLiteral("x"), 1}},
                                  {QStringLiteral("INSERT INTO NoSuchTable VALUES (?)"), {1}},
                                  {insert, {QStringLiteral("after"), QStringLiteral("y"), 2}}},
                                 outcomes, error));
    // PostgreSQL's code for an undefined table: the error reported is that of the statement that
    // failed, not of one after it.
    EXPECT_EQ(error.nativeErrorCode(), QStringLiteral("42P01"));
    // Even the first statement, which was valid, leaves no outcome for a caller to read by
    // mistake.
    EXPECT_TRUE(outcomes.isEmpty());
    EXPECT_EQ(rows(), 0) << "the statement before the failure is rolled back with it";

    // The caller did nothing to recover: the failed run must not leave its own transaction open on
    // the connection.
    EXPECT_TRUE(PgPipeline::available(db()));
    ASSERT_TRUE(Sql::exec(db(), insert, {QStringLiteral("later"), QStringLiteral("z"), 3}));
    EXPECT_EQ(rows(), 1);

    // The statement that could not be prepared is prepared once its table is there.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("CREATE TEMP TABLE NoSuchTable (X INTEGER)")));
    // This is the same text that failed above, so a failed preparation remembered as done would
    // break the call.
    EXPECT_TRUE(PgPipeline::run(db(), {{QStringLiteral("INSERT INTO NoSuchTable VALUES (?)"), {1}}}, outcomes, error))
        << error.text().toStdString();
    Sql::exec(db(), QStringLiteral("DROP TABLE NoSuchTable"));
}

// A statement libpq refuses to send (more values than the protocol carries) leaves the ones sent
// before it uncommitted.
TEST_P(PgPipelineTest, AStatementThatCannotBeSentLeavesNothing)
{
    // The protocol counts a statement's parameters in 16 bits, 65535 at most, so 70000 cannot be
    // sent.
    constexpr int kTooMany = 70000;
    const QVariantList values(kTooMany, 1);
    // Placeholders and values agree in number, so only their count can be the reason for the
    // refusal.
    const QString tooLong = QStringLiteral("SELECT 1 WHERE 1 IN (") + Sql::placeholders(kTooMany) + QLatin1Char(')');
    QList<PgPipeline::Outcome> outcomes;
    QSqlError error;
    EXPECT_FALSE(PgPipeline::run(db(), {{insert, {QStringLiteral("sent"), QStringLiteral("x"), 1}}, {tooLong, values}},
                                 outcomes, error));
    EXPECT_TRUE(error.isValid());
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(PgPipeline::available(db()));
    EXPECT_TRUE(PgPipeline::run(db(), {{insert, {QStringLiteral("later"), QStringLiteral("y"), 2}}}, outcomes, error))
        << error.text().toStdString();
    EXPECT_EQ(rows(), 1);
}

TEST_P(PgPipelineTest, EachStatementIsPreparedOnceOnItsConnection)
{
    // pg_prepared_statements lists the statements of the current session only, so the question has
    // to go through the same connection as the runs.
    auto preparedOnServer = [this] {
        return Sql::scalar(db(),
                           QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE name LIKE 'quorvel%'"))
            .value_or(-1)
            .toLongLong();
    };
    const qint64 before = preparedOnServer();
    QList<PgPipeline::Outcome> outcomes;
    QSqlError error;
    for (int run = 0; run < 3; ++run)
        ASSERT_TRUE(PgPipeline::run(db(),
                                    {{insert, {QStringLiteral("n"), QString::number(run), run}},
                                     {QStringLiteral("SELECT COUNT(*) FROM Probe WHERE N <= ?"), {run}}},
                                    outcomes, error))
            << error.text().toStdString();
    // Three runs of two texts add 2, not 6, because only the bound values change between runs.
    EXPECT_EQ(preparedOnServer() - before, 2);
    // The last run binds 2 and finds the rows with N of 0, 1 and 2, its own insert included.
    EXPECT_EQ(outcomes.at(1).rows.value(0).value(0).toInt(), 3);
}

TEST_P(PgPipelineTest, NotTakenInsideTheCallersTransaction)
{
    ASSERT_TRUE(db().transaction());
    EXPECT_FALSE(PgPipeline::available(db()));
    QList<PgPipeline::Outcome> outcomes;
    QSqlError error;
    // The run refuses by itself too, so a caller that did not ask available() first gets false.
    EXPECT_FALSE(PgPipeline::run(db(), {{insert, {QStringLiteral("in"), QStringLiteral("x"), 1}}}, outcomes, error));
    ASSERT_TRUE(db().rollback());
    EXPECT_TRUE(PgPipeline::available(db()));
    EXPECT_EQ(rows(), 0);
}

QUORVEL_DB_TEST_SUITE(PgPipelineTest);

} // namespace
