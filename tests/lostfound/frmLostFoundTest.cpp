/*
 * Exercises the window for a single found item, from the checks of a save through history, locks,
 * matching, deletion, photographs, printing and card screening to the question on closing. A test
 * opens a new or stored item, types into the controls, calls the handlers and compares the window,
 * the message boxes and the rows read back from the database. Rights, initials and option keys
 * must be set before open(), because the load enables the controls by them; answers are queued on
 * prompt before the click that needs them. Today is 2031/03/04 in these tests, shown as 3/4/2031
 * in the window and stored with the year first.
 */
#include "CloseWays.h"
#include "LostFoundWindowFixture.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/MSFlexGrid.h>
#include <lostfound/LostFoundCategories.h>
#include <lostfound/LostFoundHistory.h>
#include <lostfound/LostFoundPurge.h>
#include <lostfound/PhotoFolder.h>
#include <lostfound/frmLostFound.h>
#include <startup/Options.h>
#include <startup/frmCCQuery.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace {

class frmLostFoundTest : public LostFoundWindowFixture
{
protected:
    // Id 0 gives a new item, another id loads the stored one. Each call builds a fresh window, so
    // opening an item again tests what the database holds and not what an earlier window
    // remembered.
    std::unique_ptr<frmLostFound> open(qint32 id = 0)
    {
        auto window = std::make_unique<frmLostFound>();
        window->Form_Load(QString::number(id));
        return window;
    }
    // findText gives -1 for a text the box lacks, and index -1 clears the selection. A misspelt
    // value therefore shows up later as a "Please select" refusal of the save.
    static void choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }
    // A new item filled so that every check passes.
    static void fill(frmLostFound& w)
    {
        // The date found needs no entry here, as a new window already shows today's date,
        // 3/4/2031.
        w.txtFound0->setPlainText(QStringLiteral("Silver ring"));
        choose(w.cboCategory, QStringLiteral("Jewelry"));
        choose(w.cboLocation, QStringLiteral("Lobby"));
        choose(w.cboStorage, QStringLiteral("Safe"));
        choose(w.cboDisposition, QStringLiteral("Held"));
        w.txtFound[3]->setText(QStringLiteral("Max Finder"));
    }
    // Each entry reads field, old value and new value with "|" between them, so an empty old value
    // gives "Room Number||512". The order by id puts the newest entry last.
    QStringList history(qint32 id)
    {
        return rows(QStringLiteral("SELECT field, origVal, newVal FROM LostAndFoundHistory WHERE lfID = ") +
                    QString::number(id) + QStringLiteral(" ORDER BY lfHistoryID"));
    }
};

TEST_P(frmLostFoundTest, SaveChecksTheFieldsInOrderThenInsertsTheItem)
{
    auto w = open();
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("3/4/2031"));
    // Print needs a stored item and stays off until the first save has given one an id.
    EXPECT_FALSE(w->pbPrint->isEnabled());
    // A step mends the fault named by the step before it and then expects the next message. The
    // steps build on one another in one window, so their order is the order of the checks in the
    // save.
    struct Step
    {
        std::function<void(frmLostFound&)> fix;
        const char* message;
    };
    const Step steps[] = {
        {[](frmLostFound&) {}, "Please enter the Description for this Found Item.  Thank you."},
        {[](frmLostFound& f) { f.txtFound0->setPlainText(QStringLiteral("  Silver ring ")); },
         "Please select the Category for this Item.  Thank you."},
        {[](frmLostFound& f) { choose(f.cboCategory, QStringLiteral("Jewelry")); },
         "Please select the Location where this Item was Found.  Thank you."},
        {[](frmLostFound& f) { choose(f.cboLocation, QStringLiteral("Lobby")); },
         "Please select the Storage Location for this Item.  Thank you."},
        {[](frmLostFound& f) { choose(f.cboStorage, QStringLiteral("Safe")); },
         "Please select the Default Disposition for this Item.  Thank you."},
        {[](frmLostFound& f) {
             // Completes the disposition and spoils the date in the same step, so that the date
             // check is the next to object.
             choose(f.cboDisposition, QStringLiteral("Held"));
             f.txtSelect[0]->setText(QStringLiteral("31/31/2031"));
         },
         "Please enter a valid Date Found for this Item.  Thank you."},
        {[](frmLostFound& f) { f.txtSelect[0]->setText(QStringLiteral("  ")); },
         "Please enter the Finder Name for this Item.  Thank you."},
        {[](frmLostFound& f) {
             f.txtFound[3]->setText(QStringLiteral("Max Finder"));
             f.txtSelect[1]->setText(QStringLiteral("soon"));
         },
         "Please enter a valid Date Disposed for this Item.  Thank you."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        step.fix(*w);
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        w->pbSave_Click();
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(step.message)});
        // The id stays 0 after each refusal, so a half-checked item is never stored.
        EXPECT_EQ(w->lblItemID->text(), QStringLiteral("0"));
    }
    w->txtSelect[1]->clear();
    prompt.clear();
    w->pbSave_Click(); // no lost item on file: no box
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
    const qint32 id = w->lblItemID->text().toInt();
    ASSERT_GT(id, 0);
    // "  Silver ring " was typed and "Silver ring" is stored, so the save trims the description.
    // Status F marks a found item, the empty third value is the blank date, and AB are the user's
    // initials.
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemStatus, ItemText, FoundDate, LastStatusBy FROM LostAndFound")),
              QStringList{QStringLiteral("F|Silver ring||AB")});
    // A value that was never typed is stored as zero, and the box shows it as "0.00" after the
    // save.
    EXPECT_EQ(rows(QStringLiteral("SELECT EstValueFound FROM LostAndFound")).value(0).toDouble(), 0.0);
    EXPECT_EQ(w->txtFound[1]->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->lblEntered->text(), QStringLiteral("Entered by: Ann Bell on 2031/03/04 09:05"));
    EXPECT_TRUE(w->pbPrint->isEnabled());
    EXPECT_TRUE(w->itemsChanged());
    EXPECT_TRUE(history(id).isEmpty());

    // A date disposed makes the item a disposed one; the save updates the same row.
    w->txtSelect[1]->setText(QStringLiteral("3/5/2031"));
    w->pbSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemID, ItemStatus, DisposedDate FROM LostAndFound")),
              QStringList{QString::number(id) + QStringLiteral("|D|2031/03/05")});
}

