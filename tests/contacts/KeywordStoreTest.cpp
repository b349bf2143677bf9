/*
 * Checks how keywords are counted, renamed and deleted together with the comma-separated lists
 * that contacts keep of them. The first two tests cover the plain text rules of
 * ReplaceKeywordInSet and KeywordSetCounts without a database. The fixture tests then change
 * stored keywords and read both tables back, because a rename has to reach the keyword and the
 * contact lists together or neither.
 */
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
    // The list is cut at the commas, each item trimmed and compared in the same letter case, then
    // joined with ", ". So "Italian,Seafood ,  Patio" becomes "Italian, Fish, Patio", and "
    // Italian " loses its blanks although nothing is replaced.
    const Case cases[] = {
        {"Italian,Seafood ,  Patio", "Italian, Fish, Patio"},
        {"seafood", "seafood"},                           // another letter case is another item
        {"Seafood Bar, Italian", "Seafood Bar, Italian"}, // only inside a longer item: rejoined only
        {"Italian,,Seafood,", "Italian, , Fish, "},       // the comma ending the list goes, its blank stays
        {"Seafood", "Fish"},
        {" Italian ", "Italian"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceKeywordInSet(QLatin1String(c.set), QStringLiteral("Seafood"), QStringLiteral("Fish")),
                  QLatin1String(c.expected))
            << c.set;
}

TEST(KeywordSetTest, AListUsesTheKeywordAsWholeTextOrBeforeACommaOrBetweenBlanks)
{
    struct Case
    {
        const char* set;
        bool counts;
    };
    // "Mini Golf, Tennis" counts because "Golf" stands right before a comma, even though the item
    // is longer. "Golf Course" does not: no comma follows the word, and no blank stands in front
    // of it.
    const Case cases[] = {
        {"Golf, Tennis", true},
        {"Tennis, Golf", true},
        {"Tennis, golf, Wine", true}, // any letter case before a comma
        {"Mini Golf, Tennis", true},
        {"Golf", true},
        {" Golf ", true},
        {"golf", false}, // the whole text counts only in the same letter case
        {"Golfing", false},
        {"Golf Course", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeywordSetCounts(QLatin1String(c.set), QStringLiteral("Golf"), QString()), c.counts) << c.set;
    // The third argument is the replacement; a list already equal to it is not counted, even
    // though the keyword matches it.
    EXPECT_FALSE(KeywordSetCounts(QStringLiteral("Golf"), QStringLiteral("Golf"), QStringLiteral("Golf")))
        << "a list that is the replacement itself";
}

class KeywordStoreTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // "%" and "_" are wildcards in a LIKE search. Read that way, "100%_Vegan" also matches the
        // contact list "100x-Vegan" added below, with "%" taking the x and "_" the hyphen.
        for (const char* keyword : {"Seafood", "Italian", "100%_Vegan"})
            ASSERT_TRUE(
                Sql::exec(db(), QStringLiteral("INSERT INTO Keyword (Keyword) VALUES (?)"), {QLatin1String(keyword)}));
        for (const char* set : {"Italian, Seafood, Patio", "Seafood Bar", "100%_Vegan", "100x-Vegan"})
            ASSERT_TRUE(
                Sql::exec(db(), QStringLiteral("INSERT INTO Contact (KeywordSet) VALUES (?)"), {QLatin1String(set)}));
    }
    // Gives the first column in the order the query returns it, so statements whose rows are
    // compared as a list need their own ORDER BY.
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
    // Two lists contain the word, but in "Seafood Bar" it is only the start of an item.
    EXPECT_EQ(CountKeywordUse(QStringLiteral("Seafood")), 1) << "a longer item beginning with it does not count";
    EXPECT_EQ(CountKeywordUse(QStringLiteral("100%_Vegan")), 1) << "a list found by a wildcard does not count";
    EXPECT_EQ(IsNewKeyword(QStringLiteral("seafood")), 0);

    // The blanks and letter case differ from the stored "Seafood", yet the keyword is found and
    // the item in the contact's list changes too, although ReplaceKeywordInSet itself treats
    // "seafood" and "Seafood" as different items.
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
    // Patio stands in a contact's list but has no row in Keyword, so there is nothing to delete.
    EXPECT_EQ(DeleteKeyword(QStringLiteral("Patio")), KeywordChange::NotFound);
    EXPECT_EQ(DeleteKeyword(QStringLiteral(" ITALIAN")), KeywordChange::Done);
    EXPECT_EQ(column(QStringLiteral("SELECT Keyword FROM Keyword ORDER BY Keyword")),
              (QStringList{QStringLiteral("100%_Vegan"), QStringLiteral("Seafood")}));
    const auto listed = GetMntKeywords();
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->size(), 2);
}

TEST_P(KeywordStoreTest, AKeywordWithAnApostropheGoesThroughEveryChangeAndAFailedRenameKeepsAll)
{
    // An apostrophe would end a text literal in SQL, so this keyword is taken through insert,
    // look-up, count, rename and delete in turn.
    const QString menu = QStringLiteral("Children's Menu");
    ASSERT_EQ(IsNewKeyword(menu), 1);
    ASSERT_TRUE(InsertKeyword(QStringLiteral(" Children's Menu ")));
    EXPECT_EQ(IsNewKeyword(menu), 0);
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Contact (KeywordSet) VALUES (?)"),
                          {QStringLiteral("Italian, Children's Menu")}));
    EXPECT_EQ(CountKeywordUse(menu), 1);
    EXPECT_EQ(ReplaceKeyword(menu, QStringLiteral("Kids' Menu")), KeywordChange::Done);
    EXPECT_EQ(column(QStringLiteral("SELECT KeywordSet FROM Contact WHERE KeywordSet LIKE '%Menu%'")),
              QStringList{QStringLiteral("Italian, Kids' Menu")});
    EXPECT_EQ(CountKeywordUse(QStringLiteral("Kids' Menu")), 1);

    // The contacts cannot be rewritten: the keyword keeps its name as well.
    markSchemaChanged();
    // Contact is not put back in this test, so the fixture is told of the schema change before the
    // table goes.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DROP TABLE Contact")));
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_EQ(ReplaceKeyword(QStringLiteral("Kids' Menu"), QStringLiteral("Family")), KeywordChange::Failed);
    // The single box names SearchAndReplaceKeyword, not the ReplaceKeyword that was called.
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(
        prompt.texts().at(0).contains(QStringLiteral("Procedure: SearchAndReplaceKeyword of Module modDatabase")));
    // 0 means the keyword exists and 1 that it is new: the old name is still stored and "Family"
    // never stayed.
    EXPECT_EQ(IsNewKeyword(QStringLiteral("Kids' Menu")), 0);
    EXPECT_EQ(IsNewKeyword(QStringLiteral("Family")), 1);
    // Deleting a keyword still succeeds without the Contact table, unlike renaming one.
    EXPECT_EQ(DeleteKeyword(QStringLiteral("Kids' Menu")), KeywordChange::Done);
    EXPECT_EQ(IsNewKeyword(QStringLiteral("Kids' Menu")), 1);
}

QUORVEL_DB_TEST_SUITE(KeywordStoreTest);

} // namespace
