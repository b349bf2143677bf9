#include <platform/db/Sql.h>

#include "DbTest.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

struct BindCase
{
    const char* name;
    QVariant bound;
    std::optional<QString> stored; // nothing: NULL
};

class SqlBindingTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("CREATE TEMP TABLE BindProbe (Name TEXT, Value TEXT)")));
    }
    void TearDown() override
    {
        Sql::exec(db(), QStringLiteral("DROP TABLE BindProbe"));
        DbTest::TearDown();
    }

    std::optional<QString> stored(const char* name)
    {
        const auto value = Sql::scalar(db(), QStringLiteral("SELECT Value FROM BindProbe WHERE Name = ?"),
                                       {QString::fromLatin1(name)});
        if (!value || Sql::isNull(*value))
            return std::nullopt;
        return value->toString();
    }
};

const BindCase kCases[] = {
    {"UnsetText", QString(), QStringLiteral("")},
    {"EmptyText", QStringLiteral(""), QStringLiteral("")},
    {"Text", QStringLiteral("Suite 4"), QStringLiteral("Suite 4")},
    {"AskedForNull", Sql::null(), std::nullopt},
    {"NoTextGiven", Sql::textOrNull(std::nullopt), std::nullopt},
    {"TextGiven", Sql::textOrNull(QStringLiteral("x")), QStringLiteral("x")},
    {"Boolean", true, QStringLiteral("1")},
};

// The short forms and statements prepared by hand store the same values.
TEST_P(SqlBindingTest, UnsetTextsBindAsEmptyTextAndNullOnlyWhenAskedFor)
{
    const QString insert = QStringLiteral("INSERT INTO BindProbe (Name, Value) VALUES (?, ?)");
    QSqlQuery prepared(db());
    ASSERT_TRUE(prepared.prepare(insert));
    for (const BindCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Sql::exec(db(), insert, {QString::fromLatin1(c.name), c.bound}));
        prepared.bindValue(0, QString(QString::fromLatin1(c.name) + QStringLiteral("ByHand")));
        prepared.bindValue(1, Sql::bindable(c.bound));
        ASSERT_TRUE(prepared.exec());
        EXPECT_EQ(stored(c.name), c.stored);
        EXPECT_EQ(stored((std::string(c.name) + "ByHand").c_str()), c.stored);
    }
    // A search for the empty text finds the unset ones, both ways they were written.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM BindProbe WHERE Value = ?"), {QString()})->toInt(),
              4);
}

// Statements stay prepared for a connection's life; a plan made once for any values could make
// a search many times slower for some of them.
TEST_P(SqlBindingTest, EveryRunOfAKeptStatementIsPlannedForItsOwnValues)
{
    if (backend() != Backend::Postgres)
        GTEST_SKIP() << "SQLite plans each run of a statement anew";
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SHOW plan_cache_mode")).value_or(QVariant()).toString(),
              QStringLiteral("force_custom_plan"));
}

QUORVEL_DB_TEST_SUITE(SqlBindingTest);

} // namespace