TEST_P(frmLostFoundTest, TheEstimatedValueIsStoredOnlyWhenItIsAFiniteNumber)
{
    struct Case
    {
        QString typed;
        std::optional<double> stored; // nothing: refused with the field's box
    };
    // The largest double is about 1.8e308, so 1e309 and a number of 400 nines both overflow to
    // infinity and are refused. Zero and negative amounts are finite and pass.
    const Case cases[] = {
        {QStringLiteral("12.50"), 12.5},
        {QStringLiteral("-5"), -5},
        {QStringLiteral("0"), 0},
        {QStringLiteral("1e309"), std::nullopt},
        {QString(400, QLatin1Char('9')), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.left(20).toStdString());
        // Emptied for each case, so that a row found afterwards can only come from this case's
        // save.
        Sql::exec(db(), QStringLiteral("DELETE FROM LostAndFound"));
        auto w = open();
        fill(*w);
        w->txtFound[1]->setText(c.typed);
        prompt.clear();
        // Only the last two cases raise a box. None is queued, and the number and text of the
        // boxes are checked below instead.
        prompt.allowUnexpected();
        w->pbSave_Click();
        const QStringList stored = rows(QStringLiteral("SELECT EstValueFound FROM LostAndFound"));
        if (c.stored) {
            EXPECT_TRUE(prompt.texts().isEmpty());
            ASSERT_EQ(stored.size(), 1);
            EXPECT_EQ(stored.first().toDouble(), *c.stored);
        } else {
            ASSERT_EQ(prompt.texts().size(), 1);
            EXPECT_TRUE(prompt.texts().first().contains(QLatin1String("Type mismatch")));
            EXPECT_TRUE(stored.isEmpty());
            // The refused text stays in the box as typed, so the user can correct it.
            EXPECT_EQ(w->txtFound[1]->text(), c.typed);
        }
    }
}

TEST_P(frmLostFoundTest, HistoryRecordsEachSavesChangesByNameButNeverTheSearchWord)
{
    auto w = open();
    fill(*w);
    w->pbSave_Click(); // the insert records nothing
    const qint32 id = w->lblItemID->text().toInt();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(history(id).isEmpty());

    // Two trailing spaces are enough to count as a change, yet the entry below shows the same name
    // on both sides: the values compared differ from the ones recorded.
    w->txtFound[3]->setText(QStringLiteral("Max Finder  "));
    w->txtFound[4]->setText(QStringLiteral("512"));
    choose(w->cboLocation, QStringLiteral("Pool"));
    // The search word serves the matching and is no property of the item, so this change adds no
    // entry to the three expected below.
    w->txtSearch->setText(QStringLiteral("ring"));
    w->pbSave_Click();
    EXPECT_EQ(history(id), (QStringList{QStringLiteral("Finder|Max Finder|Max Finder"),
                                        QStringLiteral("Room Number||512"),
                                        QStringLiteral("Where Found|Lobby|Pool")}));

    // The next save compares with the values of the last one.
    w->txtSelect[0]->setText(QStringLiteral("3/1/2031"));
    w->pbSave_Click();
    EXPECT_EQ(history(id).size(), 4);
    EXPECT_EQ(history(id).last(), QStringLiteral("Date Found|3/4/2031|3/1/2031"));
    EXPECT_TRUE(w->editHistory->toPlainText().contains(QStringLiteral("Ann Bell modified 'Date Found'")));

    // Opened again, the window compares with what it loaded.
    auto again = open(id);
    // The history keeps the values as the window shows them, "0.00" and "20", while the item's own
    // column holds the number 20.
    again->txtFound[1]->setText(QStringLiteral("20"));
    again->pbSave_Click();
    EXPECT_EQ(history(id).last(), QStringLiteral("Estimated Value|0.00|20"));
    EXPECT_EQ(rows(QStringLiteral("SELECT EstValueFound FROM LostAndFound")).value(0).toDouble(), 20.0);

    // After Clear the next item starts afresh: its insert records nothing.
    again->ClearFoundItem();
    fill(*again);
    again->pbSave_Click();
    const qint32 second = again->lblItemID->text().toInt();
    EXPECT_NE(second, id);
    EXPECT_TRUE(history(second).isEmpty());
}

