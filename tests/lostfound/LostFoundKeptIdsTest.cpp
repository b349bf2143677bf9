// The item windows keep the item they show as a value: their hidden id labels are written from it
// and only shown. One table over the windows: whatever a hidden label is made to say, the window
// shows its own item and its procedure works on that item.
#include "LostFoundWindowFixture.h"

#include <common/TextChunkStore.h>
#include <lostfound/LostFoundReturn.h>
#include <lostfound/frmLostAndFound.h>
#include <lostfound/frmLostDisposed.h>
#include <lostfound/frmLostFound.h>
#include <lostfound/frmLostMatched.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

namespace {

class LostFoundKeptIdsTest : public LostFoundWindowFixture
{
protected:
    // Gives "text|status", for example "Kept ring|F", so one comparison shows both whether a
    // window rewrote the item and whether it changed its status.
    QStringList itemText(qint32 id)
    {
        return rows(QStringLiteral("SELECT ItemText, ItemStatus FROM LostAndFound WHERE ItemID = ") +
                    QString::number(id));
    }
};

TEST_P(LostFoundKeptIdsTest, TheItemKeptNotItsHiddenLabelIsWhatTheWindowWorksOn)
{
    // Each window is opened on 'kept'; its hidden labels are then made to name 'decoy'.
    struct Case
    {
        const char* window;
        // The part that belongs to one window: open it on the first id, spoil its labels with the
        // second, press its button, and look at both items.
        std::function<void(qint32 kept, qint32 decoy)> run;
    };
    const Case cases[] = {
        {"frmLostFound saves its item",
         [this](qint32 kept, qint32 decoy) {
             frmLostFound w;
             w.Form_Load(QString::number(kept));
             EXPECT_EQ(w.itemId(), kept);
             // The label is checked before it is overwritten, which proves that the window really
             // fills it from its item.
             EXPECT_EQ(w.lblItemID->text(), QString::number(kept));
             w.lblItemID->setText(QString::number(decoy));
             // The kept item has no photograph, so an empty name after the save shows that this
             // label was not read back either.
             w.lblPhotoName->setText(QStringLiteral("decoy.jpg"));
             w.txtFound0->setPlainText(QStringLiteral("Kept ring, polished"));
             w.pbSave_Click();
             EXPECT_EQ(itemText(kept), QStringList{QStringLiteral("Kept ring, polished|F")});
             EXPECT_EQ(rows(QStringLiteral("SELECT PhotographName FROM LostAndFound WHERE ItemID = ") +
                            QString::number(kept)),
                       QStringList{QString()});
         }},
        {"frmLostDisposed adds its note to its item",
         [this](qint32 kept, qint32 decoy) {
             // This window is used for an item that has left the desk, so the item is first
             // returned by courier. The 0 in the request stands for no lost item: the found one is
             // returned alone.
             ItemReturn r;
             r.request = MatchRequest{0, kept};
             r.returnMethod = QStringLiteral("Courier");
             ASSERT_EQ(LFMatchItem(r), ItemReturnResult::Returned);
             frmLostDisposed w;
             w.Form_Load(QString::number(kept));
             EXPECT_EQ(w.itemId(), kept);
             EXPECT_EQ(w.lblItemID->text(), QString::number(kept));
             w.lblItemID->setText(QString::number(decoy));
             w.cmdAddNote_Click();
             w.txtNewNote->setPlainText(QStringLiteral("Posted"));
             // The answer is laid ready before the click, because the box is dealt with while
             // cmdSave_Click is still running.
             prompt.answer(Prompt::Answer::Ok);
             w.cmdSave_Click();
             // The note is looked for under both ids: it must be with the kept item, and the decoy
             // must have none.
             EXPECT_TRUE(GetECT(kept, QStringLiteral("M")).contains(QStringLiteral("Posted")));
             EXPECT_TRUE(GetECT(decoy, QStringLiteral("M")).isEmpty());
         }},
        {"frmLostMatched returns its pair",
         [this](qint32 kept, qint32 decoy) {
             // Has to be stored before the window loads, since the return method is picked from
             // the list by index 0 below.
             ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?)"),
                                   {QStringLiteral("LFReturns"), QStringLiteral("Courier")}));
             frmLostMatched w;
             ASSERT_TRUE(w.Form_Load(MatchRequest{0, kept}));
             EXPECT_EQ(w.request().foundId, kept);
             EXPECT_EQ(w.lblFoundID->text(), QString::number(kept));
             w.lblFoundID->setText(QString::number(decoy));
             w.lblPhotoName->setText(QStringLiteral("decoy.jpg"));
             w.cboReturned->setCurrentIndex(0);
             w.cmdMatch_Click();
             EXPECT_TRUE(w.matched());
             // The return moves the kept item from status F to D; had the label been followed, the
             // decoy would show the D instead.
             EXPECT_EQ(itemText(kept), QStringList{QStringLiteral("Kept ring|D")});
             EXPECT_EQ(itemText(decoy), QStringList{QStringLiteral("Decoy ring|F")});
         }},
        {"frmLostAndFound opens the item window of its chosen item",
         [this](qint32 kept, qint32 decoy) {
             frmLostAndFound hub;
             hub.setItemId(kept);
             EXPECT_EQ(hub.lblItemID->text(), QString::number(kept));
             hub.lblItemID->setText(QString::number(decoy));
             qint32 opened = 0;
             // Takes the place of a user at the modal window: it notes which item the window was
             // opened on and answers Rejected. "opened" starts at 0, so a window of another type,
             // or none, fails the comparison below. The handler refers to this local variable and
             // must not be called after the lambda has returned.
             prompt.onModal([&opened](QObject* window) {
                 if (auto* found = qobject_cast<frmLostFound*>(window))
                     opened = found->itemId();
                 return int(QDialog::Rejected);
             });
             frmLostAndFound::defaultHooks().showItemWindow(LostFoundItemWindow::Found, &hub);
             EXPECT_EQ(opened, kept);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Each window gets a fresh pair, because the cases rewrite, return or add notes to the
        // item they work on.
        const qint32 kept = addFound(foundItem(QStringLiteral("Kept ring")));
        const qint32 decoy = addFound(foundItem(QStringLiteral("Decoy ring")));
        // Drops what the previous case left in the prompt, so that its answers cannot serve this
        // window.
        prompt.clear();
        c.run(kept, decoy);
        // Checked after every window, also where the case itself looks at other things: the decoy
        // keeps its text and its status.
        EXPECT_EQ(itemText(decoy), QStringList{QStringLiteral("Decoy ring|F")});
    }
}

} // namespace

QUORVEL_DB_TEST_SUITE(LostFoundKeptIdsTest);
