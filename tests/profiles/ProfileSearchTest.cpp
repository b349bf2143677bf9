// The profile searches of the Profiles page and the picker, the picture look-up and what the
// picker hands to the windows that take a guest.
#include <profiles/ProfilePick.h>
#include <profiles/ProfileSearch.h>

#include "DbTest.h"

#include <common/GridColors.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>

#include <gtest/gtest.h>

namespace {

using Field = ProfileFilter::Field;
using Match = ProfileFilter::Match;

// Builds a string list from plain literals, so that expected rows stay short enough to read in the
// tables below.
QStringList L(const std::vector<const char*>& texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// One expected value for a window: control name, index and text. The overload below takes a
// literal, this one a computed text such as a profile id.
PickedValue V(const char* control, int index, const QString& value)
{
    return {QString::fromUtf8(control), index, value};
}
PickedValue V(const char* control, int index, const char* value)
{
    return V(control, index, QString::fromUtf8(value));
}

// Gives each test the same four profiles in one group setup: O'Neil with nearly all columns
// filled, Smith with gaps, Smithers as the private one and Brown with neither type nor indicators.
// Expected lists appear in last name order: Brown, O'Neil, Smith, Smithers.
class ProfileSearchTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The group must exist first, because its new id is bound into Mary's row.
        golf = insert(QStringLiteral("INSERT INTO GroupName (GroupName) VALUES ('Golf') RETURNING GroupID"));
        mary = insert(
            QStringLiteral("INSERT INTO Profile (LastName, FirstName, Salutation, StateS, CityS, DocumentLink, "
                           "ProfileType, GroupID, HomePhone, CellPhone, FaxPhone, BusinessPhone, Title, CompanyName, "
                           "EmailAddress, Address1S, PostalCodeS, ColorCode, ProfileColor, PublicPrivate) VALUES "
                           "('O''Neil', 'Mary & Co', 'Dr.', 'NY', 'New York', '12A', 'VIP', ?, '555-1', '555-C1', "
                           "'555-F1', '555-B1', 'CEO', 'A & B', 'mary@x.com', '1 Main St', '10001', 1, '255', 0) "
                           "RETURNING ProfileID"),
            {golf});
        // John covers the gaps: a blank salutation, a Null private flag that must count as public,
        // and a colour code without a colour of his own.
        john = insert(QStringLiteral("INSERT INTO Profile (LastName, FirstName, Salutation, StateS, CityS, "
                                     "ProfileType, ColorCode, PublicPrivate) VALUES ('Smith', 'John', ' ', 'NJ', "
                                     "'Newark', 'Guest', 1, NULL) RETURNING ProfileID"));
        // Anna is the one private profile. She shows up just in searches that ask for private
        // entries.
        anna = insert(QStringLiteral("INSERT INTO Profile (LastName, FirstName, StateS, CityS, ProfileType, "
                                     "PublicPrivate) VALUES ('Smithers', 'Anna', 'NY', 'Albany', 'VIP', 1) "
                                     "RETURNING ProfileID"));
        joan = insert(QStringLiteral("INSERT INTO Profile (LastName, FirstName, StateS, CityS, ColorCode) VALUES "
                                     "('Brown', 'Joan', 'CA', 'Los Angeles', 0) RETURNING ProfileID"));
        // Mary's "Vegan" goes in before "Kosher", so a result that lists Kosher first must have
        // been sorted. John's "Room Number" is used when a rental is filled in.
        for (const auto& [id, type, selection] :
             {std::tuple{mary, "Diet", "Vegan"}, std::tuple{mary, "Diet", "Kosher"},
              std::tuple{john, "Diet", "Vegan's choice"}, std::tuple{john, "Room Number", "101"}})
            Sql::exec(db(),
                      QStringLiteral("INSERT INTO ProfilePI (ProfileID, PreferenceType, PreferenceSelection) "
                                     "VALUES (?, ?, ?)"),
                      {id, QLatin1String(type), QString::fromUtf8(selection)});
        // An empty result and a Null result are both stored, since both must count as "no result".
        // John's two contacts share one date, which tests the choice of the latest contact.
        for (const auto& [id, date, type, result] :
             {std::tuple{mary, "2026/01/05", "Call", QVariant(QStringLiteral("Done"))},
              std::tuple{mary, "2026/02/01", "Call", QVariant(QStringLiteral(""))},
              std::tuple{john, "2026/03/01", "Letter", QVariant()},
              std::tuple{john, "2026/03/01", "Visit", QVariant()}})
            Sql::exec(db(),
                      QStringLiteral("INSERT INTO ProfileCH (ProfileID, ContactDate, ContactType, ContactResult) "
                                     "VALUES (?, ?, ?, ?)"),
                      {id, QLatin1String(date), QLatin1String(type), result});
    }