TEST_P(frmLostFoundTest, AnItemGoneAtAnotherDeskIsNeitherSavedNorDeletedNorRecorded)
{
    const qint32 id = addFound(foundItem(QStringLiteral("Umbrella")));
    auto w = open(id);
    // Removes the row behind the open window's back, which still holds the id and the loaded
    // values.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM LostAndFound WHERE ItemID = ?"), {id}));
    w->txtFound[3]->setText(QStringLiteral("Someone else"));
    prompt.answer(Prompt::Answer::Ok);
    w->pbSave_Click();
    EXPECT_EQ(prompt.texts(), QStringList{kItemNoLongerOnFile});
    EXPECT_TRUE(history(id).isEmpty());
    // The save must not turn its failed update into an insert, or an item deleted on purpose would
    // come back.
    EXPECT_TRUE(rows(QStringLiteral("SELECT ItemID FROM LostAndFound")).isEmpty());
    EXPECT_EQ(w->lblItemID->text(), QString::number(id));

    prompt.clear();
    // Two boxes follow one another: Yes confirms the deletion, Ok closes the notice that the item
    // is gone. The log entry is written only for a row that was really deleted, hence the check of
    // the log below.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    w->pbDelete_Click();
    EXPECT_EQ(prompt.texts().last(), kItemNoLongerOnFile);
    EXPECT_FALSE(activityLog().contains(QStringLiteral("Deleted the Found Item")));
}

TEST_P(frmLostFoundTest, AnItemDisposedOfAtAnotherDeskKeepsItsDisposalAndIsOfferedAsStored)
{
    gWorkAreaPath = TestScratchFolder(QStringLiteral("lostfound_window_work")) + QLatin1Char('/');
    const qint32 id = addFound(foundItem(QStringLiteral("Umbrella")));
    auto w = open(id);
    w->show();
    // The umbrella was found on 2031/03/01 and is taken by a disposal run with 2031/03/02. The
    // item gets the day of the run, 2031/03/04, as its disposed date and not the date passed in.
    ASSERT_EQ(LFDisposeItems(QStringLiteral("2031/03/02")), 1); // the mass disposal of another desk
    const QString stored = QStringLiteral("SELECT ItemStatus, DisposedDate, FinderName FROM LostAndFound");
    const QStringList disposed{QStringLiteral("D|2031/03/04|Max Finder")};
    // Save and delete ask the same question and differ in one sentence, the one that says what was
    // not done.
    const auto question = [](const char* notDone) -> QString {
        return QStringLiteral("This item was changed at another workstation after it was opened here: it is now a "
                              "disposed item.  ") +
               QLatin1String(notDone) +
               QStringLiteral("\r\rPress <Yes> to show the item as it is now stored.\r"
                              "Press <No> to leave this window as it is.");
    };

    // No: nothing stored, what was typed stays.
    w->txtFound[3]->setText(QStringLiteral("Someone else"));
    prompt.answer(Prompt::Answer::No);
    w->pbSave_Click();
    EXPECT_EQ(prompt.texts(), QStringList{question("Your changes have not been saved.")});
    EXPECT_EQ(rows(stored), disposed);
    EXPECT_TRUE(history(id).isEmpty());
    EXPECT_EQ(w->txtFound[3]->text(), QStringLiteral("Someone else"));
    prompt.clear();
    // Yes confirms the deletion; No then answers the question about the changed item. The row
    // survives both answers, and nothing is logged.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::No);
    w->pbDelete_Click();
    EXPECT_EQ(prompt.texts().last(), question("It has not been deleted."));
    EXPECT_EQ(rows(stored), disposed);
    EXPECT_FALSE(activityLog().contains(QStringLiteral("Deleted the Found Item")));

    // Yes: the item as stored, its disposal shown, nothing left to save or change.
    prompt.clear();
    // Taking the stored item replaces the typed "Someone else" by "Max Finder". The window must
    // then count as unchanged, or closing it would ask about values that are no longer there.
    prompt.answer(Prompt::Answer::Yes);
    w->pbSave_Click();
    EXPECT_EQ(w->txtFound[3]->text(), QStringLiteral("Max Finder"));
    EXPECT_EQ(w->txtSelect[1]->text(), QStringLiteral("3/4/2031"));
    EXPECT_FALSE(w->hasUnsavedChanges());
    // A disposed item is closed to changes: its fields are locked along with Save and Delete.
    for (QWidget* control : std::initializer_list<QWidget*>{w->pbSave, w->pbDelete, w->txtFound[3], w->txtSelect[1]})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    SaveWindowShot(w.get(), QStringLiteral("frmLostFound_disposedElsewhere"));
    // A list that still shows it as found opens it the same way.
    auto again = open(id);
    EXPECT_EQ(again->txtSelect[1]->text(), QStringLiteral("3/4/2031"));
    EXPECT_FALSE(again->pbSave->isEnabled());
    EXPECT_EQ(rows(stored), disposed);
    gWorkAreaPath.clear();
}

