#include <profiles/IndicatorTypeStore.h>

#include "DbTest.h"

#include <platform/db/Sql.h>
#include <startup/Globals.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class IndicatorTypeStoreTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO ProfileTS (PreferenceType, EntryHint, SequenceNo, "
                                                   "PublicPrivate) VALUES ('Wine', 'Red or white', 5, 0), "
                                                   "('Pillow', '', 20, 0), ('Spouse', '', 1, 1)")));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO ProfilePI (ProfileID, PreferenceType, SequenceNo, "
                                                   "PublicPrivate, PreferenceSelection) VALUES (1, 'Wine', 5, 0, "
                                                   "'Merlot'), (2, 'Wine', 5, 0, 'Rioja'), (1, 'Pillow', 20, 0, "
                                                   "'Feather')")));
    }
    void TearDown() override
    {
        gAuthorized = false;
        DbTest::TearDown();
    }
    // "name sequence private" of every row of the table, in the order asked.
    QStringList rows(const char* table, const char* order)
    {
        QStringList rows;
        QSqlQuery query =
            Sql::run(db(), QStringLiteral("SELECT PreferenceType, SequenceNo, PublicPrivate FROM ") +
                               QLatin1String(table) + QStringLiteral(" ORDER BY ") + QLatin1String(order));
        while (query.next())
            rows << query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString() + QLatin1Char(' ') +
                        query.value(2).toString();
        return rows;
    }
    QStringList types() { return rows("ProfileTS", "PreferenceType"); }
    QStringList indicators() { return rows("ProfilePI", "PreferenceSelection"); }
};

TEST_P(IndicatorTypeStoreTest, ReplaceMovesTheIndicatorsToANewOrExistingTypeAndRemovesTheOldOne)
{
    const IndicatorTypeFields fields{QStringLiteral("Which grape"), QString(), QStringLiteral("7"), true};
    EXPECT_EQ(ReplacePreferenceType(QStringLiteral("Wine"), QStringLiteral("Wines"), fields), IndicatorChange::Done);
    EXPECT_EQ(types(),
              (QStringList{QStringLiteral("Pillow 20 0"), QStringLiteral("Spouse 1 1"), QStringLiteral("Wines 7 1")}));
    // The indicators keep the display sequence of the type they came from and take the private
    // flag of the type they move to.
    EXPECT_EQ(indicators(),
              (QStringList{QStringLiteral("Pillow 20 0"), QStringLiteral("Wines 5 1"), QStringLiteral("Wines 5 1")}));

    EXPECT_EQ(ReplacePreferenceType(QStringLiteral("Pillow"), QStringLiteral("wines"), fields), IndicatorChange::Done);
    EXPECT_EQ(types(), (QStringList{QStringLiteral("Spouse 1 1"), QStringLiteral("Wines 7 1")}));
    EXPECT_EQ(indicators().at(0), QStringLiteral("Wines 20 1")) << "filed under the existing type's own name";

    // Another letter case of the same name renames the type.
    EXPECT_EQ(ReplacePreferenceType(QStringLiteral("wines"), QStringLiteral("WINES"), fields), IndicatorChange::Done);
    EXPECT_EQ(types().at(1), QStringLiteral("WINES 7 1"));
    EXPECT_EQ(ReplacePreferenceType(QStringLiteral("Cheese"), QStringLiteral("Wine"), fields),
              IndicatorChange::NotFound);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(IndicatorTypeStoreTest, ASequenceThatIsNoNumberChangesNothing)
{
    const QStringList typesBefore = types();
    const QStringList indicatorsBefore = indicators();
    const IndicatorTypeFields fields{QString(), QString(), QStringLiteral("1x"), false};
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_EQ(ReplacePreferenceType(QStringLiteral("Wine"), QStringLiteral("Wines"), fields), IndicatorChange::Failed);
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(UpdatePrefSequenceNo(QStringLiteral("Wine"), fields));
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(InsertProfleType(QStringLiteral("Cheese"), fields));
    EXPECT_EQ(types(), typesBefore);
    EXPECT_EQ(indicators(), indicatorsBefore);
    ASSERT_EQ(prompt.messages().size(), 3);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("Occurred at:  InsertProfleType of Module modDatabase")));
    EXPECT_TRUE(
        prompt.texts().at(1).contains(QStringLiteral("Occurred at:  UpdatePrefSequenceNo of Module modDatabase")));
}

TEST_P(IndicatorTypeStoreTest, ReadingATypeReportsAFailedReadButNotAMissingType)
{
    EXPECT_FALSE(GetProfileType(9999));
    EXPECT_TRUE(prompt.messages().isEmpty());

    markSchemaChanged();
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DROP TABLE ProfileTS")));
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(GetProfileType(1));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("Occurred at:  GetProfileType of Module modDatabase")));
}

TEST_P(IndicatorTypeStoreTest, UpdateCopiesSequenceAndPrivateFlagToTheIndicators)
{
    ASSERT_TRUE(UpdatePrefSequenceNo(QStringLiteral("wine"),
                                     {QStringLiteral("Red"), QStringLiteral("a@b.c"), QStringLiteral(" 3 "), true}));
    EXPECT_EQ(types().at(2), QStringLiteral("Wine 3 1"));
    EXPECT_EQ(indicators(),
              (QStringList{QStringLiteral("Pillow 20 0"), QStringLiteral("Wine 3 1"), QStringLiteral("Wine 3 1")}));
    const auto listed = GetAllPreferenceTypes();
    ASSERT_TRUE(listed);
    QStringList texts;
    for (const IndicatorTypeItem& item : *listed)
        texts << item.text;
    EXPECT_EQ(texts, QStringList{QStringLiteral("0020 - Pillow")}) << "private types only for administrators";
    gAuthorized = true;
    EXPECT_EQ(GetAllPreferenceTypes()->size(), 3);
}

QUORVEL_DB_TEST_SUITE(IndicatorTypeStoreTest);

} // namespace