    // Returns the new id. A failed insert is reported as a test failure and gives 0, and the test
    // goes on.
    qint32 insert(const QString& sql, const QVariantList& values = {})
    {
        const auto id = Sql::insertId(db(), sql, values);
        EXPECT_TRUE(id.has_value());
        return static_cast<qint32>(id.value_or(0));
    }

    // Picks one column out of the result rows, in row order. The column must exist in each row,
    // because at() does not allow an index out of range.
    static QStringList column(const ProfileSearchResult& result, int col)
    {
        QStringList texts;
        for (const ProfileSearchRow& row : result.rows)
            texts << row.texts.at(col);
        return texts;
    }

    qint32 golf = 0, mary = 0, john = 0, anna = 0, joan = 0;
};

TEST_P(ProfileSearchTest, EachCriterionListsItsProfiles)
{
    struct Case
    {
        // Names the case in failure messages, since the cases share one loop.
        const char* name;
        int criterion;
        QList<ProfileFilter::Condition> conditions;
        std::vector<const char*> lastNames;
        bool noResults = false;
        QString profileType = QString();
    };
    // A profile appears once per matching indicator or contact, so names may repeat. Example for
    // the contact dates: both limits are included, so Mary's 2026/02/01 and John's two entries of
    // 2026/03/01 give O'Neil, Smith, Smith, while Mary's 2026/01/05 is too early. Conditions of
    // one case must hold together: "%N%" fits the states NY and NJ, but Albany fails "%new%".
    const QList<Case> cases = {
        {"last name anywhere", 0, {{Field::LastName, Match::Like, QStringLiteral("%mit%")}}, {"Smith", "Smithers"}},
        {"apostrophe as typed", 0, {{Field::LastName, Match::Like, QStringLiteral("%o'neil%")}}, {"O'Neil"}},
        {"first name", 1, {{Field::FirstName, Match::Like, QStringLiteral("%jo%")}}, {"Brown", "Smith"}},
        {"state and city",
         2,
         {{Field::State, Match::Like, QStringLiteral("%N%")}, {Field::City, Match::Like, QStringLiteral("%new%")}},
         {"O'Neil", "Smith"}},
        {"unit", 2, {{Field::Unit, Match::Like, QStringLiteral("%12%")}}, {"O'Neil"}},
        {"indicator: a row per selection",
         3,
         {{Field::PreferenceType, Match::Equal, QStringLiteral("diet")}},
         {"O'Neil", "O'Neil", "Smith"}},
        {"indicator with a value",
         3,
         {{Field::PreferenceType, Match::Equal, QStringLiteral("Diet")},
          {Field::PreferenceSelection, Match::Like, QStringLiteral("%Vegan's%")}},
         {"Smith"}},
        {"group", 4, {{Field::GroupID, Match::Equal, golf}}, {"O'Neil"}},
        {"contact type: a row per contact",
         5,
         {{Field::ContactType, Match::Equal, QStringLiteral("Call")}},
         {"O'Neil", "O'Neil"}},
        {"contact dates",
         5,
         {{Field::ContactDate, Match::AtLeast, QStringLiteral("2026/02/01")},
          {Field::ContactDate, Match::AtMost, QStringLiteral("2026/03/01")}},
         {"O'Neil", "Smith", "Smith"}},
        {"contacts without a result: empty or Null", 5, {}, {"O'Neil", "Smith", "Smith"}, true},
        {"profile type", 6, {{Field::ProfileType, Match::Equal, QStringLiteral("vip")}}, {"O'Neil", "Smithers"}},
        {"private entries", 8, {{Field::Private, Match::Equal, 1}}, {"Smithers"}},
        {"none", 7, {}, {"Brown", "O'Neil", "Smith", "Smithers"}},
        {"none with the type filter", 7, {}, {"O'Neil", "Smithers"}, false, QStringLiteral("VIP")},
    };
    for (const Case& c : cases) {
        ProfileSearch search;
        search.criterion = c.criterion;
        search.filter.conditions = c.conditions;
        search.noResults = c.noResults;
        search.profileType = c.profileType;
        // Needed for the cases that expect Smithers, who is private and would otherwise be left
        // out.
        search.showPrivate = true;
        search.column6Name = QStringLiteral("Email Address");
        const ProfileSearchResult result = GetTheProfiles(search);
        ASSERT_TRUE(result.ok) << c.name;
        EXPECT_EQ(column(result, 0), L(c.lastNames)) << c.name;
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(ProfileSearchTest, PrivateProfilesAreListedToAdministratorsOnly)
{
    ProfileSearch search;
    search.column6Name = QStringLiteral("Email Address");
    // Smithers is missing because showPrivate is not set. Smith stays, although his flag is Null.
    EXPECT_EQ(column(GetTheProfiles(search), 0), (L({"Brown", "O'Neil", "Smith"})));
    ProfileFilter smiths;
    // The pattern fits both Smith and Smithers, so the flag passed to the search alone decides
    // between one row and two.
    smiths.where(Field::LastName, Match::Like, ContainsPattern(QStringLiteral("Smith")));
    const auto listed = GetTheProfilesB(smiths, false);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 1);
    // In picker rows the last name is column 1, after salutation and first name. In the page's
    // rows it is column 0.
    EXPECT_EQ(listed->at(0).texts.at(1), QStringLiteral("Smith"));
    EXPECT_EQ(GetTheProfilesB(smiths, true)->size(), 2);
}

TEST_P(ProfileSearchTest, RowsCarryTheirColumnsAndColours)
{
    ProfileSearch search;
    search.residential = true;
    search.column6Name = QStringLiteral("Group Name");
    search.selectProfileId = john;
    ProfileSearchResult result = GetTheProfiles(search);
    ASSERT_EQ(result.rows.size(), 3);
    EXPECT_EQ(result.heading5, QStringLiteral("Telephone"));
    EXPECT_EQ(result.heading6, QStringLiteral("Group Name"));
    // Rows come in last name order, so index 0 is Brown, 1 is O'Neil and 2 is Smith.
    const QStringList oneil = result.rows.at(1).texts;
    EXPECT_EQ(oneil.mid(0, 8), L({"O'Neil", "Dr. Mary & Co", "1 Main St", "12A", "New York", "555-1", "Golf", ""}));
    EXPECT_EQ(oneil.at(8), QString::number(mary));
    // The last four columns hold fax, home phone, e-mail and postal code. Column 8 before them
    // holds the profile id, which identifies the row.
    EXPECT_EQ(oneil.mid(12), (L({"555-F1", "555-1", "mary@x.com", "10001"})));
    EXPECT_EQ(result.rows.at(2).texts.at(1), QStringLiteral("John")); // a blank salutation is left out
    // Own colour, the site's profile colour for a colour-coded row without one, window text.
    EXPECT_EQ(result.rows.at(1).fore, 255);
    // John has a colour code but no colour, so he gets the site's colour. Joan's colour code is 0,
    // which gives -1.
    EXPECT_EQ(result.rows.at(2).fore, 32768);
    EXPECT_EQ(result.rows.at(0).fore, -1);
    // The background alternates from row to row and starts with the second colour.
    EXPECT_EQ(result.rows.at(0).back, gGridAltColor2);
    EXPECT_EQ(result.rows.at(1).back, gGridAltColor1);
    // Row numbers for the selection start at 1, unlike the list index: John is at index 2 and is
    // selected as 3.
    EXPECT_EQ(result.selectRow, 3);
    EXPECT_EQ(result.status, QStringLiteral("3 Entries were selected"));

    struct Column6
    {
        QString name;
        bool indicator;
        std::vector<const char*> values; // Brown, O'Neil, Smith
    };
    // Several selections are joined in alphabetical order. "Last Contacted" shows the latest date
    // with its type; for John's two contacts of 2026/03/01 that is the letter, and for Mary the
    // February call. Her e-mail address is not a business address, so that column stays empty.
    for (const Column6& c :
         {Column6{QStringLiteral("Diet"), true, {"", "Kosher, Vegan", "Vegan's choice"}},
          Column6{QStringLiteral("Last Contacted"), false, {"", "2026/02/01 - Call", "2026/03/01 - Letter"}},
          Column6{QStringLiteral("Job/Title"), false, {"", "CEO", ""}},
          Column6{QStringLiteral("Business Email"), false, {"", "", ""}}}) {
        search.column6Name = c.name;
        // Tells the search whether the name is an indicator type, as with "Diet", or one of the
        // built-in columns.
        search.column6IsIndicator = c.indicator;
        EXPECT_EQ(column(GetTheProfiles(search), 6), L(c.values)) << c.name.toStdString();
    }

    // Sort code 3 orders by column 6 whatever it holds; the profile asked for stays the current row.
    search.column6Name = QStringLiteral("Diet");
    search.column6IsIndicator = true;
    search.sortCode = 3;
    result = GetTheProfiles(search);
    EXPECT_EQ(column(result, 6), (L({"", "Kosher, Vegan", "Vegan's choice"})));
    EXPECT_EQ(result.selectRow, 3);
    EXPECT_EQ(result.rows.at(1).back, gGridAltColor1);

    // Criteria 3 and 5 bring their own columns 5 and 6; a profile listed twice is selected at its last row.
    search = ProfileSearch{};
    search.criterion = 3;
    search.filter.where(Field::PreferenceType, Match::Equal, QStringLiteral("Diet"));
    search.selectProfileId = mary;
    result = GetTheProfiles(search);
    EXPECT_EQ(result.heading5, QStringLiteral("Indicator"));
    EXPECT_EQ(column(result, 6), (L({"Kosher", "Vegan", "Vegan's choice"})));
    // Mary fills rows 1 and 2 with Kosher and Vegan, so the later one, row 2, is selected.
    EXPECT_EQ(result.selectRow, 2);
    search.criterion = 5;
    // The diet condition has to go before the criterion changes, because where() adds to the
    // conditions already there.
    search.filter = ProfileFilter{};
    search.filter.where(Field::ContactType, Match::Equal, QStringLiteral("Letter"));
    result = GetTheProfiles(search);
    EXPECT_EQ(result.heading6, QStringLiteral("Contact Type"));
    // Stored as 2026/03/01 and shown as month/day/year without leading zeros.
    EXPECT_EQ(column(result, 5), QStringList{QStringLiteral("3/1/2026")});
    // Mary has had calls but no letter, so the profile asked for is not in the list and no row is
    // selected.
    EXPECT_EQ(result.selectRow, 0);

    // Joins the contact type condition that is still in the filter. No profile meets both, which
    // gives an empty list with a status text and not a failure.
    search.filter.where(Field::LastName, Match::Equal, QStringLiteral("Nobody"));
    result = GetTheProfiles(search);
    EXPECT_TRUE(result.rows.isEmpty());
    EXPECT_EQ(result.status, QStringLiteral("0 Entries were selected"));
}

TEST_P(ProfileSearchTest, PickerRowsShowPhonesUnderTheirHeadings)
{
    ProfileFilter filter;
    filter.where(Field::FirstName, Match::Like, ContainsPattern(QStringLiteral("Mary")));
    const auto rows = GetTheProfilesB(filter, false);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    // The phones stand in the order home, cell, business, fax, and an empty cell follows. The
    // windows that take over a picked row read it by these positions.
    EXPECT_EQ(rows->at(0).texts.mid(0, 9),
              L({"Dr. Mary & Co", "O'Neil", "555-1", "555-C1", "555-B1", "555-F1", "", "CEO", "A & B"}));
    EXPECT_EQ(rows->at(0).texts.at(9), QString::number(mary));
    EXPECT_EQ(rows->at(0).fore, 255);
}

TEST_P(ProfileSearchTest, ThePictureIsTheGuestPictureOrPhotographLink)
{
    EXPECT_EQ(ProfilePictureLocation(mary), QString());
    const QString add = QStringLiteral(
        "INSERT INTO ContactDocs (ContactID, SourceType, Description, FileName, FileName2) VALUES (?, ?, ?, ?, ?)");
    // Neither of these two links counts: Mary's has the right source type but another description,
    // and John's has the right description but the source type "C".
    Sql::exec(db(), add, {mary, QStringLiteral("P"), QStringLiteral("Menu"), QStringLiteral("/m.pdf"), QString()});
    Sql::exec(db(), add,
              {john, QStringLiteral("C"), QStringLiteral("Photograph"), QStringLiteral("/c.jpg"), QString()});
    EXPECT_EQ(ProfilePictureLocation(mary), QString());
    EXPECT_EQ(ProfilePictureLocation(john), QString()); // a contact's link, not the profile's
    // The description is compared without regard to case. The location is FileName followed
    // directly by FileName2, so "/pics/" and "m.jpg" give "/pics/m.jpg".
    Sql::exec(db(), add,
              {mary, QStringLiteral("P"), QStringLiteral("guest PICTURE"), QStringLiteral("/pics/"),
               QStringLiteral("m.jpg")});
    EXPECT_EQ(ProfilePictureLocation(mary), QStringLiteral("/pics/m.jpg"));
    // Without a second part, the location is just the first one.
    Sql::exec(db(), add,
              {john, QStringLiteral("P"), QStringLiteral("PHOTOGRAPH"), QStringLiteral("/j.jpg"), QString()});
    EXPECT_EQ(ProfilePictureLocation(john), QStringLiteral("/j.jpg"));
}

TEST_P(ProfileSearchTest, TakenOverValuesFollowEachWindowsBoxes)
{
    // A row laid out as the picker delivers it. Its last cell is the profile id, filled in
    // afterwards because it is known only at run time.
    QStringList row = L({"Dr. Mary & Co", "O'Neil", "555-1", "555-C1", "555-B1", "555-F1", "", "CEO", "A & B", ""});
    row.last() = QString::number(mary);
    // The ampersand is doubled for this window and for the two lost-and-found windows, but not for
    // the rental below. The lists are compared in order, so the sequence of the values matters
    // too.
    EXPECT_EQ(PickedProfileValues(PickTarget::TimedService, row, 0),
              (QList<PickedValue>{V("txtFirstName", -1, "Dr. Mary && Co"), V("txtLastName", -1, "O'Neil"),
                                  V("lblProfileID", -1, QString::number(mary))}));
    // The lost-and-found boxes from 'first': names, address, phones (home, business, cell), e-mail.
    const auto lostAndFound = [](const char* box, int first) {
        // The row carries no address or e-mail, so those are looked up by its profile id. With
        // first = 2 the home phone goes to box 8 and the e-mail to box 11; with first = 12 they go
        // to boxes 18 and 21.
        return QList<PickedValue>{V(box, first, "Dr. Mary && Co"), V(box, first + 1, "O'Neil"),
                                  V(box, first + 6, "555-1"),      V(box, first + 7, "555-B1"),
                                  V(box, first + 8, "555-C1"),     V(box, first + 2, "1 Main St"),
                                  V(box, first + 3, "New York"),   V(box, first + 4, "NY"),
                                  V(box, first + 5, "10001"),      V(box, first + 9, "mary@x.com")};
    };
    EXPECT_EQ(PickedProfileValues(PickTarget::LostItem, row, 0), lostAndFound("txtLost", 2));
    EXPECT_EQ(PickedProfileValues(PickTarget::MatchedItem, row, 0), lostAndFound("txtDisposed", 12));
    // With John's id behind Mary's texts, the result shows where each value comes from: the name
    // from the row, the room number 101 from John's indicator. The index 3 passed in is used for
    // both boxes.
    row.last() = QString::number(john);
    EXPECT_EQ(PickedProfileValues(PickTarget::Rental, row, 3),
              (QList<PickedValue>{V("txtName", 3, "Dr. Mary & Co O'Neil"), V("txtRoomNumber", 3, "101")}));
}

QUORVEL_DB_TEST_SUITE(ProfileSearchTest);

} // namespace
