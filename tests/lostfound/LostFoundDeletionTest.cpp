/*
 * Checks what disappears and what stays when a lost or found item is deleted: its row and its
 * photograph go, while other files and the change history remain. The delete functions answer
 * Deleted, Changed or Gone, and the status carries the matching error. Each case stores items
 * through the fixture, deletes them, and then looks at the table and at the files on disk.
 */
#include "LostFoundFixture.h"

#include <lostfound/LostFoundChanges.h>
#include <lostfound/LostFoundDeletion.h>
#include <lostfound/LostFoundHistory.h>
#include <lostfound/PhotoFolder.h>

#include <QDir>
#include <QFile>

namespace {

class LostFoundDeletionTest : public LostFoundFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first: it sets gNetworkPath, the folder under which the
        // photographs are kept.
        LostFoundFixture::SetUp();
        QDir().mkpath(PhotoFolder());
    }
    // ASSERT_TRUE leaves this function only. If the file cannot be opened the test is marked as
    // failed, but the caller goes on.
    static void touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // The result is 0 or 1 for one id, so the sum over several items tells how many are still on
    // file.
    int itemCount(qint32 id)
    {
        return rows(QStringLiteral("SELECT ItemID FROM LostAndFound WHERE ItemID = ") + QString::number(id)).size();
    }
};

TEST_P(LostFoundDeletionTest, FoundItemGoesWithItsPhotographOnly)
{
    // "photo" is the name stored with the item and "fileThere" whether such a file is created
    // first; the last case stores a name without a file.
    struct Case
    {
        const char* label;
        QString photo;
        bool fileThere;
    };
    for (const Case& c : {Case{"no photograph", QString(), false}, Case{"blanks only", QStringLiteral("   "), false},
                          Case{"with its file", QStringLiteral("ring.jpg"), true},
                          Case{"file removed by hand", QStringLiteral("gone.jpg"), false}}) {
        SCOPED_TRACE(c.label);
        // Written anew for every case and named by no item, this file must survive each deletion,
        // also when the stored name is empty or blank.
        touch(PhotoFolder() + QStringLiteral("other.jpg"));
        if (c.fileThere)
            touch(PhotoFolder() + c.photo);
        ItemRecord item = foundItem(QStringLiteral("Ring"));
        item.photographName = c.photo;
        const qint32 id = addFound(item);
        // A history row has to exist before the deletion, or the last check of the loop would have
        // nothing to find.
        ASSERT_TRUE(CreateChangeInLFHistory(id, gConciergeID, QStringLiteral("Tag Number"), QStringLiteral("1"),
                                            QStringLiteral("2")));

        StoreStatus status;
        // A photograph that is already missing does not spoil the deletion: "gone.jpg" also gives
        // Deleted with a clean status.
        EXPECT_EQ(LFDeleteFoundItem(id, &status), ItemDeleteResult::Deleted);
        EXPECT_TRUE(status.ok()) << status.error.text().toStdString();
        EXPECT_EQ(itemCount(id), 0);
        if (!c.photo.trimmed().isEmpty())
            EXPECT_FALSE(QFile::exists(PhotoFolder() + c.photo));
        EXPECT_TRUE(QFile::exists(PhotoFolder() + QStringLiteral("other.jpg")));
        // The change history stays with the deleted item's id.
        EXPECT_EQ(rows(QStringLiteral("SELECT field FROM LostAndFoundHistory WHERE lfID = ") + QString::number(id)),
                  QStringList{QStringLiteral("Tag Number")});
    }
}

TEST_P(LostFoundDeletionTest, APhotographNameOutsideTheFolderTouchesNoFile)
{
    // This file lies directly in the network folder, which is where "../keep.jpg" leads from the
    // photograph folder.
    const QString outside = QDir(gNetworkPath).filePath(QStringLiteral("keep.jpg"));
    touch(outside);
    ItemRecord item = foundItem(QStringLiteral("Ring"));
    item.photographName = QStringLiteral("../keep.jpg");
    const qint32 id = addFound(item);
    // The odd name holds back the file step alone; the item itself is still deleted.
    EXPECT_EQ(LFDeleteFoundItem(id), ItemDeleteResult::Deleted);
    EXPECT_EQ(itemCount(id), 0);
    EXPECT_TRUE(QFile::exists(outside));
}

TEST_P(LostFoundDeletionTest, EachWindowDeletesOnlyItsOwnKindStillOnFile)
{
    const qint32 found = addFound(foundItem(QStringLiteral("Ring")));
    ItemRecord disposedItem = foundItem(QStringLiteral("Hat"));
    // The disposed date is what makes this found item count as disposed: below it is refused as
    // kItemFound and deleted as kItemDisposed.
    disposedItem.disposedDate = QStringLiteral("2031/03/02");
    const qint32 disposed = addFound(disposedItem);
    const qint32 lost = addLost(lostItem(QStringLiteral("Watch")));

    // An item of another kind, or no longer in the status its window read, stays.
    StoreStatus status;
    // Changed means that the row exists but is not what the caller took it for; it comes with code
    // 3197, while Gone comes with 3021.
    EXPECT_EQ(LFDeleteLostItem(found, &status), ItemDeleteResult::Changed);
    EXPECT_EQ(status.error.nativeErrorCode(), QStringLiteral("3197"));
    EXPECT_EQ(LFDeleteFoundItem(lost), ItemDeleteResult::Changed);
    EXPECT_EQ(LFDeleteFoundItem(disposed, &status, kItemFound), ItemDeleteResult::Changed);
    EXPECT_TRUE(LostFoundItemChanged(status));
    EXPECT_EQ(itemCount(found) + itemCount(lost) + itemCount(disposed), 3);

    EXPECT_EQ(LFDeleteLostItem(lost), ItemDeleteResult::Deleted);
    // The second delete of the same id must answer Gone, not Changed, since there is no row left
    // to compare.
    EXPECT_EQ(LFDeleteLostItem(lost, &status), ItemDeleteResult::Gone);
    EXPECT_EQ(status.error.nativeErrorCode(), QStringLiteral("3021"));
    EXPECT_EQ(LFDeleteFoundItem(disposed, nullptr, kItemDisposed), ItemDeleteResult::Deleted);
    EXPECT_EQ(LFDeleteFoundItem(found), ItemDeleteResult::Deleted);
    EXPECT_EQ(LFDeleteFoundItem(found), ItemDeleteResult::Gone);
    EXPECT_EQ(itemCount(found) + itemCount(lost) + itemCount(disposed), 0);
}

} // namespace

QUORVEL_DB_TEST_SUITE(LostFoundDeletionTest);
