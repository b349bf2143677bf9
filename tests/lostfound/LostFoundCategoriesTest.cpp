/*
 * Checks the five user-defined category slots of lost and found items, the captions inside a
 * category, and what deleting a caption does to the items that use it. The TEST_P cases call the
 * store functions on the fixture's database and compare both their results and the rows read back
 * by SQL. The plain TEST near the end does its work in programs started by
 * TwoDesksCreatingCategoriesAtOnceTakeTwoSlots; without a database named in its environment it
 * skips itself. The two programs share that database and a folder in which they wait for each
 * other between steps.
 */
#include "LostFoundFixture.h"
#include "ProgramRace.h"

#include <lostfound/LostFoundCategories.h>
#include <platform/db/Db.h>

namespace {

class LostFoundCategoriesTest : public LostFoundFixture
{
};

// Gives "1:name" or "0:name" per slot. The digit says just whether the slot holds an id above
// zero, so expectations need not know which ids the database handed out. Names are read by the
// index of the ids, so that list must be at least as long.
QStringList slotNames(const UdCategorySlots& slots)
{
    QStringList names;
    for (size_t i = 0; i < slots.ids.size(); ++i)
        names << QString::number(slots.ids[i] > 0 ? 1 : 0) + QLatin1Char(':') + slots.names[i];
    return names;
}

TEST_P(LostFoundCategoriesTest, CategoriesTakeTheSlotsInOrderUntilFiveAreUsed)
{
    // The blanks around " Colour " are deliberate: the slot is expected back as "Colour" below, so
    // creating trims the name.
    for (const char* name : {" Colour ", "Brand", "Size", "Material", "Fabric"})
        EXPECT_GT(CreateLostAndFoundUdCategory(QLatin1String(name)), 0) << name;
    StoreStatus status;
    // With all five slots taken the result is 0 instead of an id, and the status names the
    // procedure that refused. The count that follows shows that the refused category left no row
    // behind.
    EXPECT_EQ(CreateLostAndFoundUdCategory(QStringLiteral("Sixth"), &status), 0);
    EXPECT_EQ(status.procedure, QStringLiteral("CreateLostAndFoundUdCategory"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM UserDefinedEnumCategories")), TextList({"5"}));
    EXPECT_EQ(slotNames(GetLostAndFoundUserDefinedCats()),
              TextList({"1:Colour", "1:Brand", "1:Size", "1:Material", "1:Fabric"}));
    // A name longer than its column is refused before anything is stored.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE LostAndFoundUdCats SET Slot5 = 0")));
    // Slot5 had to be freed first: with five slots in use this call would return 0 for want of a
    // slot, and the length would go untested. The count is still five because clearing a slot does
    // not remove the category row it pointed to.
    EXPECT_EQ(CreateLostAndFoundUdCategory(QString(101, QLatin1Char('n')), &status), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM UserDefinedEnumCategories")), TextList({"5"}));
}

TEST_P(LostFoundCategoriesTest, ASlotWhoseCategoryIsGoneReadsAsAnEmptyName)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE LostAndFoundUdCats SET Slot2 = 4711, Slot3 = NULL")));
    StoreStatus status;
    // The two broken slots read differently. Slot 2 keeps its id 4711, which no category has, and
    // gives "1:" with an empty name; the NULL in slot 3 reads as 0, like a slot never used.
    // Neither counts as an error.
    EXPECT_EQ(slotNames(GetLostAndFoundUserDefinedCats(&status)), TextList({"0:", "1:", "0:", "0:", "0:"}));
    EXPECT_TRUE(status.ok());
}

TEST_P(LostFoundCategoriesTest, ItemsAreListedInCreationOrderAndRenamesKeepBlanks)
{
    const qint32 colour = CreateLostAndFoundUdCategory(QStringLiteral("Colour"));
    const qint32 other = CreateLostAndFoundUdCategory(QStringLiteral("Brand"));
    // The captions are not in alphabetical order, so Red first and Amber third can be right only
    // if the list follows creation. " Red " comes back trimmed, and "Acme" in the other category
    // must not be counted.
    for (const char* caption : {" Red ", "Blue", "Amber"})
        ASSERT_TRUE(CreateLostAndFoundUdCategoryItem(colour, QLatin1String(caption)));
    ASSERT_TRUE(CreateLostAndFoundUdCategoryItem(other, QStringLiteral("Acme")));
    QList<UdCategoryItem> items = GetUserDefinedCategoryItems(colour);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].caption, QStringLiteral("Red"));
    EXPECT_EQ(items[2].caption, QStringLiteral("Amber"));
    // Unlike creating, renaming stores the text as given: " Navy " and " Color " keep their
    // blanks.
    ASSERT_TRUE(RenameLostAndFoundUdCategoryItem(items[1].enumID, QStringLiteral(" Navy ")));
    ASSERT_TRUE(RenameLostAndFoundUdCategory(colour, QStringLiteral(" Color ")));
    EXPECT_EQ(GetUserDefinedCategoryItems(colour)[1].caption, QStringLiteral(" Navy "));
    EXPECT_EQ(GetLostAndFoundUserDefinedCats().names[0], QStringLiteral(" Color "));
    StoreStatus status;
    // Too long a caption is refused on both paths, here with 101 characters for a rename and 151
    // for a new item. The count of three shows that the refused new one was not added.
    EXPECT_FALSE(RenameLostAndFoundUdCategoryItem(items[1].enumID, QString(101, QLatin1Char('n')), &status));
    EXPECT_FALSE(CreateLostAndFoundUdCategoryItem(colour, QString(151, QLatin1Char('n')), &status));
    EXPECT_EQ(GetUserDefinedCategoryItems(colour).size(), 3);
    EXPECT_TRUE(GetUserDefinedCategoryItems(4711).isEmpty());
}

TEST_P(LostFoundCategoriesTest, DeletingACategoryItemTakesItOffTheItemsUsingIt)
{
    const qint32 colour = CreateLostAndFoundUdCategory(QStringLiteral("Colour"));
    ASSERT_TRUE(CreateLostAndFoundUdCategoryItem(colour, QStringLiteral("Red")));
    ASSERT_TRUE(CreateLostAndFoundUdCategoryItem(colour, QStringLiteral("Blue")));
    const QList<UdCategoryItem> items = GetUserDefinedCategoryItems(colour);
    const qint32 red = items[0].enumID;
    const qint32 blue = items[1].enumID;
    ItemRecord item = foundItem(QStringLiteral("Scarf"));
    // Red stands in the first and third column and blue in the fourth, so the deletion has to
    // clear every column that holds red, not just the first it meets. The hat uses blue alone and
    // must come through unchanged.
    item.udCategory = {red, 0, red, blue, 0};
    const qint32 scarf = addFound(item);
    item.udCategory = {blue, 0, 0, 0, 0};
    const qint32 hat = addFound(item);
    ASSERT_TRUE(DeleteLostAndFoundUdCategoryItem(red));
    EXPECT_EQ(GetUserDefinedCategoryItems(colour).size(), 1);
    // The scarf goes from red, red, blue to 0, 0, blue in the three columns read here; the hat
    // still reads blue, 0, 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemID, UdCategory1, UdCategory3, UdCategory4 FROM LostAndFound "
                                  "ORDER BY ItemID")),
              QStringList({QString::number(scarf) + QStringLiteral("|0|0|") + QString::number(blue),
                           QString::number(hat) + QLatin1Char('|') + QString::number(blue) + QStringLiteral("|0|0")}));
}

