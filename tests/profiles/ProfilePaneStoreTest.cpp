/*
 * Runs the guest lookup and the profile summary against a test database and checks what they send
 * to the entry window's pane. FakePane takes the window's place: it answers which profile is
 * linked and whether the unit is shown, and it keeps the rows, the selection and the texts it is
 * given. Each test stores profiles and indicators, calls a service with a pane and compares what
 * the pane recorded. The global gAuthorized changes the result of a search without the list flag,
 * so the fixture resets it after each test.
 */
#include <profiles/ProfilePaneStore.h>

#include "DbTest.h"
#include "ProfileSamples.h"

#include <common/TextChunkStore.h>
#include <profiles/ProfileStore.h>
#include <startup/Globals.h>

#include <QMap>

#include <gtest/gtest.h>

namespace {

using ProfileSamples::addIndicator;
using ProfileSamples::addProfile;
using ProfileSamples::Guest;

// The entry window's pane as the two services write it.
class FakePane : public GuestProfilePane
{
public:
    QString linked = QStringLiteral("0");
    QList<QStringList> rows;
    // Starts at -1 so that a later 0 proves SelectMatch was called with "no row", rather than not
    // called at all.
    int selected = -1;
    QStringList listedIds;
    QString picProfileId = QStringLiteral("0");
    QMap<SummaryField, QString> summary;
    bool unitShown = true;

    QString LinkedProfileID() const override { return linked; }
    void ClearMatches() override { rows.clear(); }
    // Returns the new row count, so row numbers start at 1: the first match is row 1, and 0 stays
    // free for no selection.
    int AddMatch(const QStringList& cells) override
    {
        rows.append(cells);
        return int(rows.size());
    }
    void SelectMatch(int row) override { selected = row; }
    // Kept in the order profile id, group id. The list stays empty as long as the call is not
    // made.
    void LinkedProfileListed(const QString& profileId, const QString& groupId) override
    {
        listedIds = {profileId, groupId};
    }
    void SetPicProfileID(const QString& profileId) override { picProfileId = profileId; }
    // A field that is never written has no key in the map, so a test can tell an untouched field
    // from one set to an empty text.
    void SetSummaryText(SummaryField field, const QString& text) override { summary[field] = text; }
    bool UnitShown() const override { return unitShown; }

