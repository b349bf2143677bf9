/*
 * Runs GetProfileTypes over a few stored types and checks which entries come back and in what
 * order, then checks that the table itself refuses a repeated name. The administrator flag is a
 * global the listing depends on, so the fixture puts it back after a test.
 */
#include <profiles/ProfileTypes.h>

#include "DbTest.h"

#include <platform/db/Sql.h>
#include <startup/Globals.h>

#include <gtest/gtest.h>

namespace {

class ProfileTypesTest : public DbTest
{
protected:
    void TearDown() override
    {
        gAuthorized = false;
        DbTest::TearDown();
    }
    QStringList texts(bool allIndicators, bool otherColumns, bool orderByName)
    {
        QStringList result;
        const auto entries = GetProfileTypes(allIndicators, otherColumns, orderByName);
        EXPECT_TRUE(entries);
        // A failed read is reported by the expectation above, which does not stop the test, so an
        // empty list stands in for the missing one.
        for (const ProfileTypeEntry& entry : entries.value_or(QList<ProfileTypeEntry>{}))
            result << entry.text;
        return result;
    }
};

TEST_P(ProfileTypesTest, ListsTheTypesInTheAskedOrderAndPrivateOnesOnlyToAdministrators)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO ProfileTS (PreferenceType, SequenceNo, PublicPrivate) VALUES "
                                   "('Wine', 2, 0), ('allergy', 9, 0), ('Spouse', 1, 1), ('Pillow', 2, 0)"));
    const QStringList starred = {QStringLiteral("*Business Email"), QStringLiteral("*Group Name"),
                                 QStringLiteral("*Job/Title"), QStringLiteral("*Last Contacted")};
    // By name the case is ignored, so allergy leads although its sequence is 9; Spouse is private
    // and stays out.
    EXPECT_EQ(texts(false, true, true),
              (starred + QStringList{QStringLiteral("allergy"), QStringLiteral("Pillow"), QStringLiteral("Wine")}));
    // By sequence, Pillow and Wine share 2 and fall back to their names, and allergy with 9 comes
    // last.
    EXPECT_EQ(texts(true, false, false), (QStringList{QStringLiteral("*All Indicators"), QStringLiteral("Pillow"),
                                                      QStringLiteral("Wine"), QStringLiteral("allergy")}));
    gAuthorized = true;
    EXPECT_EQ(texts(false, false, false), (QStringList{QStringLiteral("Spouse"), QStringLiteral("Pillow"),
                                                       QStringLiteral("Wine"), QStringLiteral("allergy")}));

    // Entries carry the display sequence; the heading entry 0, the starred entries nothing.
    const auto entries = GetProfileTypes(true, true, true);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->at(0).data, QVariant(0));
    EXPECT_FALSE(entries->at(1).data.isValid());
    EXPECT_EQ(entries->last().data.toInt(), 2);
}

TEST_P(ProfileTypesTest, ATypeNameExistsOnce)
{
    const QString insert = QStringLiteral("INSERT INTO ProfileTS (PreferenceType, SequenceNo) VALUES (?, 1000)");
    EXPECT_TRUE(Sql::exec(db(), insert, {QStringLiteral("Guest's Birthday")}));
    // Differs from the stored name in case alone, so uniqueness ignores case.
    EXPECT_FALSE(Sql::exec(db(), insert, {QStringLiteral("GUEST'S BIRTHDAY")}));
}

QUORVEL_DB_TEST_SUITE(ProfileTypesTest);

} // namespace
