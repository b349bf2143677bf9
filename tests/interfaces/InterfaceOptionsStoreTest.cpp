/*
 * Saves interface options to a database and reads them back: the booking settings, the date format
 * and the keyword and contact lists. The cases save through the store's functions, then check the
 * getters and, where the stored row itself matters, look it up by key or by SQL. The failure cases
 * take one table away for the length of a block, expect a single message, and read again
 * afterwards to see that the old values stand.
 */
#include <interfaces/InterfaceKeywords.h>
#include <interfaces/InterfaceOptionsStore.h>

#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

#include "DbTest.h"
#include "MissingTable.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class InterfaceOptionsStoreTest : public DbTest
{
protected:
    // A query that yields no value gives -1, so a failed count can't pass for a count of 0.
    int rows(const QString& sql, const QVariantList& params = {})
    {
        const auto count = Sql::scalar(db(), sql, params);
        return count ? count->toInt() : -1;
    }
};

TEST(OpenTableIdTest, ReadsTypedIdsAsWholeNumbers)
{
    // The US locale makes the comma a group separator, which is why "1,234" must read as 1234.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case
    {
        const char* typed;
        std::optional<double> expected;
    };
    // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Blank input counts as 0,
    // while a lone sign or separator is no number at all.
    const Case cases[] = {
        {"", 0.0},           {"  ", 0.0},           {"1234", 1234.0},    {"1,234", 1234.0},
        {"12.5", 12.0},      {"13.5", 14.0},        {"12.6", 13.0},      {"-7", -7.0},
        {"-", std::nullopt}, {"12a", std::nullopt}, {".", std::nullopt}, {",", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseOpenTableId(QLatin1String(c.typed)), c.expected) << c.typed;
    // The default locale holds for the whole process, so later tests would otherwise parse by US
    // rules.
    QLocale::setDefault(QLocale::c());
}

TEST_P(InterfaceOptionsStoreTest, BookingSettingsComeBackAsSaved)
{
    // These are the values before any save: partner 29 and no hotel.
    const auto initial = GetOpenTableA();
    ASSERT_TRUE(initial);
    EXPECT_EQ(initial->partnerId, 29);
    EXPECT_EQ(initial->hotelId, 0);

    OpenTableSettings settings;
    settings.hotelId = 4711;
    settings.partnerId = 31;
    settings.areaId = 12;
    // The apostrophe would end the literal early if the name were pasted into the SQL text.
    settings.metroName = QStringLiteral("Martha's Vineyard");
    settings.category = QStringLiteral("Dinner");
    settings.lines = TextList({"Restaurant", "Party", "Time", "Conf #", "Notes", "Phone"});
    ASSERT_TRUE(SetOptions3(settings));

    const auto stored = GetOpenTableA();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->hotelId, 4711);
    EXPECT_EQ(stored->partnerId, 31);
    EXPECT_EQ(stored->areaId, 12);
    EXPECT_EQ(stored->metroName, settings.metroName);
    EXPECT_EQ(stored->category, settings.category);
    EXPECT_EQ(stored->lines, settings.lines);
    // Looks the number up by its key too, since a getter and setter that shared a wrong key would
    // still agree with each other.
    EXPECT_EQ(GetDoubleValue(QStringLiteral("OTPartnerID")), 31);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(InterfaceOptionsStoreTest, BookingSaveAddsMissingRowsAndEmptiesLines)
{
    // A database that lacks the rows still keeps what the desk saves.
    Sql::exec(db(), QStringLiteral("DELETE FROM GlobalString WHERE StringName LIKE 'OT%'"));
    OpenTableSettings settings;
    settings.metroName = QStringLiteral("Boston");
    settings.category = QStringLiteral("Restaurants");
    settings.lines = TextList({"Name", "", "", "", "", ""});
    ASSERT_TRUE(SetOptions3(settings));
    EXPECT_EQ(GetStringValue(QStringLiteral("MetroArea")), QStringLiteral("Boston"));
    EXPECT_EQ(GetStringValue(QStringLiteral("OTName")), QStringLiteral("Name"));
    // The sixth line was saved empty, yet its row has to be there.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT COUNT(*) FROM GlobalString WHERE StringName = ?"), {QStringLiteral("OTPhone")}), 1);

    // A later save over the rows updates them, and empty lines are stored empty.
    settings.lines = QStringList(6, QString());
    ASSERT_TRUE(SetOptions3(settings));
    EXPECT_EQ(GetOpenTableA()->lines, QStringList(6, QString()));
    // Still one row after two saves, so the second save didn't insert another.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT COUNT(*) FROM GlobalString WHERE StringName = ?"), {QStringLiteral("OTName")}), 1);
}

TEST_P(InterfaceOptionsStoreTest, FailedBookingSaveStoresNothing)
{
    OpenTableSettings settings;
    settings.hotelId = 5;
    settings.lines = QStringList(6, QStringLiteral("x"));
    {
        // The reads after the block need GlobalString again, so this object has to go out of scope
        // before them.
        MissingTable missing(db(), QStringLiteral("GlobalString"));
        prompt.allowUnexpected();
        EXPECT_FALSE(SetOptions3(settings));
    }
    EXPECT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().value(0).contains(QStringLiteral("SetOptions3")));
    // The hotel number 5 from the failed save must not show up.
    EXPECT_EQ(GetDoubleValue(QStringLiteral("OTHotelID")), 0);
}