TEST_P(frmLostFoundTest, LocksAndRightsDecideWhoMayChangeASavedItem)
{
    ItemRecord item = foundItem(QStringLiteral("Scarf"));
    const qint32 byAB = addFound(item); // entered by the clerk "AB"
    // With the initials emptied, the second item is stored without a creator, for the two cases
    // below that need one.
    gConciergeInitials = QString();
    const qint32 byNobody = addFound(item);
    struct Case
    {
        const char* who;
        bool administrator;
        QString initials;
        QList<int> rights;
        bool lockOn;
        qint32 item;
        bool editable;
    };
    // Changing an item takes right 10 or an administrator. With the lock on, the user must also be
    // its creator or hold right 12: CD with right 10 is refused AB's item under the lock and may
    // edit it without. Empty initials match nobody, so a user without initials does not pass as
    // the creator of an item that has none.
    const Case cases[] = {
        {"creator, lock on", false, QStringLiteral("AB"), {10}, true, byAB, true},
        {"other, lock on", false, QStringLiteral("CD"), {10}, true, byAB, false},
        {"other, lock off", false, QStringLiteral("CD"), {10}, false, byAB, true},
        {"administrator, lock on", true, QStringLiteral("CD"), {}, true, byAB, true},
        {"right 12, lock on", false, QStringLiteral("CD"), {10, 12}, true, byAB, true},
        {"no initials stored, user without initials", false, QString(), {10}, true, byNobody, false},
        {"no initials stored, right 12", false, QString(), {10, 12}, true, byNobody, true},
        {"no add right, lock off", false, QStringLiteral("AB"), {11}, false, byAB, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        StoreLogonFlags(c.administrator, gRestricted);
        gConciergeInitials = c.initials;
        rights = c.rights;
        SetValueFromKey(QStringLiteral("LockLNFEditing"), c.lockOn ? QStringLiteral("true") : QStringLiteral("FALSE"));
        auto w = open(c.item);
        EXPECT_EQ(w->pbSave->isEnabled(), c.editable);
        // The lock greys the fields, but a missing add right alone does not. In the last case the
        // lock is off and the user lacks right 10: the fields stay enabled while Save and Delete
        // are off.
        EXPECT_EQ(w->txtFound0->isEnabled() && w->cboCategory->isEnabled(), c.editable || !c.lockOn);
        EXPECT_EQ(w->pbDelete->isEnabled(), c.editable);
        // Printing and searching change nothing in the item, so they stay open to a user who may
        // only look.
        EXPECT_TRUE(w->pbPrint->isEnabled());
        EXPECT_TRUE(w->cmdSearchFor->isEnabled());
    }

    // The rights are tested again at the click: a right withdrawn while the window is open.
    StoreLogonFlags(false, gRestricted);
    gConciergeInitials = QStringLiteral("AB");
    rights = {10};
    SetValueFromKey(QStringLiteral("LockLNFEditing"), QStringLiteral("FALSE"));
    auto w = open(byAB);
    // Save was enabled when the window loaded and still is. The refusal has to come from the
    // handler itself, which asks for the rights again.
    rights.clear();
    w->txtFound[3]->setText(QStringLiteral("Changed"));
    prompt.answer(Prompt::Answer::Ok);
    w->pbSave_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to Add Lost and Found Items.")});
    EXPECT_EQ(rows(QStringLiteral("SELECT FinderName FROM LostAndFound WHERE ItemID = ") + QString::number(byAB)),
              QStringList{QStringLiteral("Max Finder")});
}

TEST_P(frmLostFoundTest, PickListButtonsFollowTheCategoryLock)
{
    const qint32 id = addFound(foundItem(QStringLiteral("Scarf")));
    SetValueFromKey(QStringLiteral("LockLNFCategoryItems"), QStringLiteral("TRUE"));
    struct Case
    {
        bool administrator;
        QList<int> rights;
        qint32 item;
        bool enabled;
    };
    // Right 10 is not enough once the category lock is on. Right 12 opens the buttons for a saved
    // item but not for a new one (item 0), and the administrator has them in both cases.
    for (const Case& c : {Case{false, {10}, id, false}, Case{false, {10, 12}, id, true},
                          Case{false, {10, 12}, 0, false}, Case{true, {}, 0, true}}) {
        StoreLogonFlags(c.administrator, gRestricted);
        rights = c.rights;
        auto w = open(c.item);
        EXPECT_EQ(w->cmdOther[0]->isEnabled(), c.enabled) << c.administrator << " " << c.item;
    }
}

TEST_P(frmLostFoundTest, SaveListsPossibleOwnersAndMatchHandsThePairOver)
{
    // Two rings and one coat are on file as lost. The found item is a silver ring, so the rings
    // are the two matches expected later and the coat must stay out.
    const qint32 ring = addLost(lostItem(QStringLiteral("Silver ring")));
    addLost(lostItem(QStringLiteral("Gold ring")));
    addLost(lostItem(QStringLiteral("Blue coat"), QStringLiteral("Clothing")));
    auto w = open();
    fill(*w);
    w->chkSearch[0]->setChecked(true);
    w->chkSearch[2]->setChecked(true); // Date Found 3/4/2031: the lost date 2031/02/27 lies outside
    prompt.answer(Prompt::Answer::Ok);
    w->pbSave_Click();
    EXPECT_TRUE(prompt.texts().isEmpty());
    // One row is the heading alone: the loss lies five days before 3/4/2031, too far apart for the
    // date criterion.
    EXPECT_EQ(w->grdSearch->Rows(), 1);

    // February 2031 has 28 days, so the 27th lies two days before March 1 and the rings now fall
    // within the range.
    w->txtSelect[0]->setText(QStringLiteral("3/1/2031")); // two days after the loss
    w->txtSearch->setText(QStringLiteral("ring"));
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->pbSave_Click();
    // The save runs the search by itself; no search button was clicked. A box appears only when
    // something was found.
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Possible Match"));
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("The system has located 2 possible matches.\r\n\r\n"
                                                        "Please examine the possible matches in the grid below."));
    EXPECT_EQ(w->grdSearch->TextMatrix(0, 6), QStringLiteral("LostID"));
    EXPECT_EQ(w->grdSearch->TextMatrix(2, 1), QStringLiteral("Silver ring"));
    EXPECT_EQ(w->grdSearch->TextMatrix(2, 4), QStringLiteral("Olga O'Neil"));
    EXPECT_FALSE(w->cmdMatch->isEnabled());

    // Match: the right first, then the row; a click selects it.
    rights = {10};
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    // No row is selected yet, but the message is about the right, which shows that the right is
    // tested first.
    w->cmdMatch_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to Match Found Items.")});
    rights = {10, 11};
    // Row 2 holds the silver ring, as row 0 is the heading. The click selects the row, and the
    // hidden pairing of the two items rests on the LostID in column 6.
    w->grdSearch->setMouseCell(2, 1);
    w->grdSearch_Click();
    EXPECT_TRUE(w->cmdMatch->isEnabled());
    w->cmdMatch_Click();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].lostId, ring);
    EXPECT_EQ(requests[0].foundId, w->lblItemID->text().toInt());
    EXPECT_TRUE(w->itemsChanged()); // the save's news stays for the hub

    // A change of the criteria empties the grid and disables Match.
    w->chkSearch_Click(1);
    EXPECT_EQ(w->grdSearch->Rows(), 1);
    EXPECT_FALSE(w->cmdMatch->isEnabled());

    // Return without a lost entry: a recorded return closes the window.
    matchRecorded = true;
    // Shown first, because a window never shown is not visible anyway and the check that it closed
    // would prove nothing.
    w->show();
    w->cmdReturn_Click();
    ASSERT_EQ(requests.size(), 2);
    // A lost id of 0 in the request means that the item goes back to its owner without a lost
    // entry to pair it with.
    EXPECT_EQ(requests[1].lostId, 0);
    EXPECT_TRUE(w->itemsChanged());
    EXPECT_FALSE(w->isVisible());
}