    QStringList names() const
    {
        QStringList found;
        for (const QStringList& row : rows)
            found << row.value(0);
        return found;
    }
};

class ProfilePaneStoreTest : public DbTest
{
protected:
    // gAuthorized is a global that outlives the test. Without this reset, a test that stops while
    // it is true would hand administrator rights to the next one.
    void TearDown() override
    {
        gAuthorized = false;
        DbTest::TearDown();
    }
    // Searches on a pane of its own and returns the first cell of each row. The pane links no
    // profile, so the search must report row 0 as selected, even when it finds nothing.
    QStringList names(const QString& text, GuestSearchField field, bool listFlag = true)
    {
        FakePane pane;
        // A row from an earlier search. It would turn up in the returned names if the search did
        // not clear the list first.
        pane.rows = {{QStringLiteral("left over")}};
        GetGuestSelections(text, pane, field, listFlag);
        EXPECT_EQ(pane.selected, 0);
        return pane.names();
    }
};

TEST_P(ProfilePaneStoreTest, TheLookupListsPublicProfilesByGuestIdExactlyOrByAPartOfTheLastName)
{
    const qint32 ann = addProfile(db(), {QStringLiteral("Ann"), QStringLiteral("Smithers")});
    const qint32 bob = addProfile(db(), {QStringLiteral("Bob"), QStringLiteral("Goldsmith")});
    addProfile(db(), {QStringLiteral("Abe"), QStringLiteral("Smith")});
    // Cy is private, while Di below has no private flag at all; the two must be treated
    // differently.
    const qint32 cy = addProfile(db(), {QStringLiteral("Cy"), QStringLiteral("Smith"), QString(), true});
    const qint32 unset = addProfile(db(), {QStringLiteral("Di"), QStringLiteral("Smith"), QString(), std::nullopt});
    addProfile(db(), {QStringLiteral("Ed"), QStringLiteral("Sm_th")});
    // Bob and Di share G-7. Ann's G-77 would show up if the id were matched by its beginning, and
    // her G-7 under the type "Smith" would show up if the indicator type were ignored.
    addIndicator(db(), bob, QStringLiteral("GuestID"), QStringLiteral("G-7"));
    addIndicator(db(), ann, QStringLiteral("GuestID"), QStringLiteral("G-77"));
    addIndicator(db(), unset, QStringLiteral("GuestID"), QStringLiteral("G-7"));
    addIndicator(db(), cy, QStringLiteral("GuestID"), QStringLiteral("G-8"));
    addIndicator(db(), ann, QStringLiteral("Smith"), QStringLiteral("G-7"));

    // Ordered by first name, then last name; an unset private flag counts as public.
    EXPECT_EQ(names(QStringLiteral("smith"), GuestSearchField::LastName),
              TextList({"Abe Smith", "Ann Smithers", "Bob Goldsmith", "Di Smith"}));
    EXPECT_EQ(names(QStringLiteral("G-7"), GuestSearchField::GuestID), TextList({"Bob Goldsmith", "Di Smith"}));
    // A part of a guest id finds nothing, unlike a part of a last name.
    EXPECT_TRUE(names(QStringLiteral("G-"), GuestSearchField::GuestID).isEmpty());
    // The quote is searched for as an ordinary character. If it ended the SQL text, the condition
    // after it would list profiles here.
    EXPECT_TRUE(names(QStringLiteral("x' OR 1=1 --"), GuestSearchField::LastName).isEmpty());
    // Typed wildcards stay wildcards.
    EXPECT_EQ(names(QStringLiteral("Sm_th"), GuestSearchField::LastName),
              TextList({"Abe Smith", "Ann Smithers", "Bob Goldsmith", "Di Smith", "Ed Sm_th"}));
    // The percent sign stands for any run of characters: in "Goldsmith" the d is followed by s and
    // then m. No other last name here has a d before an m.
    EXPECT_EQ(names(QStringLiteral("d%m"), GuestSearchField::LastName), TextList({"Bob Goldsmith"}));

    // A private profile lists for nobody, administrators included; without the list flag only
    // administrators see any.
    gAuthorized = true;
    EXPECT_TRUE(names(QStringLiteral("G-8"), GuestSearchField::GuestID).isEmpty());
    // The four are Abe, Ann, Bob and Di. Cy is private, and "Sm_th" does not contain the text
    // "Smith".
    EXPECT_EQ(names(QStringLiteral("Smith"), GuestSearchField::LastName, false).size(), 4);
    gAuthorized = false;
    EXPECT_TRUE(names(QStringLiteral("Smith"), GuestSearchField::LastName, false).isEmpty());
}

TEST_P(ProfilePaneStoreTest, AMatchRowCarriesNamesIdsFirstIndicatorsAndUnitAndTheLinkedRowIsSelected)
{
    const qint32 id = addProfile(db(), {QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Dr."), false, 9,
                                        QStringLiteral("Salem"), QStringLiteral("OR"), QStringLiteral("4B")});
    // The first of several selections of a type goes by sequence number.
    for (const auto& [sequence, selection] : {std::pair{2, "G-2"}, std::pair{1, "G-1"}})
        Sql::exec(db(),
                  QStringLiteral("INSERT INTO ProfilePI (ProfileID, PublicPrivate, SequenceNo, PreferenceType, "
                                 "PreferenceSelection) VALUES (?, 0, ?, 'GuestID', ?)"),
                  {id, sequence, QLatin1String(selection)});
    addIndicator(db(), id, QStringLiteral("Arrival Date"), QStringLiteral("2024/12/22"));
    addIndicator(db(), id, QStringLiteral("Departure Date"), QStringLiteral("2024/12/28"));
    // Bo has a salutation of blanks and a departure date but no guest id or arrival date, which
    // tests the cells that have nothing to show.
    const qint32 plain = addProfile(db(), {QStringLiteral("Bo"), QStringLiteral("Lee"), QStringLiteral("  ")});
    addIndicator(db(), plain, QStringLiteral("Departure Date"), QStringLiteral("2025/01/02"));

    FakePane pane;
    pane.linked = QString::number(plain);
    GetGuestSelections(QStringLiteral("Lee"), pane, GuestSearchField::LastName, true);
    ASSERT_EQ(pane.rows.size(), 2);
    // The cell order is fixed: full name, city and state, an empty cell, profile id, salutation
    // with first name, last name, group id, guest id, arrival, departure, unit. Code that reads a
    // row by index relies on it.
    EXPECT_EQ(pane.rows[0],
              (QStringList{QStringLiteral("Dr. Ann Lee"), QStringLiteral("Salem, OR"), QString(), QString::number(id),
                           QStringLiteral("Dr. Ann"), QStringLiteral("Lee"), QStringLiteral("9"), QStringLiteral("G-1"),
                           QStringLiteral("2024/12/22"), QStringLiteral("2024/12/28"), QStringLiteral("4B")}));
    // The blank salutation adds no leading space, the missing group reads "0", and missing
    // indicators give empty cells, so the departure date stays in its own column.
    EXPECT_EQ(pane.rows[1],
              (QStringList{QStringLiteral("Bo Lee"), QStringLiteral("Boston, MA"), QString(), QString::number(plain),
                           QStringLiteral("Bo"), QStringLiteral("Lee"), QStringLiteral("0"), QString(), QString(),
                           QStringLiteral("2025/01/02"), QString()}));
    // Bo is the linked profile and the second row, counted from 1.
    EXPECT_EQ(pane.selected, 2);
    EXPECT_EQ(pane.listedIds, (QStringList{QString::number(plain), QStringLiteral("0")}));

    // The same search by guest id finds the profile by its second selection too.
    pane = FakePane{};
    pane.linked = QString::number(id);
    GetGuestSelections(QStringLiteral("G-2"), pane, GuestSearchField::GuestID, true);
    ASSERT_EQ(pane.rows.size(), 1);
    // The search matched G-2, yet the cell shows G-1: which profiles are found and which selection
    // is displayed are decided separately.
    EXPECT_EQ(pane.rows[0].value(7), QStringLiteral("G-1"));
    EXPECT_EQ(pane.selected, 1);
    EXPECT_EQ(pane.listedIds, (QStringList{QString::number(id), QStringLiteral("9")}));

    // Without a city or a state the "City, State" cell shows no lone comma.
    for (const auto& [city, state, shown] :
         {std::tuple{"", "", ""}, std::tuple{"", "OR", "OR"}, std::tuple{"Salem", "", "Salem"}}) {
        Sql::exec(db(), QStringLiteral("UPDATE Profile SET City = ?, State = ? WHERE ProfileID = ?"),
                  {QLatin1String(city), QLatin1String(state), id});
        // A fresh pane for each pair, since the previous round left its row and selection behind.
        pane = FakePane{};
        GetGuestSelections(QStringLiteral("G-1"), pane, GuestSearchField::GuestID, true);
        ASSERT_EQ(pane.rows.size(), 1);
        EXPECT_EQ(pane.rows[0].value(1), QLatin1String(shown)) << city << "|" << state;
    }
}

TEST_P(ProfilePaneStoreTest, TheSummaryShowsThePrimaryAddressPhonesMailsUnitAndNotes)
{
    const qint32 id = addProfile(db(), {QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Dr."), false, 0,
                                        QStringLiteral("Salem"), QStringLiteral("OR"), QStringLiteral("4B")});
    // The type "P" marks the text as a profile's notes, which is where the summary finds them.
    ASSERT_TRUE(InsertECT(id, QStringLiteral("P"), QStringLiteral("Prefers a quiet room")));
    FakePane pane;
    GetProfileDisplayInformation(id, pane);
    // The whole map is compared, so a field that is missing or written in addition fails the test.
    // The address has a line break after the street and two blanks before the postal code.
    const QMap<SummaryField, QString> expected{
        {SummaryField::Name, QStringLiteral("Dr. Ann Lee")},
        {SummaryField::Address, QStringLiteral("1 Main St\nSalem, OR  02110")},
        {SummaryField::EmailAddress, QStringLiteral("g@example.com")},
        {SummaryField::EmailAddressB, QStringLiteral("b@example.com")},
        {SummaryField::Telephone, QStringLiteral("555-0101")},
        {SummaryField::CellPhone, QStringLiteral("555-0102")},
        {SummaryField::BPhone, QStringLiteral("555-0103")},
        {SummaryField::Facsimile, QStringLiteral("555-0104")},
        {SummaryField::Unit, QStringLiteral("4B")},
        {SummaryField::Notes, QStringLiteral("Prefers a quiet room")}};
    EXPECT_EQ(pane.summary, expected);
    EXPECT_EQ(pane.picProfileId, QString::number(id));

    // The unit only while its label is shown; Null columns give empty lines; no salutation, no blank.
    const qint32 bare = addProfile(db(), {QStringLiteral("Bo"), QStringLiteral("Fay"), QStringLiteral(" ")});
    // CityS is cleared rather than City, because the summary takes its address from the copy of
    // the primary address held in the columns ending in S.
    Sql::exec(db(), QStringLiteral("UPDATE Profile SET EmailAddressB = NULL, FaxPhone = NULL, CityS = NULL WHERE "
                                   "ProfileID = ?"),
              {bare});
    pane = FakePane{};
    pane.unitShown = false;
    GetProfileDisplayInformation(id, pane);
    EXPECT_FALSE(pane.summary.contains(SummaryField::Unit));
    // Uses the same pane again on purpose. The first profile left a second e-mail, a fax number
    // and notes there, so the empty values below prove that these fields are overwritten and not
    // skipped.
    GetProfileDisplayInformation(bare, pane);
    EXPECT_EQ(pane.summary[SummaryField::Name], QStringLiteral("Bo Fay"));
    EXPECT_EQ(pane.summary[SummaryField::Address], QStringLiteral("1 Main St\nMA  02110")); // no lone comma
    EXPECT_EQ(pane.summary[SummaryField::EmailAddressB], QString());
    EXPECT_EQ(pane.summary[SummaryField::Facsimile], QString());
    EXPECT_EQ(pane.summary[SummaryField::Notes], QString());

    // A business address that is primary is the one shown.
    ProfileRecord business;
    business.firstName = QStringLiteral("Cy");
    business.lastName = QStringLiteral("Orr");
    business.addresses[0] = {QStringLiteral("9 Home Rd"), QString(), QStringLiteral("Lynn"), QStringLiteral("MA"),
                             QString(), QStringLiteral("01901")};
    business.addresses[1] = {QStringLiteral("1 Office Pl"), QStringLiteral("Floor 3"), QStringLiteral("Austin"),
                             QStringLiteral("TX"), QString(), QStringLiteral("73301")};
    // An index into addresses: 0 is the home address above and 1 the business address. The second
    // street line, "Floor 3", does not appear in the summary.
    business.primaryAddress = 1;
    const qint32 orr = InsertProfile(business);
    ASSERT_GT(orr, 0);
    GetProfileDisplayInformation(orr, pane);
    EXPECT_EQ(pane.summary[SummaryField::Address], QStringLiteral("1 Office Pl\nAustin, TX  73301"));

    // A missing profile writes nothing.
    pane = FakePane{};
    // No row has this id. The pane keeps its starting values, and no message box is shown either.
    GetProfileDisplayInformation(bare + 100, pane);
    EXPECT_TRUE(pane.summary.isEmpty());
    EXPECT_EQ(pane.picProfileId, QStringLiteral("0"));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

} // namespace

QUORVEL_DB_TEST_SUITE(ProfilePaneStoreTest);
