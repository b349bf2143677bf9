// The printed guest contact list: which contacts it counts and lists, and their texts.
#include <common/TextChunkStore.h>
#include <contacts/GuestList.h>

#include "ContactPickerFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Adds nothing to the picker fixture; its own name lets these tests be set up as a separate suite.
class GuestListTest : public ContactPickerFixture
{
};

TEST_P(GuestListTest, CountAndListHoldTheSameQualifyingContactsInNameOrder)
{
    // Only Bay Bistro gets a guest list text, so the loop below also shows that other contacts
    // come back with an empty one.
    ASSERT_TRUE(InsertECT(idOf("Bay Bistro"), QStringLiteral("G"), QStringLiteral("Ask for the harbour table")));
    // Closed (Bistro Royal), off the list (Dune Grill) and of another language (Bistro Other)
    // never qualify; the private Cove Club only for administrators.
    const struct
    {
        // Each case pairs its criteria with the exact names in order. Uptown by area drops Bay
        // Bistro, while Springfield by city keeps all three; "bar" finds the same contacts as
        // "Bar" would. An empty city sets no limit.
        const char* keyword;
        const char* city;
        bool byArea;
        bool administrator;
        std::vector<const char*> names;
    } cases[] = {
        {"Bar", "", false, true, {"Bay Bistro", "Chef's Table and Bar", "Cove Club"}},
        {"Bar", "", false, false, {"Bay Bistro", "Chef's Table and Bar"}},
        {"bar", "Uptown", true, true, {"Chef's Table and Bar", "Cove Club"}},
        {"Bar", "Springfield", false, true, {"Bay Bistro", "Chef's Table and Bar", "Cove Club"}},
        {"Bar", "Harbor", false, true, {}},
        {"Coffee", "", false, true, {}},
        {"Steaks", "", false, true, {}},
    };
    for (const auto& c : cases) {
        // Set before both calls, since the right to see private contacts comes from this global
        // and not from the criteria.
        gAuthorized = c.administrator;
        const GuestListCriteria criteria{QString::fromUtf8(c.keyword), 0, QString::fromUtf8(c.city), c.byArea};
        const QList<GuestListRow> rows = GetGuestListData(criteria);
        QStringList names;
        for (const GuestListRow& row : rows)
            names << row.contactName;
        QStringList expected;
        for (const char* name : c.names)
            expected << QString::fromUtf8(name);
        EXPECT_EQ(names, expected) << c.keyword << c.city;
        // The count is a separate call, so it has to apply the same conditions as the list,
        // including the empty results.
        EXPECT_EQ(CountGuestListContacts(criteria.keyword, 0, criteria.city, c.byArea),
                  static_cast<qint32>(c.names.size()))
            << c.keyword << c.city;
        for (const GuestListRow& row : rows)
            EXPECT_EQ(row.guestListText, row.contactName == QLatin1String("Bay Bistro")
                                             ? QStringLiteral("Ask for the harbour table")
                                             : QString());
    }
}

TEST_P(GuestListTest, ApostrophesInTheKeywordAndCityAreOrdinaryText)
{
    // The keyword is one item of a longer list, so the search must find "O'Neil's" inside it, not
    // only as the whole text.
    ASSERT_TRUE(
        Sql::exec(db(), QStringLiteral("UPDATE Contact SET KeywordSet = ?, City = ? WHERE ContactName = ?"),
                  {QStringLiteral("O'Neil's, Bar"), QStringLiteral("Coeur d'Alene"), QStringLiteral("Bay Bistro")}));
    // An apostrophe ends a text literal in SQL; placed unescaped in the statement, either value
    // would break the query.
    const QList<GuestListRow> rows = GetGuestListData({QStringLiteral("O'Neil's"), 0, QStringLiteral("Coeur d'Alene")});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].contactName, QStringLiteral("Bay Bistro"));
    EXPECT_EQ(CountGuestListContacts(QStringLiteral("O'Neil's"), 0, QStringLiteral("Coeur d'Alene"), false), 1);
}

QUORVEL_DB_TEST_SUITE(GuestListTest);

} // namespace