TEST_P(frmLostFoundTest, SearchAndReturnNeedASavedItemAndReturnTheAddRight)
{
    auto w = open();
    struct Case
    {
        QList<int> rights;
        std::function<void(frmLostFound&)> click;
        const char* message;
    };
    // The window holds a new item throughout. In the third case both the right and the saved item
    // are missing and the message names the right, so Return tests the right first. Match with
    // both rights gets as far as the missing selection.
    const Case cases[] = {
        {{10, 11}, &frmLostFound::cmdSearchFor_Click, "Please save the item before searching for a Match."},
        {{10, 11}, &frmLostFound::cmdReturn_Click,
         "Please save the item before returning it to its owner.  Thank you."},
        {{11}, &frmLostFound::cmdReturn_Click, "You are not authorized to Add Lost and Found Items."},
        {{10, 11}, &frmLostFound::cmdMatch_Click, "No Item Selected."},
    };
    for (const Case& c : cases) {
        rights = c.rights;
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        c.click(*w);
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)});
    }
    // None of the four clicks may reach the match window.
    EXPECT_TRUE(requests.isEmpty());
}

TEST_P(frmLostFoundTest, DeleteTakesTheRowAndPhotographThenLogsAndClears)
{
    // Saving an image does not create its folder, so the folder is made first.
    QDir().mkpath(PhotoFolder());
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(PhotoFolder() + QStringLiteral("ring.jpg")));
    ItemRecord item = foundItem(QStringLiteral("Ring"));
    item.photographName = QStringLiteral("ring.jpg");
    const qint32 withPhoto = addFound(item);
    // No such file is ever written: this item names a photograph that is missing from the folder.
    item.photographName = QStringLiteral("gone.jpg");
    const qint32 photoGone = addFound(item);

    auto unsaved = open();
    prompt.answer(Prompt::Answer::Ok);
    unsaved->pbDelete_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("This Item has not been saved, it may not be selected for "
                                                         "deletion.\rNo action will occur.  Thank you.")});

    for (const qint32 id : {withPhoto, photoGone}) {
        auto w = open(id);
        // The "no photo" label hides only for the item whose file exists. A stored name without
        // its file is treated as no photograph.
        EXPECT_EQ(w->lblNoPhoto->isHidden(), id == withPhoto);
        prompt.clear();
        // A No must leave the row in place; the same window is then asked again with Yes.
        prompt.answer(Prompt::Answer::No);
        w->pbDelete_Click();
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM LostAndFound WHERE ItemID = ") + QString::number(id)),
                  QStringList{QStringLiteral("1")});
        prompt.clear();
        prompt.answer(Prompt::Answer::Yes);
        w->pbDelete_Click();
        EXPECT_EQ(prompt.texts().size(), 1); // the question alone: a missing file counts as gone
        // After the deletion the window is back at id 0 with empty fields, so a following save
        // would add a new item and not write to the deleted id.
        EXPECT_EQ(w->lblItemID->text(), QStringLiteral("0"));
        EXPECT_TRUE(w->txtFound0->toPlainText().isEmpty());
        EXPECT_TRUE(w->itemsChanged()); // the list behind drops the item
    }
    EXPECT_TRUE(rows(QStringLiteral("SELECT ItemID FROM LostAndFound")).isEmpty());
    EXPECT_FALSE(QFile::exists(PhotoFolder() + QStringLiteral("ring.jpg")));
    // Two entries for two deletions: neither the refused attempt on the unsaved item nor the two
    // answers of No left a line in the log.
    EXPECT_EQ(activityLog().count(QStringLiteral("User: Ann Bell Deleted the Found Item: Ring on: ")), 2);
    EXPECT_TRUE(activityLog().contains(QStringLiteral(" at PC Named: DESK1")));
}

