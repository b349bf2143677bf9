#include <contacts/KeywordStore.h>

#include "DbTest.h"

#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

TEST(KeywordSetTest, ReplacingAnItemRebuildsTheListWithCommaAndBlank)
{
    struct Case
    {
        const char* set;
        const char* expected;
    };
    const Case cases[] = {
        {"Italian,Seafood ,  Patio", "Italian, Fish, Patio"},
        {"seafood", "Fish"},                              // items match in any letter case
        {"Seafood Bar, Italian", "Seafood Bar, Italian"}, // only inside a longer item: rejoined only
        {"Italian,,Seafood,", "Italian, , Fish"},         // one trailing comma is dropped
        {" Italian ", "Italian"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceKeywordInSet(QLatin1String(c.set), QStringLiteral("Seafood"), QStringLiteral("Fish")),
                  QLatin1String(c.expected))
            << c.set;
}

TEST(KeywordSetTest, AKeywordIsHeldOnlyAsAWholeItem)
{
    struct Case
    {
        const char* set;
        bool holds;
    };
    const Case cases[] = {
        {"Seafood", true},
        {"Italian, seafood", true},
        {"Seafood Bar,Italian", true},
        {"Seafoods, Italian", false},
        {"Italian,NoSeafood", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeywordSetHolds(QLatin1String(c.set), QStringLiteral("Seafood")), c.holds) << c.set;
}

class KeywordStoreTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* keyword : {"Seafood", "Italian", "100%_Vegan"})
            ASSERT_TRUE(
                Sql::exec(db(), QStringLiteral("INSERT INTO Keyword (Keyword) VALUES (?)"), {QLatin1String(keyword)}));
        for (const char* set : {"Italian, Seafood, Patio", "Seafood Bar", "100%_Vegan", "100x-Vegan"})
            ASSERT_TRUE(
                Sql::exec(db(), QStringLiteral("INSERT INTO Contact (KeywordSet) VALUES (?)"), {QLatin1String(set)}));
    }
    QStringList column(const QString& sql)
    {
        QStringList values;
        QSqlQuery query = Sql::run(db(), sql);
        while (query.next())
            values << query.value(0).toString();
        return values;
    }
};

TEST_P(KeywordStoreTest, ReplaceRenamesTheKeywordAndRebuildsEveryListHoldingIt)
{
    EXPECT_EQ(CountKeywordUse(QStringLiteral("Seafood")), 2) << "the longer item counts by its words";
    EXPECT_EQ(CountKeywordUse(QStringLiteral("100%_Vegan")), 1) << "wildcards are taken literally";
    EXPECT_EQ(IsNewKeyword(QStringLiteral("seafood")), 0);

    EXPECT_EQ(ReplaceKeyword(QStringLiteral(" seafood "), QStringLiteral("Fish ")), KeywordChange::Done);
    EXPECT_EQ(column(QStringLiteral("SELECT Keyword FROM Keyword ORDER BY Keyword")),
              (QStringList{QStringLiteral("100%_Vegan"), QStringLiteral("Fish"), QStringLiteral("Italian")}));
    EXPECT_EQ(column(QStringLiteral("SELECT KeywordSet FROM Contact ORDER BY ContactId")),
              (QStringList{QStringLiteral("Italian, Fish, Patio"), QStringLiteral("Seafood Bar"),
                           QStringLiteral("100%_Vegan"), QStringLiteral("100x-Vegan")}));

    // A text no keyword has touches nothing, neither keywords nor contacts.
    EXPECT_EQ(ReplaceKeyword(QStringLiteral("Patio"), QStringLiteral("Garden")), KeywordChange::NotFound);
    EXPECT_EQ(column(QStringLiteral("SELECT KeywordSet FROM Contact ORDER BY ContactId")).at(0),
              QStringLiteral("Italian, Fish, Patio"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(KeywordStoreTest, DeleteActsOnTheNamedKeywordOnly)
{
    EXPECT_EQ(DeleteKeyword(QStringLiteral("Patio")), KeywordChange::NotFound);
    EXPECT_EQ(DeleteKeyword(QStringLiteral(" ITALIAN")), KeywordChange::Done);
    EXPECT_EQ(column(QStringLiteral("SELECT Keyword FROM Keyword ORDER BY Keyword")),
              (QStringList{QStringLiteral("100%_Vegan"), QStringLiteral("Seafood")}));
    const auto listed = GetMntKeywords();
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->size(), 2);
}

QUORVEL_DB_TEST_SUITE(KeywordStoreTest);

} // namespace
