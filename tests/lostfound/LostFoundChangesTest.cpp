/*
 * Checks that saving an item already on file stores its row and its change history together, who
 * may edit a locked item, and what remains when one program deletes an item that another is
 * saving. LostFoundChanges works out the changes between two form snapshots,
 * LFUpdateFoundItemWithHistory stores them with the item, and the cases read the history table
 * back by SQL. For the race, the starting test first puts one item per round on file; the started
 * programs find them by their text, and the saving one leaves a marker file for each save that
 * succeeded.
 */
#include "LostFoundFixture.h"
#include "ProgramRace.h"
#include "ScriptedPrompt.h"

#include <lostfound/LostFoundChanges.h>
#include <lostfound/LostFoundDeletion.h>
#include <platform/db/Db.h>

#include <QFile>

namespace {

class LostFoundChangesTest : public LostFoundFixture
{
protected:
    // Gives one "field|old|new|user" text per recorded change, in the order of their history ids.
    // It reads the history table alone, so it also works for an item whose own row is gone.
    QStringList history(qint32 id)
    {
        return rows(QStringLiteral("SELECT field, origVal, newVal, userID FROM LostAndFoundHistory WHERE lfID = ") +
                    QString::number(id) + QStringLiteral(" ORDER BY lfHistoryID"));
    }
    // Saves the item as the window does for an item already on file.
    bool save(ItemRecord& item, const FormSnapshot& snapshot, const FormSnapshot& current,
              StoreStatus* status = nullptr)
    {
        // The history comes from the two snapshots and the row from the item. Nothing here brings
        // them into line, so a case that wants both to show a change must set the item's field
        // itself.
        return LFUpdateFoundItemWithHistory(item, LostFoundChanges(snapshot, current), status);
    }
};

// The labels are more than keys: they are what the history stores as the field, as in "Tag
// Number|T-100|t-100".
FormSnapshot form(const QString& description, const QString& tag, const QString& finder)
{
    return {{QStringLiteral("Item Description"), description},
            {QStringLiteral("Tag Number"), tag},
            {QStringLiteral("Finder"), finder}};
}

TEST_P(LostFoundChangesTest, EachSaveRecordsOnlyWhatChangedSinceTheLastSnapshot)
{
    // A new item's insert records nothing; its first update against the snapshot taken after
    // that save records the change, and a second save only what changed since the first.
    ItemRecord item = foundItem(QStringLiteral("Ring"));
    // addFound() takes the item as const and cannot fill in its id, so the id is copied back here
    // for save() to know which row to update.
    item.itemId = addFound(item);
    item.itemStatus = kItemFound;
    EXPECT_TRUE(history(item.itemId).isEmpty());
    const QString user = QString::number(gConciergeID);

    const FormSnapshot afterInsert = form(QStringLiteral("Ring"), QStringLiteral("T-100"), QStringLiteral("Max"));
    // The two blanks at the end are deliberate: the change is expected in the history as "Gold
    // ring", without them. Tag and finder equal those of the earlier snapshot, so one row is
    // expected.
    const FormSnapshot first = form(QStringLiteral("Gold ring  "), QStringLiteral("T-100"), QStringLiteral("Max"));
    item.itemText = QStringLiteral("Gold ring");
    ASSERT_TRUE(save(item, afterInsert, first));
    EXPECT_EQ(history(item.itemId), QStringList{QStringLiteral("Item Description|Ring|Gold ring|") + user});

    // The description is the same as in the previous snapshot, blanks included, so it is not
    // recorded again. The tag differs in case alone, and that counts as a change.
    const FormSnapshot second = form(QStringLiteral("Gold ring  "), QStringLiteral("t-100"), QStringLiteral("Max"));
    ASSERT_TRUE(save(item, first, second));
    EXPECT_EQ(history(item.itemId), (QStringList{QStringLiteral("Item Description|Ring|Gold ring|") + user,
                                                 QStringLiteral("Tag Number|T-100|t-100|") + user}));

    // Nothing changed: nothing recorded, the row still rewritten.
    ASSERT_TRUE(save(item, second, second));
    EXPECT_EQ(history(item.itemId).size(), 2);
}

TEST_P(LostFoundChangesTest, AnItemGoneAtAnotherDeskStoresNoUpdateAndNoHistory)
{
    ItemRecord item = foundItem(QStringLiteral("Ring"));
    item.itemId = addFound(item);
    ASSERT_EQ(LFDeleteFoundItem(item.itemId), ItemDeleteResult::Deleted);

    StoreStatus status;
    // The snapshots differ, Ring against Watch, so there is a change that could be recorded. The
    // empty history below shows that it is not kept when the item's row cannot be updated.
    EXPECT_FALSE(save(item, form(QStringLiteral("Ring"), {}, {}), form(QStringLiteral("Watch"), {}, {}), &status));
    // Tells a missing item apart from other reasons for a failed save.
    EXPECT_TRUE(LostFoundItemGone(status));
    EXPECT_TRUE(history(item.itemId).isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT ItemID FROM LostAndFound")).isEmpty());
}

TEST(LostFoundLock, OnlyTheCreatorAdministratorsAndRightHoldersEditALockedItem)
{
    // One row of the rule: the option, who entered the item, who asks, the two privileges that
    // lift the lock, and whether the item should be locked.
    struct Case
    {
        const char* label;
        bool lockOption;
        QString enteredBy;
        QString user;
        bool administrator;
        bool right12;
        bool locked;
    };
    const QString ab = QStringLiteral("AB");
    // Two rows are easy to misread. The creator is stored as "AB" and asks as "ab", so initials
    // are compared without regard to case. When nobody is entered and the user has no initials
    // either, the two texts are equal, yet the item is locked: two blanks do not make a creator.
    for (const Case& c : {Case{"option off, stranger", false, ab, QStringLiteral("ZZ"), false, false, false},
                          Case{"option off, nobody entered", false, QString(), QString(), false, false, false},
                          Case{"stranger", true, ab, QStringLiteral("ZZ"), false, false, true},
                          Case{"creator", true, ab, QStringLiteral("ab"), false, false, false},
                          Case{"administrator", true, ab, QStringLiteral("ZZ"), true, false, false},
                          Case{"right 12", true, ab, QStringLiteral("ZZ"), false, true, false},
                          Case{"nobody entered, no initials", true, QString(), QString(), false, false, true},
                          Case{"nobody entered, right 12", true, QString(), QString(), false, true, false}}) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(LostFoundItemLocked(c.lockOption, c.enteredBy, c.user, c.administrator, c.right12), c.locked);
    }
}

// One program deletes found items while the other saves them, round after round.
const char* const kLostFoundChangesRaceDatabase = "QUORVEL_LF_RACE_DATABASE";
const char* const kLostFoundChangesRaceFolder = "QUORVEL_LF_RACE_FOLDER";
const char* const kLostFoundChangesRaceTag = "QUORVEL_LF_RACE_TAG";
// The starting test creates this many items and the programs look up the same number, so they have
// to share it.
constexpr int kRounds = 15;

// The text is how the started programs find an item, since its id is not passed to them. It
// differs per round, so the lookup finds that round's row, "Race 3" in round 3.
QString raceItem(int round)
{
    return QStringLiteral("Race ") + QString::number(round);
}

TEST(LostFoundRaceProgram, DeletesOrSavesEachRoundsItemWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kLostFoundChangesRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the delete and save race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString folder = qEnvironmentVariable(kLostFoundChangesRaceFolder);
    const QString tag = qEnvironmentVariable(kLostFoundChangesRaceTag);
    // The fixture's SetUp does not run for this plain TEST, so the id recorded as the user of a
    // change is set by hand.
    gConciergeID = 5;
    for (int round = 0; round < kRounds; ++round) {
        // The lookup has to come before the meeting: after it A may already have deleted the row,
        // and B would have no id to save under.
        const auto id = Sql::scalar(Db::main(), QStringLiteral("SELECT ItemID FROM LostAndFound WHERE ItemText = ?"),
                                    {raceItem(round)});
        ASSERT_TRUE(id);
        // One meeting per round is enough, as each round has an item of its own and nothing needs
        // resetting. From here the delete and the save run against each other.
        ASSERT_TRUE(MeetOtherProgram(folder, round, tag));
        if (tag == QLatin1String("A")) {
            // The delete must succeed whether it comes before or after the other program's save.
            EXPECT_EQ(LFDeleteFoundItem(id->toInt()), ItemDeleteResult::Deleted);
            continue;
        }
        // The record holds just an id, status and text, and the change from "a" to "b" is made up.
        // It gives a successful save exactly one history row, which the starting test counts.
        ItemRecord item;
        item.itemId = id->toInt();
        item.itemStatus = kItemFound;
        item.itemText = raceItem(round);
        StoreStatus status;
        // Opening the marker for writing creates it, for example "saved7" in round 7, and so tells
        // the starting test that this save went through. A failed save is accepted only if the
        // item was gone.
        if (LFUpdateFoundItemWithHistory(item, {{QStringLiteral("Finder"), QStringLiteral("a"), QStringLiteral("b")}},
                                         &status))
            QFile(folder + QStringLiteral("saved") + QString::number(round)).open(QIODevice::WriteOnly);
        else
            EXPECT_TRUE(LostFoundItemGone(status)) << status.error.text().toStdString();
    }
    Db::close(Db::kMain);
}

TEST_P(LostFoundChangesTest, ADeleteAtOneDeskAndASaveAtAnotherLeaveNoHistoryOfAFailedSave)
{
    // The ids are kept per round because the items are gone after the race and their history can
    // then be reached by id alone.
    QList<qint32> ids;
    for (int round = 0; round < kRounds; ++round)
        ids << addFound(foundItem(raceItem(round)));
    const QString folder = TestScratchFolder(QStringLiteral("lostfound-race"));
    RunTwoRacePrograms(QStringLiteral("LostFoundRaceProgram.*"), kLostFoundChangesRaceDatabase, gConnectString,
                       kLostFoundChangesRaceFolder, folder, kLostFoundChangesRaceTag);
    EXPECT_TRUE(rows(QStringLiteral("SELECT ItemID FROM LostAndFound")).isEmpty());
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const bool saved = QFile::exists(folder + QStringLiteral("saved") + QString::number(round));
        // Both orders are fine: saved before the delete gives a marker and one row, deleted first
        // gives neither. A row without a marker would be history of a save that failed.
        EXPECT_EQ(history(ids[round]).size(), saved ? 1 : 0);
    }
}

} // namespace

QUORVEL_DB_TEST_SUITE(LostFoundChangesTest);