TEST_P(frmLostFoundTest, ThePhotographPickerWritesTheChoiceIntoTheWindow)
{
    QDir().mkpath(PhotoFolder());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(PhotoFolder() + QStringLiteral("lamp.jpg")));
    struct Case
    {
        bool itemIdAsTag;
        QString tag;
        qint32 item;
        QString hint;
    };
    const qint32 id = addFound(foundItem(QStringLiteral("Lamp")));
    // The picker's hint is the tag without its outer spaces, " T-9 " becoming "T-9". When the site
    // uses the item id as tag, the typed tag is ignored and the id is shown. A new item then gives
    // an empty hint and not "0".
    const Case cases[] = {{false, QStringLiteral(" T-9 "), 0, QStringLiteral("T-9")},
                          {false, QString(), 0, QString()},
                          {true, QStringLiteral("T-9"), id, QString::number(id)},
                          {true, QStringLiteral("T-9"), 0, QString()}};
    for (const Case& c : cases) {
        SetValueFromKey(QStringLiteral("LF_UseItemIdAsTag"), c.itemIdAsTag ? QStringLiteral("1") : QStringLiteral("0"));
        auto w = open(c.item);
        EXPECT_EQ(w->txtFound[2]->isHidden(), c.itemIdAsTag);
        w->txtFound[2]->setText(c.tag);
        QString hint;
        // Plays the user inside the picker: it notes the hint, selects the first file and accepts.
        // lamp.jpg is expected as the outcome, so it must be the first file in the list.
        prompt.onModal([&hint](QObject* window) {
            auto* picker = qobject_cast<frmSelectPhoto*>(window);
            hint = picker->lblItemID->text();
            picker->ctlFileListBox->setCurrentRow(0);
            picker->cmdAccept_Click();
            return int(QDialog::Accepted);
        });
        w->cmdImportPhoto_Click();
        EXPECT_EQ(hint, c.hint);
        EXPECT_EQ(w->lblPhotoName->text(), QStringLiteral("lamp.jpg"));
        EXPECT_TRUE(w->lblNoPhoto->isHidden());
        EXPECT_FALSE(w->imgArtWork->pixmap().isNull());
        if (c.item != 0) {
            w->tabMain->setCurrentIndex(1);
            SaveWindowShot(w.get(), QStringLiteral("frmLostFound_photo"));
        }
    }

    // "Use this Photo" without a file shows the notice and keeps the picker open; "No
    // Photograph Found" unlinks the photograph.
    auto w = open();
    // Links a photograph beforehand; otherwise the empty name and picture checked at the end would
    // be there from the start.
    w->TakePhoto(QStringLiteral("lamp.jpg"));
    prompt.answer(Prompt::Answer::Ok);
    prompt.onModal([](QObject* window) {
        auto* picker = qobject_cast<frmSelectPhoto*>(window);
        // Row -1 means that no file is selected. The accept button then raises its notice, which
        // takes the queued Ok, and the picker is still there for the next click.
        picker->ctlFileListBox->setCurrentRow(-1);
        picker->cmdAccept_Click();
        // The button behind this handler is a choice of its own, "No Photograph Found", and not a
        // retreat from the picker. The window must act on it by dropping the link.
        picker->cmdCancel_Click();
        return int(QDialog::Accepted);
    });
    w->cmdImportPhoto_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("No photograph selected.")});
    EXPECT_TRUE(w->lblPhotoName->text().isEmpty());
    EXPECT_FALSE(w->lblNoPhoto->isHidden());
    EXPECT_TRUE(w->imgArtWork->pixmap().isNull());
}

