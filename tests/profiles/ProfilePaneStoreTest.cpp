#include <profiles/ProfilePaneStore.h>

#include "DbTest.h"
#include "ProfileSamples.h"

#include <common/TextChunkStore.h>
#include <startup/Globals.h>

#include <gtest/gtest.h>

namespace {

using ProfileSamples::addIndicator;
using ProfileSamples::addProfile;
using ProfileSamples::Guest;

class ProfilePaneStoreTest : public DbTest
{
protected:
    void TearDown() override
    {
        gAuthorized = false;
        DbTest::TearDown();
    }
    QStringList names(const QString& text, GuestSearchField field, bool listFlag = true)
    {
        const auto matches = GetGuestSelections(text, field, listFlag);
        EXPECT_TRUE(matches.has_value());
        QStringList found;
        for (const GuestMatch& match : matches.value_or(QList<GuestMatch>{}))
            found << match.firstName + QLatin1Char(' ') + match.lastName;
        return found;
    }
};

TEST_P(ProfilePaneStoreTest, TheLookupFindsPublicProfilesByGuestIdExactlyOrByAPartOfTheLastName)
{
    const qint32 ann = addProfile(db(), {QStringLiteral("Ann"), QStringLiteral("Smithers")});
    const qint32 bob = addProfile(db(), {QStringLiteral("Bob"), QStringLiteral("Goldsmith")});
    addProfile(db(), {QStringLiteral("Abe"), QStringLiteral("Smith")});
    addProfile(db(), {QStringLiteral("Cy"), QStringLiteral("Smith"), QString(), true});
    const qint32 unset = addProfile(db(), {QStringLiteral("Di"), QStringLiteral("Smith"), QString(), std::nullopt});
    addIndicator(db(), bob, QStringLiteral("GuestID"), QStringLiteral("G-7"));
    addIndicator(db(), ann, QStringLiteral("GuestID"), QStringLiteral("G-77"));
    addIndicator(db(), unset, QStringLiteral("GuestID"), QStringLiteral("G-7"));
    addIndicator(db(), ann, QStringLiteral("Smith"), QStringLiteral("G-7"));

    EXPECT_EQ(names(QStringLiteral("smith"), GuestSearchField::LastName),
              (QStringList{QStringLiteral("Abe Smith"), QStringLiteral("Ann Smithers"), QStringLiteral("Bob Goldsmith")}));
    EXPECT_EQ(names(QStringLiteral("G-7"), GuestSearchField::GuestID), QStringList{QStringLiteral("Bob Goldsmith")});
    EXPECT_TRUE(names(QStringLiteral("G-"), GuestSearchField::GuestID).isEmpty());
    EXPECT_TRUE(names(QStringLiteral("x' OR 1=1 --"), GuestSearchField::LastName).isEmpty());

    // Private profiles stay hidden from administrators too; without the list flag only they see any.
    gAuthorized = true;
    EXPECT_EQ(names(QStringLiteral("Smith"), GuestSearchField::LastName).size(), 3);
    EXPECT_EQ(names(QStringLiteral("Smith"), GuestSearchField::LastName, false).size(), 3);
    gAuthorized = false;
    EXPECT_TRUE(names(QStringLiteral("Smith"), GuestSearchField::LastName, false).isEmpty());
}

TEST_P(ProfilePaneStoreTest, AMatchRowCarriesNamesIdsIndicatorsAndTheUnit)
{
    const qint32 id = addProfile(db(), {QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Dr."), false, 9,
                                        QStringLiteral("Salem"), QStringLiteral("OR"), QStringLiteral("4B")});
    addIndicator(db(), id, QStringLiteral("GuestID"), QStringLiteral("G-1"));
    addIndicator(db(), id, QStringLiteral("Arrival Date"), QStringLiteral("2024/12/22"));
    addIndicator(db(), id, QStringLiteral("Departure Date"), QStringLiteral("2024/12/28"));
    const qint32 plain = addProfile(db(), {QStringLiteral("Bo"), QStringLiteral("Lee"), QStringLiteral("  ")});

    const auto matches = GetGuestSelections(QStringLiteral("Lee"), GuestSearchField::LastName, true);
    ASSERT_TRUE(matches && matches->size() == 2);
    EXPECT_EQ(GuestMatchGridTexts(matches->at(0)),
              (QStringList{QStringLiteral("Dr. Ann Lee"), QStringLiteral("Salem, OR"), QString(), QString::number(id),
                           QStringLiteral("Dr. Ann"), QStringLiteral("Lee"), QStringLiteral("9"), QStringLiteral("G-1"),
                           QStringLiteral("2024/12/22"), QStringLiteral("2024/12/28"), QStringLiteral("4B")}));
    EXPECT_EQ(GuestMatchGridTexts(matches->at(1)),
              (QStringList{QStringLiteral("Bo Lee"), QStringLiteral("Boston, MA"), QString(), QString::number(plain),
                           QStringLiteral("Bo"), QStringLiteral("Lee"), QStringLiteral("0"), QString(), QString(),
                           QString(), QString()}));
}

TEST_P(ProfilePaneStoreTest, TheSummaryShowsThePrimaryAddressPhonesMailsUnitAndNotes)
{
    const qint32 id = addProfile(db(), {QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Dr."), false, 0,
                                        QStringLiteral("Salem"), QStringLiteral("OR"), QStringLiteral("4B")});
    ASSERT_TRUE(InsertECT(id, QStringLiteral("P"), QStringLiteral("Prefers a quiet room")));
    const auto summary = GetProfileDisplayInformation(id);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->name, QStringLiteral("Dr. Ann Lee"));
    EXPECT_EQ(summary->address, QStringLiteral("1 Main St\nSalem, OR  02110"));
    EXPECT_EQ(summary->emailAddress, QStringLiteral("g@example.com"));
    EXPECT_EQ(summary->emailAddressB, QStringLiteral("b@example.com"));
    EXPECT_EQ(summary->homePhone + summary->cellPhone + summary->businessPhone + summary->faxPhone,
              QStringLiteral("555-0101555-0102555-0103555-0104"));
    EXPECT_EQ(summary->unit, QStringLiteral("4B"));
    EXPECT_EQ(summary->notes, QStringLiteral("Prefers a quiet room"));
    EXPECT_FALSE(GetProfileDisplayInformation(id + 100));
    EXPECT_FALSE(GetProfileDisplayInformation(addProfile(db(), {QStringLiteral("B"), QStringLiteral("C")}))->unit);
}

} // namespace

QUORVEL_DB_TEST_SUITE(ProfilePaneStoreTest);