// The starting test passes these variable names to the programs it starts, and the race program
// reads its settings under the same names, so both sides must use these constants.
const char* const kRaceDatabase = "QUORVEL_LFCATS_RACE_DATABASE";
const char* const kRaceFolder = "QUORVEL_LFCATS_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_LFCATS_RACE_TAG";
// Shared by the race program and the test that starts it, which expects 2 * 15 = 30 categories at
// the end.
constexpr int kRaceRounds = 15;

// Each round both programs create a category at the same moment; program A then checks that the
// two took two slots and frees them for the next round.
TEST(LostFoundCategoriesRaceProgram, CreatesACategoryEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the category race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kRaceTag);
    const QString folder = qEnvironmentVariable(kRaceFolder);
    for (int round = 0; round < kRaceRounds; ++round) {
        // Each round uses three meeting numbers of its own: 0, 1, 2 in round 0, then 3, 4, 5 in
        // round 1. This first meeting brings both programs to the creation together.
        ASSERT_TRUE(MeetOtherProgram(folder, 3 * round, tag));
        StoreStatus status;
        const qint32 id = CreateLostAndFoundUdCategory(tag + QString::number(round), &status);
        EXPECT_GT(id, 0) << status.error.text().toStdString();
        // Program A may read the slots only once B has finished creating as well, hence the second
        // meeting.
        ASSERT_TRUE(MeetOtherProgram(folder, 3 * round + 1, tag));
        if (tag == QLatin1String("A")) {
            const UdCategorySlots slots = GetLostAndFoundUserDefinedCats();
            // Either program may get the first slot, so the two names are sorted before they are
            // compared, for example to A0, B0.
            QStringList taken{slots.names[0], slots.names[1]};
            taken.sort();
            EXPECT_EQ(taken, QStringList({QStringLiteral("A") + QString::number(round),
                                          QStringLiteral("B") + QString::number(round)}));
            EXPECT_EQ(slots.ids[2], 0);
            // Two slots are used per round, so without this the five would run out in the third
            // round. The category rows themselves stay, and the starting test counts them.
            ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("UPDATE LostAndFoundUdCats SET Slot1 = 0, Slot2 = 0")));
        }
        // B has nothing to do between the second and third meeting; it waits here while A checks
        // and clears the slots.
        ASSERT_TRUE(MeetOtherProgram(folder, 3 * round + 2, tag));
    }
    Db::close(Db::kMain);
}

TEST_P(LostFoundCategoriesTest, TwoDesksCreatingCategoriesAtOnceTakeTwoSlots)
{
    const QString folder = TestScratchFolder(QStringLiteral("lfcats-race"));
    // Both programs get this test's own connect string, so the count below sees the rows they
    // created.
    RunTwoRacePrograms(QStringLiteral("LostFoundCategoriesRaceProgram.*"), kRaceDatabase, gConnectString, kRaceFolder,
                       folder, kRaceTag);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM UserDefinedEnumCategories")),
              QStringList{QString::number(2 * kRaceRounds)});
}

} // namespace

QUORVEL_DB_TEST_SUITE(LostFoundCategoriesTest);