TEST_P(frmLostFoundTest, AnItemLoadsWithItsCategoriesHistoryAndPrintRequest)
{
    const qint32 slot = CreateLostAndFoundUdCategory(QStringLiteral("Colour"));
    ASSERT_GT(slot, 0);
    ASSERT_TRUE(CreateLostAndFoundUdCategoryItem(slot, QStringLiteral("Red")));
    ASSERT_TRUE(CreateLostAndFoundUdCategoryItem(slot, QStringLiteral("Green")));
    // Items store the id of a category value and not its caption, so the id has to be read back
    // before the item can be built.
    const QString green = rows(QStringLiteral("SELECT enumID FROM UserDefinedEnumItems WHERE caption = 'Green'")).value(0);
    ItemRecord item = foundItem(QStringLiteral("Scarf"));
    item.udCategory[0] = green.toInt();
    const qint32 id = addFound(item);
    // Written directly to the history, so the window has an entry to show that no save of its own
    // produced.
    ASSERT_TRUE(CreateChangeInLFHistory(id, gConciergeID, QStringLiteral("Finder"), QStringLiteral("A"),
                                        QStringLiteral("B")));

    auto w = open(id);
    EXPECT_EQ(w->lblUdCat[0]->text(), QStringLiteral("Colour:"));
    EXPECT_EQ(w->cboUdItems[0]->currentText(), QStringLiteral("Green"));
    // A category slot that nobody set up keeps a numbered caption, and its list is disabled
    // because there is nothing to choose from.
    EXPECT_EQ(w->lblUdCat[1]->text(), QStringLiteral("Custom (2):"));
    EXPECT_FALSE(w->cboUdItems[1]->isEnabled());
    EXPECT_EQ(w->cboStorage->currentText(), QStringLiteral("Safe"));
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("3/1/2031"));
    EXPECT_TRUE(w->editHistory->toPlainText().contains(QStringLiteral("Ann Bell modified 'Finder'")));

    // A changed category item is recorded under the category's name and stored by its id.
    choose(w->cboUdItems[0], QStringLiteral("Red"));
    w->pbSave_Click();
    EXPECT_EQ(history(id).last(), QStringLiteral("Colour|Green|Red"));
    // Compares two queries instead of a fixed number, since the ids are given out by the database.
    EXPECT_EQ(rows(QStringLiteral("SELECT enumID FROM UserDefinedEnumItems WHERE caption = 'Red'")),
              rows(QStringLiteral("SELECT UdCategory1 FROM LostAndFound")));

    w->pbPrint_Click();
    EXPECT_EQ(printed, QStringList{QStringLiteral("Found Item|ZUROPrintFoundItem")});
    const QString window = QStringLiteral("frmLostFound");
    // The report finds its values by window name and control name, with the index in brackets for
    // control arrays, as in "lblUdCat(0)". Renaming a control without its key would leave the
    // report without that value.
    EXPECT_EQ(printedContext.text(window, QStringLiteral("lblItemID")), QString::number(id));
    EXPECT_EQ(printedContext.text(window, QStringLiteral("lblUdCat(0)")), QStringLiteral("Colour:"));
    EXPECT_EQ(printedContext.text(window, QStringLiteral("cboUdItems(0)")), QStringLiteral("Red"));
    EXPECT_EQ(printedContext.text(window, QStringLiteral("cboStorage")), QStringLiteral("Safe"));
    // The visibility of the tag field travels with the request, because the field is hidden at
    // sites that use the item id as tag.
    EXPECT_TRUE(printedContext.value(window, QStringLiteral("txtFound(2).Visible")).toBool());
    // Who handled the item and when, as the entry caption shows them.
    const QString handler = printedContext.text(window, QStringLiteral("LastStatusBy.Name"));
    EXPECT_EQ(w->lblEntered->text(), handler.isEmpty() ? QString()
                                                       : QStringLiteral("Entered by: ") + handler + QStringLiteral(" on ") +
                                                             printedContext.text(window, QStringLiteral("LastStatusDateTime")));
    EXPECT_TRUE(registeredPrintContext().text(window, QStringLiteral("lblItemID")).isEmpty()); // that request only

    w->tabMain->setCurrentIndex(1);
    // A control is visible only when its window is shown and its page is the current one, so both
    // steps come before the check of the photograph button.
    w->show();
    EXPECT_TRUE(w->cmdImportPhoto->isVisible());
    SaveWindowShot(w.get(), QStringLiteral("frmLostFound"));
}

TEST_P(frmLostFoundTest, CardScreeningCoversEveryBoxButTheHistory)
{
    gCardScreening = true;
    auto w = open();
    fill(*w);
    w->txtFound0->setPlainText(QStringLiteral("Ring and card 4111 1111 1111 1111"));
    w->txtFound[4]->setText(QStringLiteral("4111111111111111"));
    // The history box holds a card number too. Were it screened, a third question would come and
    // the count of two below would fail.
    w->editHistory->setPlainText(QStringLiteral("Old 4111 1111 1111 1111 shown"));
    QStringList asked;
    // One handler for each expected question, the first for the description and the second for the
    // room number. Another kind of window is answered with 0 and leaves no caption in the list.
    for (int i = 0; i < 2; ++i) {
        prompt.onModal([&asked](QObject* window) {
            auto* query = qobject_cast<frmCCQuery*>(window);
            if (!query)
                return 0;
            asked << query->lblCaption[3]->text();
            query->cmdResponse_Click(0);
            return query->result();
        });
    }
    w->pbSave_Click();
    // The switch is global and is turned off as soon as the save is done, so that no later test is
    // screened by accident.
    gCardScreening = false;
    EXPECT_EQ(asked.size(), 2);
    // Only the digits of the card are replaced: the words before them stay, while the room number,
    // which was nothing but a card, becomes the marker alone.
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemText, RoomNumber FROM LostAndFound")),
              QStringList{QStringLiteral("Ring and card DELETED CC#|DELETED CC#")});
    EXPECT_FALSE(activityLog().contains(QStringLiteral("4111")));
}