TEST_P(InterfaceOptionsStoreTest, EveryDateFormatRoundTrips)
{
    for (int k = 0; k < PmsDateFormats().size(); ++k) {
        // The two flags change at different rates, so the first four formats already bring each
        // combination: both on, both off, salutation alone, scheduled alone.
        const PmsOptions saved{PmsDateFormats().at(k), k % 2 == 0, k % 3 == 0};
        ASSERT_TRUE(SetOptions4(saved));
        const PmsOptions read = LoadPmsOptions();
        EXPECT_EQ(read.dateFormat, saved.dateFormat);
        EXPECT_EQ(read.salutation, saved.salutation);
        EXPECT_EQ(read.scheduled, saved.scheduled);
        // The outside program reads the column.
        EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT PMSDateType FROM GlobalValues"))->toString(),
                  saved.dateFormat);
    }
}

TEST_P(InterfaceOptionsStoreTest, DateFormatSaveAddsAMissingRow)
{
    Sql::exec(db(), QStringLiteral("DELETE FROM GlobalString WHERE StringName = 'PMSDateType'"));
    // A missing row reads as an empty format and is no error.
    EXPECT_EQ(LoadPmsOptions().dateFormat, QString());
    ASSERT_TRUE(SetOptions4({QStringLiteral("DD.MM.YY"), true, false}));
    EXPECT_EQ(LoadPmsOptions().dateFormat, QStringLiteral("DD.MM.YY"));
}

TEST_P(InterfaceOptionsStoreTest, ContactInterfaceListsAreReplacedWhole)
{
    // Chosen twice, stored twice.
    ASSERT_TRUE(SaveDirazudidLists(true, TextList({"Spa", "Golf", "Spa"}), TextList({"Vendor"})));
    EXPECT_EQ(GetValueFromKey(QStringLiteral("Dirazudid"), QStringLiteral("False")), QStringLiteral("True"));
    // The lists come back sorted: Spa, Golf, Spa is read as Golf, Spa, Spa.
    EXPECT_EQ(GetVValues().keywords, TextList({"Golf", "Spa", "Spa"}));
    EXPECT_EQ(GetVValues().contactTypes, TextList({"Vendor"}));
    EXPECT_TRUE(VLKeywordExists(QStringLiteral("Golf")));
    EXPECT_TRUE(VLContactExists(QStringLiteral("Vendor")));
    EXPECT_FALSE(VLKeywordExists(QStringLiteral("Theatre")));

    // The empty second list is a value like any other and clears the stored Vendor.
    ASSERT_TRUE(SaveDirazudidLists(true, TextList({"Theatre"}), {}));
    EXPECT_EQ(GetVValues().keywords, TextList({"Theatre"}));
    EXPECT_TRUE(GetVValues().contactTypes.isEmpty());
    EXPECT_FALSE(VLKeywordExists(QStringLiteral("Golf")));

    // Switching the interface off empties both lists, whatever the grids still show.
    ASSERT_TRUE(SaveDirazudidLists(false, TextList({"Theatre"}), TextList({"Vendor"})));
    EXPECT_EQ(GetValueFromKey(QStringLiteral("Dirazudid"), QStringLiteral("False")), QStringLiteral("False"));
    EXPECT_TRUE(GetVValues().keywords.isEmpty());
    EXPECT_TRUE(GetVValues().contactTypes.isEmpty());
    EXPECT_FALSE(VLKeywordExists(QStringLiteral("Theatre")));
}

TEST_P(InterfaceOptionsStoreTest, FailedListSaveKeepsTheStoredLists)
{
    ASSERT_TRUE(SaveDirazudidLists(true, TextList({"Spa"}), TextList({"Vendor"})));
    {
        MissingTable missing(db(), QStringLiteral("QrSettings"));
        prompt.allowUnexpected();
        // Had this save gone through in part, Golf would have replaced Spa or the empty list would
        // have cleared Vendor; both old lists must survive together.
        EXPECT_FALSE(SaveDirazudidLists(true, TextList({"Golf"}), {}));
    }
    EXPECT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(GetVValues().keywords, TextList({"Spa"}));
    EXPECT_EQ(GetVValues().contactTypes, TextList({"Vendor"}));
}

QUORVEL_DB_TEST_SUITE(InterfaceOptionsStoreTest);

} // namespace
