#include <interfaces/RestaurantImport.h>

#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include "DbTest.h"
#include "MissingTable.h"
#include "ProgramRace.h"
#include "QueryRows.h"

#include <gtest/gtest.h>

namespace {

RestaurantRow sampleRow(qint32 listId)
{
    RestaurantRow row;
    row.metroArea = QStringLiteral("Boston");
    row.restaurant = QStringLiteral("Le Petit Bistro");
    row.phone = QStringLiteral("6175551234");
    row.address = QStringLiteral("1 Main St");
    row.city = QStringLiteral("Boston");
    row.state = QStringLiteral("MA");
    row.postalCode = QStringLiteral("02108");
    row.cuisine = QStringLiteral("French");
    row.neighborhood = QStringLiteral("Back Bay");
    row.price = QStringLiteral("$$");
    row.otListId = listId;
    row.otId = 500 + listId;
    return row;
}

class RestaurantImportTest : public DbTest
{
protected:
    QStringList contactRows(const QString& columns)
    {
        return QueryRows(db(),
                         QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Contact ORDER BY ContactID"));
    }
};

TEST_P(RestaurantImportTest, AddWritesTheNewContactAndMarksTheRestaurant)
{
    ASSERT_EQ(AddRestaurant(sampleRow(1), QStringLiteral("Dinner"), QStringLiteral("https://book.example")),
              ImportResult::Done);
    EXPECT_EQ(
        contactRows(QStringLiteral("ContactName, NickName, Address, CrossStreets, City, State, Country, "
                                   "PostalCode, Affiliation, OTRestaurantID, Ranking, KeywordSet, CommissionType, "
                                   "OTCuisine, OTNeighborhood, OTPrice, OTHost")),
        QStringList{QStringLiteral("Le Petit Bistro|(617) 555-1234|1 Main St||Boston|MA|USA|02108|Dinner|501|3|"
                                   "Restaurant, French|0|French|Back Bay|$$|https://book.example")});
    EXPECT_EQ(ImportedListIds(), QList<qint32>{1});

    // The same restaurant again (another desk was first): refused, nothing more written, no box.
    EXPECT_EQ(AddRestaurant(sampleRow(1), QStringLiteral("Dinner"), QString()), ImportResult::AlreadyImported);
    EXPECT_EQ(contactRows(QStringLiteral("ContactID")).size(), 1);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(RestaurantImportTest, LinkWritesOnlyTheListColumns)
{
    Sql::exec(db(),
              QStringLiteral("INSERT INTO Contact (ContactName, NickName, KeywordSet, Affiliation, Address, City) "
                             "VALUES ('Bistro', 'Chef Jo', 'Fine', 'Lunch', 'old', 'old')"));
    const qint32 contactId = Sql::scalar(db(), QStringLiteral("SELECT MAX(ContactID) FROM Contact"))->toInt();
    ASSERT_EQ(LinkRestaurant(sampleRow(2), contactId), ImportResult::Done);
    EXPECT_EQ(
        contactRows(QStringLiteral("ContactName, NickName, KeywordSet, Affiliation, Address, City, State, "
                                   "PostalCode, OTCuisine, OTNeighborhood, OTPrice, OTRestaurantID")),
        QStringList{QStringLiteral("Bistro|Chef Jo|Fine|Lunch|1 Main St|Boston|MA|02108|French|Back Bay|$$|502")});
    EXPECT_EQ(ImportedListIds(), QList<qint32>{2});
}

TEST_P(RestaurantImportTest, AFailedWriteMarksNothing)
{
    prompt.allowUnexpected();
    // A contact that is gone, and a contact table that cannot be written.
    EXPECT_EQ(LinkRestaurant(sampleRow(3), 999), ImportResult::Failed);
    {
        MissingTable missing(db(), QStringLiteral("Contact"));
        EXPECT_EQ(AddRestaurant(sampleRow(3), QStringLiteral("Dinner"), QString()), ImportResult::Failed);
    }
    EXPECT_EQ(prompt.texts().size(), 2);
    EXPECT_TRUE(ImportedListIds().isEmpty());
    EXPECT_EQ(AddRestaurant(sampleRow(3), QStringLiteral("Dinner"), QString()), ImportResult::Done);
}

// Two desks importing the same restaurants at once.
const char* const kRestaurantImportRaceDatabase = "QUORVEL_IMPORT_RACE_DATABASE";
const char* const kRestaurantImportRaceFolder = "QUORVEL_IMPORT_RACE_FOLDER";
const char* const kRestaurantImportRaceTag = "QUORVEL_IMPORT_RACE_TAG";
constexpr int kRestaurantImportRaceRounds = 6;

TEST(RestaurantImportRaceProgram, ImportsEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kRestaurantImportRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the import race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    for (int round = 0; round < kRestaurantImportRaceRounds; ++round) {
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kRestaurantImportRaceFolder), round,
                                     qEnvironmentVariable(kRestaurantImportRaceTag)));
        const ImportResult result = AddRestaurant(sampleRow(10 + round), QStringLiteral("Dinner"), QString());
        EXPECT_TRUE(result == ImportResult::Done || result == ImportResult::AlreadyImported);
    }
}

TEST_P(RestaurantImportTest, TwoDesksImportingAtOnceMakeOneContactEach)
{
    const QString folder = TestScratchFolder(QStringLiteral("import-race"));
    RunTwoRacePrograms(QStringLiteral("RestaurantImportRaceProgram.*"), kRestaurantImportRaceDatabase, gConnectString,
                       kRestaurantImportRaceFolder, folder, kRestaurantImportRaceTag);
    EXPECT_EQ(contactRows(QStringLiteral("OTRestaurantID")).size(), kRestaurantImportRaceRounds);
    EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT COUNT(DISTINCT OTRestaurantID) FROM Contact")),
              QStringList{QString::number(kRestaurantImportRaceRounds)});
    EXPECT_EQ(ImportedListIds().size(), kRestaurantImportRaceRounds);
}

QUORVEL_DB_TEST_SUITE(RestaurantImportTest);

} // namespace
