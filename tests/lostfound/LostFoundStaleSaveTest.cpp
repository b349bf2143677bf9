/*
 * Checks that a save or delete based on an old reading of an item leaves a newer change in place
 * and reports why it failed. The first test plays both desks in turn, with one table entry for
 * each kind of clash. The second starts two further programs on the same database, which meet
 * before each round through a shared folder and leave empty files there as marks. When both have
 * ended, it compares the rows and the history with those marks.
 */
#include "LostFoundFixture.h"
#include "ProgramRace.h"
#include "ScriptedPrompt.h"

#include <lostfound/LostFoundChanges.h>
#include <lostfound/LostFoundDeletion.h>
#include <lostfound/LostFoundPurge.h>
#include <lostfound/LostFoundReaders.h>
#include <lostfound/LostFoundReturn.h>
#include <platform/db/Db.h>

#include <QDir>
#include <QFile>

#include <functional>

// A window read an item; another desk then changed its status (a mass disposal, a return, a
// purge). Whatever this desk then saves or deletes, the other desk's change stands.

namespace {

class LostFoundStaleSaveTest : public LostFoundFixture
{
protected:
    void SetUp() override
    {
        LostFoundFixture::SetUp();
        gWorkAreaPath = TestScratchFolder(QStringLiteral("lostfound_stale_work")) + QLatin1Char('/');
    }
    void TearDown() override
    {
        gWorkAreaPath.clear();
        LostFoundFixture::TearDown();
    }
    // The item as its window read it.
    static ItemRecord asRead(qint32 id)
    {
        // If the item cannot be read, the failure is recorded and an empty record returned, so the
        // caller does not reach through an empty result.
        const auto view = LFGetTheFoundItem(id);
        EXPECT_TRUE(view);
        return view ? view->record : ItemRecord();
    }
    // The columns of one row, joined by "|". Once the item has been purged there is no row and the
    // result is an empty string, which is what the last case expects.
    QString cells(qint32 id, const QString& columns)
    {
        return rows(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM LostAndFound WHERE ItemID = ") +
                    QString::number(id))
            .value(0);
    }
    // The lost item returned at another desk together with a found one.
    qint32 returnedLost()
    {
        // Returns the lost item's id. In the request the lost item comes first and the found one
        // second. Afterwards the lost row has status D, the finder of the found item and the last
        // name "Returned".
        const qint32 lost = addLost(lostItem(QStringLiteral("Watch")));
        ItemReturn r;
        r.request = MatchRequest{lost, addFound(foundItem(QStringLiteral("Watch")))};
        r.returnMethod = QStringLiteral("Courier");
        r.lastName = QStringLiteral("Returned");
        EXPECT_EQ(LFMatchItem(r), ItemReturnResult::Returned);
        return lost;
    }
};

TEST_P(LostFoundStaleSaveTest, WhatAnotherDeskChangedMeanwhileStandsAndTheStaleStepSaysSo)
{
    // The expected strings below list their values in this order, so a change here must be made in
    // each of them.
    const QString columns = QStringLiteral("ItemStatus, DisposedDate, FinderName, LastName");
    struct Case
    {
        const char* label;
        // Reads the item, lets the other desk change it; the item's id and what this desk read.
        std::function<ItemRecord()> readThenChangedElsewhere;
        // What this desk then does with what it read.
        std::function<bool(ItemRecord, StoreStatus*)> stale;
        bool gone; // the item left the file (otherwise it is there in its new status)
        QString kept;
    };
    // The item is read before the disposal, so the record still carries the old status. Exactly
    // one disposal can be expected because the table is emptied before each case.
    const auto massDisposed = [this] {
        const ItemRecord read = asRead(addFound(foundItem(QStringLiteral("Scarf"))));
        EXPECT_EQ(LFDisposeItems(QStringLiteral("2031/03/02")), 1);
        return read;
    };
    // If this save went through, the row would show "Stale desk" as finder and a history line
    // would exist; the test looks for both.
    const auto saveFound = [](ItemRecord item, StoreStatus* status) {
        item.finderName = QStringLiteral("Stale desk");
        return LFUpdateFoundItemWithHistory(
            item, {{QStringLiteral("Finder"), QStringLiteral("Max Finder"), QStringLiteral("Stale desk")}}, status);
    };
    // The disposed date is not the date handed to LFDisposeItems: that one, 2031/03/02, ends up in
    // the last name as "As of: 2031/03/02".
    const QString disposedAt = QStringLiteral("D|2031/03/04|Max Finder|As of: 2031/03/02");
    const Case cases[] = {
        Case{"found item saved after a mass disposal", massDisposed, saveFound, false, disposedAt},
        Case{"found item deleted after a mass disposal", massDisposed,
             [](const ItemRecord& item, StoreStatus* status) {
                 // Passes on the status this desk had read. The row now has status D, so the two
                 // differ and the item is kept.
                 return LFDeleteFoundItem(item.itemId, status, item.itemStatus) == ItemDeleteResult::Deleted;
             },
             false, disposedAt},
        Case{"found item saved after another desk disposed of it",
             [this] {
                 const ItemRecord read = asRead(addFound(foundItem(QStringLiteral("Cap"))));
                 // A copy, so that the other desk's change does not leak into the record this desk
                 // goes on to save.
                 ItemRecord other = read;
                 other.disposedDate = QStringLiteral("2031/03/03");
                 EXPECT_TRUE(LFUpdateFoundItem(other));
                 return read;
             },
             saveFound, false, QStringLiteral("D|2031/03/03|Max Finder|")},
        Case{"lost item saved after its return",
             [this] {
                 // The return is already done when the id is known, so the earlier reading is
                 // built by hand: a fresh lost record that is given the id.
                 ItemRecord read = lostItem(QStringLiteral("Watch"));
                 read.itemId = returnedLost();
                 return read;
             },
             [](ItemRecord item, StoreStatus* status) {
                 item.lastName = QStringLiteral("Stale desk");
                 return LFUpdateLostItem(item, status);
             },
             false, QStringLiteral("D||Max Finder|Returned")},
        Case{"lost item deleted after its return",
             [this] {
                 ItemRecord read;
                 read.itemId = returnedLost();
                 return read;
             },
             [](const ItemRecord& item, StoreStatus* status) {
                 return LFDeleteLostItem(item.itemId, status) == ItemDeleteResult::Deleted;
             },
             false, QStringLiteral("D||Max Finder|Returned")},
        Case{"return note on a disposed item purged meanwhile",
             [this] {
                 ItemRecord read;
                 read.itemId = returnedLost();
                 // The purge reports one item, although the return began with a lost and a found
                 // one.
                 EXPECT_EQ(LFDeleteDisposedItems(QStringLiteral("2031/03/05")), 1);
                 return read;
             },
             [](const ItemRecord& item, StoreStatus* status) {
                 return LFAddReturnNote(item.itemId, QStringLiteral("Ann Bell"), QStringLiteral("Called"), status)
                     .has_value();
             },
             true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Leftover items would spoil the counts of 1 that the steps expect. LostAndFoundHistory
        // needs no clearing, since every case demands that it is empty at the end.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM LostAndFound")));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM EvConText")));
        const ItemRecord read = c.readThenChangedElsewhere();
        StoreStatus status;
        EXPECT_FALSE(c.stale(read, &status));
        // Exactly one of the two reasons must be given: changed when the row is still there, gone
        // when it is not.
        EXPECT_EQ(LostFoundItemChanged(status), !c.gone) << status.error.text().toStdString();
        EXPECT_EQ(LostFoundItemGone(status), c.gone);
        EXPECT_EQ(cells(read.itemId, columns), c.kept);
        // A refused step must leave no trace either, so a history line or a note written before
        // the refusal would fail here.
        EXPECT_TRUE(rows(QStringLiteral("SELECT lfID FROM LostAndFoundHistory")).isEmpty());
        EXPECT_TRUE(rows(QStringLiteral("SELECT EvConKey FROM EvConText")).isEmpty());
    }
}

// One program disposes of the old found items round by round while the other saves each round's
// item from the window it opened before: in odd rounds only after the disposal, in even rounds at
// the same moment.
const char* const kLostFoundStaleSaveRaceDatabase = "QUORVEL_LF_STALE_DATABASE";
const char* const kLostFoundStaleSaveRaceFolder = "QUORVEL_LF_STALE_FOLDER";
const char* const kLostFoundStaleSaveRaceTag = "QUORVEL_LF_STALE_TAG";
// The round number is turned into a day of January, up to the round plus 2 for the cut-off. With
// 12 rounds the last cut-off is 2031/01/13; more than 30 rounds would run past the end of the
// month.
constexpr int kLostFoundStaleSaveRounds = 12;

// The test that adds the items and the programs that look them up share this text, as the programs
// are not told the ids.
QString staleRaceItem(int round)
{
    return QStringLiteral("Stale ") + QString::number(round);
}

// Padded to two digits, so day 2 gives "2031/01/02". The day is not checked and must lie between 1
// and 31.
QString foundOn(int day)
{
    return QStringLiteral("2031/01/") + QString::number(day).rightJustified(2, QLatin1Char('0'));
}

// In an ordinary run the database variable is unset and this test is skipped. Started by the race
// test, it becomes one of two programs: tag A disposes, the other saves.
TEST(LostFoundStaleSaveProgram, DisposesOrSavesEachRoundsItemWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kLostFoundStaleSaveRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the mass disposal and stale save race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString folder = qEnvironmentVariable(kLostFoundStaleSaveRaceFolder);
    const QString tag = qEnvironmentVariable(kLostFoundStaleSaveRaceTag);
    // Both programs use the same fixed day, which is why the disposed date can be compared with
    // 2031/03/04.
    Clock::setNow([] { return QDateTime(QDate(2031, 3, 4), QTime(9, 5)); });
    gConciergeID = 5;
    // Each program gets a work folder of its own, named after its tag.
    gWorkAreaPath = folder + tag + QLatin1Char('/');
    QDir().mkpath(gWorkAreaPath);
    for (int round = 0; round < kLostFoundStaleSaveRounds; ++round) {
        const auto id = Sql::scalar(Db::main(), QStringLiteral("SELECT ItemID FROM LostAndFound WHERE ItemText = ?"),
                                    {staleRaceItem(round)});
        ASSERT_TRUE(id);
        // Read before the two programs meet, so the record is from before this round's disposal.
        const auto opened = LFGetTheFoundItem(id->toInt());
        ASSERT_TRUE(opened);
        const QString disposed = folder + QStringLiteral("disposed") + QString::number(round);
        ASSERT_TRUE(MeetOtherProgram(folder, round, tag));
        if (tag == QLatin1String("A")) {
            StoreStatus status;
            // The cut-off is one day after the date of this round's item: in round 0 that is
            // 2031/01/02 for an item of 2031/01/01. The next item is dated on the cut-off itself
            // and has to stay, or the last round would find nothing left to dispose of.
            EXPECT_GE(LFDisposeItems(foundOn(round + 2), &status), 1) << status.error.text().toStdString();
            // Created once the disposal has returned, so in odd rounds the saving program cannot
            // start too early.
            QFile(disposed).open(QIODevice::WriteOnly);
            continue;
        }
        const bool afterDisposal = round % 2 == 1;
        if (afterDisposal)
            ASSERT_TRUE(WaitForMark(disposed));
        ItemRecord item = opened->record;
        item.finderName = QStringLiteral("Desk B ") + QString::number(round);
        StoreStatus status;
        // The mark tells the race test that this save went in. If it did not, the one accepted
        // reason is that the item had changed.
        if (LFUpdateFoundItemWithHistory(item, {{QStringLiteral("Finder"), opened->record.finderName, item.finderName}},
                                         &status))
            QFile(folder + QStringLiteral("saved") + QString::number(round)).open(QIODevice::WriteOnly);
        else
            EXPECT_TRUE(LostFoundItemChanged(status)) << status.error.text().toStdString();
        // In even rounds the disposal may still be under way at this point, so the row is checked
        // here in odd rounds only; the race test checks every row at the end.
        if (afterDisposal)
            EXPECT_EQ(QueryRows(Db::main(), QStringLiteral("SELECT ItemStatus, DisposedDate FROM LostAndFound WHERE "
                                                           "ItemID = ") +
                                                id->toString()),
                      QStringList{QStringLiteral("D|2031/03/04")})
                << "round " << round;
    }
    Clock::setNow(nullptr);
    Db::close(Db::kMain);
}

TEST_P(LostFoundStaleSaveTest, AMassDisposalAtOneDeskStandsWhenAnotherSavesTheItemsItHadOpen)
{
    QList<qint32> ids;
    // The ids are kept in round order, so ids[round] is the item of that round. The dates rise by
    // one day, which lets each cut-off reach one further item.
    for (int round = 0; round < kLostFoundStaleSaveRounds; ++round) {
        ItemRecord item = foundItem(staleRaceItem(round));
        item.foundDate = foundOn(round + 1);
        ids << addFound(item);
    }
    const QString folder = TestScratchFolder(QStringLiteral("lostfound-stale-race"));
    // The filter selects the program test above. Database, folder and tag reach it through the
    // environment variables named here.
    RunTwoRacePrograms(QStringLiteral("LostFoundStaleSaveProgram.*"), kLostFoundStaleSaveRaceDatabase, gConnectString,
                       kLostFoundStaleSaveRaceFolder, folder, kLostFoundStaleSaveRaceTag);
    for (int round = 0; round < kLostFoundStaleSaveRounds; ++round) {
        SCOPED_TRACE(round);
        const bool saved = QFile::exists(folder + QStringLiteral("saved") + QString::number(round));
        // In odd rounds the save starts after the disposal has finished, so it must have been
        // refused. In even rounds either outcome is allowed, and the mark decides what is expected
        // below.
        if (round % 2 == 1)
            EXPECT_FALSE(saved);
        // A save that went in first is disposed of with its change; a later one changed nothing.
        EXPECT_EQ(cells(ids[round], QStringLiteral("ItemStatus, DisposedDate, FinderName")),
                  QStringLiteral("D|2031/03/04|") +
                      (saved ? QStringLiteral("Desk B ") + QString::number(round) : QStringLiteral("Max Finder")));
        // The history line belongs to the save: one when the save went in, none when it was
        // refused.
        EXPECT_EQ(
            rows(QStringLiteral("SELECT lfID FROM LostAndFoundHistory WHERE lfID = ") + QString::number(ids[round]))
                .size(),
            saved ? 1 : 0);
    }
}

} // namespace

QUORVEL_DB_TEST_SUITE(LostFoundStaleSaveTest);