TEST_P(frmLostFoundTest, ACardBesideOtherNumbersInTheDescriptionIsTakenOutWhole)
{
    struct Case
    {
        const char* typed;
        const char* stored;
        const char* leading; // the card's first digits, never in the log
    };
    // In the first case twenty digits stand in five groups of four; the card is the last sixteen
    // and 1204 must survive. The second card has nineteen digits, 6212 to 569, after a telephone
    // number. Taking too many digits would lose the number before the card, too few would leave
    // part of the card in the text.
    const Case cases[] = {
        {"Wallet, room 1204 2221 0000 0000 0009", "Wallet, room 1204 DELETED CC#", "2221"},
        {"Wallet, call 455 1209 / 6212 3456 7890 1234 569", "Wallet, call 455 1209 / DELETED CC#", "6212"},
        // Joined to the room number, the card goes and the room number stays.
        {"Wallet 1204 - 3530111333300000", "Wallet 1204 - DELETED CC#", "3530"},
    };
    gCardScreening = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto w = open();
        fill(*w);
        w->txtFound0->setPlainText(QString::fromLatin1(c.typed));
        prompt.onModal([](QObject* window) {
            auto* query = qobject_cast<frmCCQuery*>(window);
            if (!query)
                return 0;
            query->cmdResponse_Click(0); // Yes: take it out
            return query->result();
        });
        w->pbSave_Click();
        // Each case adds an item of its own to the same table, so the row is picked by the id the
        // save has just given.
        EXPECT_EQ(rows(QStringLiteral("SELECT ItemText FROM LostAndFound WHERE ItemID = ") + w->lblItemID->text()),
                  QStringList{QString::fromLatin1(c.stored)});
        EXPECT_FALSE(activityLog().contains(QLatin1String(c.leading))) << activityLog().toStdString();
    }
    gCardScreening = false;
}

TEST_P(frmLostFoundTest, ClosingWithTypedValuesAsksAndEachAnswerDoesWhatItSays)
{
    // Counts the saves that should have happened so far. Three ways of closing with three answers
    // make nine rounds, and only the Yes of each way adds a row, so the count ends at 3.
    int stored = 0;
    for (const CloseWay way : {CloseWay::CloseButton, CloseWay::Escape, CloseWay::TitleBar}) {
        for (const Prompt::Answer answer : {Prompt::Answer::Yes, Prompt::Answer::No, Prompt::Answer::Cancel}) {
            SCOPED_TRACE(closeWayName(way));
            SCOPED_TRACE(int(answer));
            auto w = open();
            w->show();
            fill(*w);
            prompt.clear();
            prompt.answer(answer);
            // The lambda is the click on the window's own Close button; the helper is told by way
            // which of the three ways to take.
            closeBy(w.get(), way, [&] { w->pbClose_Click(); });
            ExpectOneCloseQuestion(prompt);
            stored += answer == Prompt::Answer::Yes ? 1 : 0;
            EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM LostAndFound")), QStringList{QString::number(stored)});
            // Cancel alone keeps the window open. The typed name is still in its box after any of
            // the answers, as the line below checks.
            EXPECT_EQ(w->isVisible(), answer == Prompt::Answer::Cancel);
            EXPECT_EQ(w->txtFound[3]->text(), QStringLiteral("Max Finder"));
        }
    }

    // Nothing typed, or all of it saved: the window closes without a question.
    auto w = open();
    w->show();
    w->pbClose_Click();
    EXPECT_FALSE(w->isVisible());
    // Loads the newest of the items stored by the loop. Assigning to w destroys the window before
    // it.
    w = open(rows(QStringLiteral("SELECT MAX(ItemID) FROM LostAndFound")).value(0).toInt());
    w->show();
    w->txtFound[4]->setText(QStringLiteral("512"));
    prompt.clear();
    w->pbSave_Click();
    // A save makes the current values the ones to compare with, so closing right after it finds
    // nothing unsaved and asks nothing.
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT RoomNumber FROM LostAndFound WHERE RoomNumber = '512'")).size(), 1);

    // A Yes whose save is refused keeps the window and what was typed.
    w = open();
    w->show();
    w->txtFound[4]->setText(QStringLiteral("614"));
    // Yes answers the question about saving, Ok the refusal that follows. With only a room number
    // typed, the save stops at its first check, the missing description.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    w->reject();
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("Please enter the Description for this Found Item.  Thank you."));
    // A refused save must call off the closing as well; otherwise the user's Yes would lose the
    // very values it was meant to keep.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtFound[4]->text(), QStringLiteral("614"));
}

QUORVEL_DB_TEST_SUITE(frmLostFoundTest);

} // namespace
