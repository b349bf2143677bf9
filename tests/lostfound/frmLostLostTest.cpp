/*
 * Drives the lost-item window through its own click handlers and checks the result in the
 * controls, the prompts shown and the rows stored. A test opens a window on an item ID, types into
 * its public controls, queues the answers that the coming prompts need, calls a handler and then
 * compares. Tests that need existing items add them before opening the window or searching,
 * because the window works from what is on file at that moment. Several tests let a second desk
 * change the same item, so that a window holding old values meets newer stored ones.
 */
#include "CloseWays.h"
#include "LostFoundWindowFixture.h"
#include "RowsArriving.h"
#include "WindowShot.h"

#include <common/Files.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <lostfound/LostFoundReturn.h>
#include <lostfound/PhotoFolder.h>
#include <lostfound/frmLostAndFound.h>
#include <lostfound/frmLostFound.h>
#include <lostfound/frmLostLost.h>
#include <platform/db/BackgroundWork.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace {

class frmLostLostTest : public LostFoundWindowFixture
{
protected:
    // Loads the window the way a caller does, with the ID passed as text. ID 0 gives a blank item
    // that has not been saved, and any other ID must already be on file. The caller owns the
    // window, so resetting the pointer destroys it.
    std::unique_ptr<frmLostLost> open(qint32 id = 0)
    {
        auto window = std::make_unique<frmLostLost>();
        window->Form_Load(QString::number(id));
        return window;
    }
    // findText returns -1 for a text that is not in the list, and setting that index leaves the
    // box without a selection. A missing list entry therefore shows up later as a "Please select"
    // prompt and not here.
    static void choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }
    // Enters enough for a save to pass its checks. The date is left alone because loading a new
    // item has already set it. The apostrophe in O'Neil is deliberate test data: it has to survive
    // the trip into the database and back.
    static void fill(frmLostLost& w)
    {
        w.txtLost0->setPlainText(QStringLiteral("Blue scarf"));
        choose(w.cboCategory, QStringLiteral("Clothing"));
        choose(w.cboLocation, QStringLiteral("Pool"));
        w.txtLost[2]->setText(QStringLiteral("Olga"));
        w.txtLost[3]->setText(QStringLiteral("O'Neil"));
        w.txtLost[12]->setText(QStringLiteral("714"));
        w.txtLost[11]->setText(QStringLiteral("olga@example.com"));
    }
};

TEST_P(frmLostLostTest, SaveChecksTheFieldsInOrderThenInsertsAndUpdates)
{
    auto w = open();
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("3/4/2031"));
    // One round of the save check: the correction to make first, and the one message expected
    // after it. The corrections add up, because all rounds work on the same window.
    struct Step
    {
        std::function<void(frmLostLost&)> fix;
        const char* message;
    };
    // The order of the entries is the order of the checks. Each entry cures only the complaint
    // before it, so the save gets exactly one check further. The first changes nothing and meets
    // the blank window.
    const Step steps[] = {
        {[](frmLostLost&) {}, "Please enter the Description for this Lost Item.  Thank you."},
        {[](frmLostLost& f) { f.txtLost0->setPlainText(QStringLiteral("Blue scarf")); },
         "Please select the Category for this Item.  Thank you."},
        {[](frmLostLost& f) { choose(f.cboCategory, QStringLiteral("Clothing")); },
         "Please select the Location where this Item was Lost.  Thank you."},
        {[](frmLostLost& f) {
             choose(f.cboLocation, QStringLiteral("Pool"));
             // February 30 has the right shape but is no calendar day. The next step empties the
             // field and gets past this check, so a missing date is accepted while an impossible
             // one is refused.
             f.txtSelect[0]->setText(QStringLiteral("2/30/2031"));
         },
         "Please enter a valid Date Lost for this Item.  Thank you."},
        {[](frmLostLost& f) { f.txtSelect[0]->clear(); }, "Please enter the First Name.  Thank you."},
        {[](frmLostLost& f) { f.txtLost[2]->setText(QStringLiteral("Olga")); },
         "Please enter the Last Name.  Thank you."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        step.fix(*w);
        // Forgets the previous round's message, so that the comparison below sees this round's
        // alone. The answer has to be queued before the click, since the prompt appears inside it.
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        w->pbSave_Click(0);
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(step.message)});
    }
    // None of the six refused saves may have left a partial row behind.
    EXPECT_TRUE(rows(QStringLiteral("SELECT ItemID FROM LostAndFound")).isEmpty());

    // The last name was the only thing still missing. No answer is queued, as this save must go
    // through without a prompt.
    w->txtLost[3]->setText(QStringLiteral("O'Neil"));
    prompt.clear();
    w->pbSave_Click(0);
    EXPECT_TRUE(prompt.texts().isEmpty());
    // The insert writes the new ID back into the window. toInt gives 0 for text that is no number,
    // so the assertion also catches a field that was never filled.
    const qint32 id = w->txtItemID->text().toInt();
    ASSERT_GT(id, 0);
    // LostDate is empty between the two bars because the date was cleared during the steps above.
    // The row holds the short form AB, while the label below shows the full name.
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemStatus, ItemText, LostDate, LastName, LastStatusBy FROM LostAndFound")),
              QStringList{QStringLiteral("L|Blue scarf||O'Neil|AB")});
    EXPECT_EQ(w->txtLost[1]->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->lblEntered->text(), QStringLiteral("Entered by: Ann Bell on 2031/03/04 09:05"));
    EXPECT_TRUE(w->pbPrint->isEnabled());
    EXPECT_TRUE(w->itemsChanged());

    // The window now has an ID, so this save must update. A second insert would show as a second
    // row in the query below, which expects the one row with its old ID.
    w->txtSelect[0]->setText(QStringLiteral("3/2/2031"));
    w->txtLost[1]->setText(QStringLiteral("1,250.50"));
    w->pbSave_Click(0);
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemID, LostDate FROM LostAndFound")),
              QStringList{QString::number(id) + QStringLiteral("|2031/03/02")});
    // The grouping comma is dropped on the way in: "1,250.50" is stored as 1250.5. Comparing as a
    // number ignores how a database writes its decimals, and 1250.5 is exact in binary, so plain
    // equality holds.
    EXPECT_EQ(rows(QStringLiteral("SELECT EstValueLost FROM LostAndFound")).value(0).toDouble(), 1250.5);

    // A value that is no number stores nothing.
    w->txtLost[1]->setText(QStringLiteral("1-2"));
    // Only the stored value matters in this step, so whatever the save says about the bad input is
    // left open.
    prompt.allowUnexpected();
    w->pbSave_Click(0);
    EXPECT_EQ(rows(QStringLiteral("SELECT EstValueLost FROM LostAndFound")).value(0).toDouble(), 1250.5);
}

TEST_P(frmLostLostTest, SaveAndRepeatStartsTheGuestsNextItemOnlyWhenNothingMatched)
{
    auto w = open();
    fill(*w);
    w->txtLost[1]->setText(QStringLiteral("30"));
    w->txtSearch->setText(QStringLiteral("scarf"));
    w->pbSave_Click(1); // no found item on file
    // ID 0 means the window is back on a new item. What belongs to the single item is emptied,
    // while the category and the guest's details stay for the next one.
    EXPECT_EQ(w->txtItemID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->txtLost0->toPlainText().isEmpty());
    EXPECT_TRUE(w->txtLost[1]->text().isEmpty());
    EXPECT_TRUE(w->txtSearch->text().isEmpty());
    EXPECT_EQ(w->cboCategory->currentText(), QStringLiteral("Clothing"));
    EXPECT_EQ(w->txtLost[3]->text(), QStringLiteral("O'Neil"));
    EXPECT_EQ(w->txtLost[12]->text(), QStringLiteral("714"));
    EXPECT_FALSE(w->pbPrint->isEnabled());

    // Only a description is typed for the second item. The save would stop at a prompt if the
    // category, location or guest had not been carried over.
    w->txtLost0->setPlainText(QStringLiteral("Red scarf"));
    w->pbSave_Click(1);
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemText, LastName FROM LostAndFound ORDER BY ItemID")),
              (QStringList{QStringLiteral("Blue scarf|O'Neil"), QStringLiteral("Red scarf|O'Neil")}));

    // With three candidates the count is shown and the window keeps the item.
    for (const char* text : {"Scarf, red", "Scarf, blue", "Red scarf"})
        addFound(foundItem(QLatin1String(text), QStringLiteral("Clothing")));
    w->txtLost0->setPlainText(QStringLiteral("Scarf"));
    w->txtSearch->setText(QStringLiteral("scarf"));
    w->chkSearch[0]->setChecked(true);
    w->chkSearch[2]->setChecked(true);
    w->txtSelect[0]->clear(); // a ticked date without a date is left out
    prompt.answer(Prompt::Answer::Ok);
    w->pbSave_Click(1);
    // The item is saved first and the candidates are reported afterwards: the ID below is no
    // longer 0, yet the description is still in place.
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Possible Match"));
    EXPECT_TRUE(prompt.messages()[0].text.startsWith(QStringLiteral("The system has located 3 possible matches.")));
    EXPECT_NE(w->txtItemID->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtLost0->toPlainText(), QStringLiteral("Scarf"));
    // Four rows are the heading row 0 and three candidates. "Red scarf" was added last but stands
    // in row 1, so the list does not follow the order of entry.
    EXPECT_EQ(w->grdSearch->Rows(), 4);
    EXPECT_EQ(w->grdSearch->TextMatrix(1, 1), QStringLiteral("Red scarf"));
    EXPECT_EQ(w->grdSearch->TextMatrix(1, 4), QStringLiteral("Max Finder"));
    EXPECT_EQ(w->grdSearch->TextMatrix(0, 7), QStringLiteral("PhotoName"));
    w->show();
    SaveWindowShot(w.get(), QStringLiteral("frmLostLost"));
}

TEST_P(frmLostLostTest, ManyCandidatesShowAFirstScreenAtOnceTheRestBesideAndASaveCountsEveryOne)
{
    // More than the grid's first screen (50 rows while the window is not shown).
    constexpr int kMany = 120;
    // Adding 1000 keeps the numbers four digits long, so text order equals number order and row n
    // holds "Umbrella 1000+n". With plain 1 to 120, "Umbrella 10" would sort before "Umbrella 2".
    for (int i = 1; i <= kMany; ++i)
        addFound(foundItem(QStringLiteral("Umbrella %1").arg(1000 + i), QStringLiteral("Clothing")));
    auto w = open();
    fill(*w);
    w->txtSearch->setText(QStringLiteral("umbrella"));
    w->txtSelect[0]->clear(); // no date to compare
    prompt.answer(Prompt::Answer::Ok);
    w->pbSave_Click(0);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages()[0].text.startsWith(QStringLiteral("The system has located 120 possible matches.")));
    // After a save the grid is complete at once, with 120 candidates and the heading row, and
    // there is no wait for later rows as in the search below.
    EXPECT_EQ(w->grdSearch->Rows(), kMany + 1);

    w->cmdSearchFor_Click();
    // The heading row and the first 50 candidates are there when the click returns. The other 70
    // come in afterwards.
    EXPECT_EQ(w->grdSearch->Rows(), 51);
    EXPECT_TRUE(RowsStillComing(w->grdSearch));
    ASSERT_TRUE(LetTheRestArrive(w->grdSearch));
    ASSERT_EQ(w->grdSearch->Rows(), kMany + 1);
    // Rows 50 and 51 lie on either side of the join between the first screen and the later rows,
    // where one could be lost or repeated. Rows 1 and 120 are the two ends.
    for (int row : {1, 50, 51, kMany})
        EXPECT_EQ(w->grdSearch->TextMatrix(row, 1), QStringLiteral("Umbrella %1").arg(1000 + row));

    // A new search stops the old one.
    w->cmdSearchFor_Click();
    // Without rows still on their way, the next search would have nothing to stop and the check
    // would prove nothing.
    ASSERT_TRUE(RowsStillComing(w->grdSearch));
    w->txtSearch->setText(QStringLiteral("Umbrella 1007"));
    w->cmdSearchFor_Click();
    ASSERT_TRUE(LetTheRestArrive(w->grdSearch));
    // The heading and one match. Rows of the stopped search that still arrived would raise this
    // count.
    ASSERT_EQ(w->grdSearch->Rows(), 2);
    EXPECT_EQ(w->grdSearch->TextMatrix(1, 1), QStringLiteral("Umbrella 1007"));

    // A window closed while its candidates arrive takes no more of them.
    w->txtSearch->setText(QStringLiteral("umbrella"));
    w->cmdSearchFor_Click();
    ASSERT_TRUE(RowsStillComing(w->grdSearch));
    w.reset();
    // The background work can outlive the window, so it is waited for first. Handling the pending
    // events then delivers anything it queued for the window that is gone.
    EXPECT_TRUE(BackgroundWork::waitForNone(30000));
    QCoreApplication::processEvents();
}

TEST_P(frmLostLostTest, MatchHandsThePairOverAndARecordedReturnClearsTheWindow)
{
    const qint32 found = addFound(foundItem(QStringLiteral("Blue scarf"), QStringLiteral("Clothing")));
    const qint32 lost = addLost(lostItem(QStringLiteral("Blue scarf"), QStringLiteral("Clothing")));
    auto w = open(lost);
    EXPECT_EQ(w->txtLost[2]->text(), QStringLiteral("Olga"));
    EXPECT_EQ(w->cboLocation->currentText(), QStringLiteral("Pool"));
    w->cmdSearchFor_Click();
    // No search word is typed here, yet the stored found item is listed: the heading and one
    // candidate.
    ASSERT_EQ(w->grdSearch->Rows(), 2);

    // The rights change while the window is open, so the click itself has to check them. Right 10
    // alone is not enough to match, and adding 11 moves the refusal on to the missing selection.
    rights = {10};
    prompt.answer(Prompt::Answer::Ok);
    w->cmdMatch_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to Match Lost Items.")});
    rights = {10, 11};
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->cmdMatch_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("No Item Selected.")});

    // The click handler takes its row from the mouse cell, so the cell has to be set first. Row 1
    // is the first candidate, below the headings.
    w->grdSearch->setMouseCell(1, 0);
    w->grdSearch_Click();
    w->cmdMatch_Click(); // closed without a return: the window keeps the item
    // Exactly one request shows that the two refused clicks above handed nothing over.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].lostId, lost);
    EXPECT_EQ(requests[0].foundId, found);
    EXPECT_EQ(w->txtItemID->text(), QString::number(lost));

    // From here on the hand-over reports a recorded return. The same click now empties the window,
    // and itemsChanged tells whoever opened it that the stored items differ.
    matchRecorded = true;
    w->cmdMatch_Click();
    EXPECT_EQ(w->txtItemID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->txtLost[2]->text().isEmpty());
    EXPECT_TRUE(w->itemsChanged());

    // Without the add right the item is shown read-only.
    rights = {11};
    auto readOnly = open(lost);
    EXPECT_FALSE(readOnly->pbSave[0]->isEnabled());
    EXPECT_FALSE(readOnly->pbSave[1]->isEnabled());
    EXPECT_TRUE(readOnly->pbDelete->isHidden());
    EXPECT_TRUE(readOnly->cmdMatch->isHidden());
}

TEST_P(frmLostLostTest, DeleteAsksThenLogsOnlyWhatWasDeleted)
{
    const qint32 lost = addLost(lostItem(QStringLiteral("Wallet")));
    // An item with ID 0 has no row to delete, so the window gives a notice and does not ask for
    // confirmation.
    auto unsaved = open();
    prompt.answer(Prompt::Answer::Ok);
    unsaved->pbDelete_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("This Item has not been saved, it may not be selected for "
                                                         "deletion.\rNo action will occur.  Thank you.")});

    auto w = open(lost);
    // Both windows load the item before either deletes it, which leaves this one showing a row
    // that will soon be gone.
    auto other = open(lost);
    prompt.clear();
    prompt.answer(Prompt::Answer::Yes);
    w->pbDelete_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Press <Yes> to DELETE this Lost Item Entry.\r"
                                                         "Press <No> if you DO NOT wish to delete.")});
    EXPECT_TRUE(rows(QStringLiteral("SELECT ItemID FROM LostAndFound")).isEmpty());
    EXPECT_EQ(w->txtItemID->text(), QStringLiteral("0"));
    EXPECT_EQ(activityLog().count(QStringLiteral("User: Ann Bell Deleted the Lost Item: Wallet on: ")), 1);

    // The other desk's window finds the item gone: nothing deleted, nothing logged, nothing saved.
    prompt.clear();
    // The answers are used in order: Yes to the delete question, Ok to the notice that follows it,
    // and Ok to the notice from the save. mid(1) below skips the question and keeps the two
    // notices.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    other->pbDelete_Click();
    other->pbSave_Click(0);
    EXPECT_EQ(prompt.texts().mid(1), (QStringList{kItemNoLongerOnFile, kItemNoLongerOnFile}));
    EXPECT_EQ(activityLog().count(QStringLiteral("Deleted the Lost Item")), 1);
    EXPECT_TRUE(rows(QStringLiteral("SELECT ItemID FROM LostAndFound")).isEmpty());

    // A card number typed into the description does not reach the log.
    auto card = open(addLost(lostItem(QStringLiteral("Wallet with card 4111 1111 1111 1111"))));
    // The 16 digits are logged without their spaces, the first 12 as x and the last four readable:
    // "4111 1111 1111 1111" becomes "xxxxxxxxxxxx1111".
    prompt.clear();
    prompt.answer(Prompt::Answer::Yes);
    card->pbDelete_Click();
    EXPECT_TRUE(activityLog().contains(QStringLiteral("Deleted the Lost Item: Wallet with card xxxxxxxxxxxx1111 on")))
        << activityLog().toStdString();
}

TEST_P(frmLostLostTest, AnItemReturnedAtAnotherDeskKeepsItsReturnAndIsOfferedAsStored)
{
    const qint32 lost = addLost(lostItem(QStringLiteral("Wallet")));
    // Opened before the return is recorded, so the window still holds the item as a lost one.
    auto w = open(lost);
    w->show();
    ItemReturn r; // the return another desk records meanwhile
    r.request = MatchRequest{lost, addFound(foundItem(QStringLiteral("Wallet")))};
    r.returnMethod = QStringLiteral("Courier");
    r.lastName = QStringLiteral("Returned");
    ASSERT_EQ(LFMatchItem(r), ItemReturnResult::Returned);
    const QString stored = QStringLiteral("SELECT ItemStatus, LastName, FinderName FROM LostAndFound");
    // Two items went in and one row is left. It has status D, the last name given with the return
    // and the finder of the found item, so comparing it later shows at once whether a stale save
    // got through.
    const QStringList returned{QStringLiteral("D|Returned|Max Finder")};

    w->txtLost[3]->setText(QStringLiteral("Stale"));
    // No turns down the offer to load the stored item. The refused save must leave the returned
    // row as it is.
    prompt.answer(Prompt::Answer::No);
    w->pbSave_Click(0);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral(
        "This item was changed at another workstation after it was opened here: it is now a disposed item.  Your "
        "changes have not been saved.")));
    EXPECT_EQ(rows(stored), returned);
    prompt.clear();
    // Yes confirms the deletion, and No again declines to load the stored item once the deletion
    // has been refused.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::No);
    w->pbDelete_Click();
    EXPECT_TRUE(prompt.texts().last().contains(QStringLiteral("It has not been deleted.")));
    EXPECT_EQ(rows(stored), returned);
    EXPECT_FALSE(activityLog().contains(QStringLiteral("Deleted the Lost Item")));

    prompt.clear();
    // This time the offer is accepted. The stored item replaces the typed "Stale", nothing counts
    // as unsaved any more, and an item already returned can be neither saved nor deleted.
    prompt.answer(Prompt::Answer::Yes);
    w->pbSave_Click(0);
    EXPECT_EQ(w->txtLost[3]->text(), QStringLiteral("Returned"));
    EXPECT_FALSE(w->hasUnsavedChanges());
    EXPECT_FALSE(w->pbSave[0]->isEnabled());
    EXPECT_FALSE(w->pbSave[1]->isEnabled());
    EXPECT_TRUE(w->pbDelete->isHidden());
    SaveWindowShot(w.get(), QStringLiteral("frmLostLost_returnedElsewhere"));
}

TEST_P(frmLostLostTest, TheGuestComesFromTheProfilePickerAndPrintIsTheSitesChoice)
{
    auto w = open();
    // Each entry names a control, an index and a value. Only entries for txtLost are taken: the
    // one for txtOther has index 3, and txtLost 3 staying empty shows that the name is checked as
    // well as the index.
    w->TakePickedProfile({{QStringLiteral("txtLost"), 2, QStringLiteral("Ida")},
                          {QStringLiteral("txtLost"), 11, QStringLiteral("ida@example.com")},
                          {QStringLiteral("txtOther"), 3, QStringLiteral("ignored")}});
    EXPECT_EQ(w->txtLost[2]->text(), QStringLiteral("Ida"));
    EXPECT_EQ(w->txtLost[11]->text(), QStringLiteral("ida@example.com"));
    EXPECT_TRUE(w->txtLost[3]->text().isEmpty());
    EXPECT_TRUE(w->pbPrint->isHidden());

    // Set before the next window is opened. The window above was loaded without this value and has
    // its print button hidden.
    SetValueFromKey(QStringLiteral("Property"), QStringLiteral("zor"));
    const qint32 lost = addLost(lostItem(QStringLiteral("Wallet")));
    auto zor = open(lost);
    EXPECT_FALSE(zor->pbPrint->isHidden());
    // Typed but not saved, so the printed text can only have come from the control and not from
    // the row.
    zor->txtLost[3]->setText(QStringLiteral("Lee (unsaved)"));
    zor->pbPrint_Click();
    EXPECT_EQ(printed, QStringList{QStringLiteral("Lost Item|ZUROPrintLostItem")});
    // The form reads the window as the desk sees it, and who handled the item from its data.
    const QString window = QStringLiteral("frmLostLost");
    EXPECT_EQ(printedContext.text(window, QStringLiteral("txtItemID")), QString::number(lost));
    EXPECT_EQ(printedContext.text(window, QStringLiteral("txtLost(0)")), QStringLiteral("Wallet"));
    EXPECT_EQ(printedContext.text(window, QStringLiteral("txtLost(3)")), QStringLiteral("Lee (unsaved)"));
    // Both sides are tested for being empty, so the check holds with or without a recorded user:
    // the form names someone exactly when the window's label does.
    EXPECT_EQ(printedContext.text(window, QStringLiteral("LastStatusBy.Name")).isEmpty(),
              zor->lblEntered->text().isEmpty());
    EXPECT_TRUE(registeredPrintContext().text(window, QStringLiteral("txtItemID")).isEmpty()); // that request only
}

TEST_P(frmLostLostTest, TheLostAndFoundWindowOpensTheItemWindowOfItsChosenRow)
{
    const qint32 lost = addLost(lostItem(QStringLiteral("Wallet")));
    const qint32 found = addFound(foundItem(QStringLiteral("Ring")));
    frmLostAndFound hub;
    QStringList opened;
    for (int i = 0; i < 2; ++i) {
        // Queued twice, once for each window opened below. qobject_cast gives null for the wrong
        // class, so the note also records which kind of window came up. Returning Rejected closes
        // it without a change.
        prompt.onModal([&opened](QObject* window) {
            if (auto* lostWindow = qobject_cast<frmLostLost*>(window))
                opened << QStringLiteral("lost ") + lostWindow->txtItemID->text();
            if (auto* foundWindow = qobject_cast<frmLostFound*>(window))
                opened << QStringLiteral("found ") + foundWindow->lblItemID->text();
            return int(QDialog::Rejected);
        });
    }
    // The hook gets only the kind of window and the hub, so the item to open has to be set on the
    // hub beforehand.
    hub.setItemId(lost);
    frmLostAndFound::defaultHooks().showItemWindow(LostFoundItemWindow::Lost, &hub);
    hub.setItemId(found);
    frmLostAndFound::defaultHooks().showItemWindow(LostFoundItemWindow::Found, &hub);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("lost ") + QString::number(lost),
                                   QStringLiteral("found ") + QString::number(found)}));
}

// Filled by the free function below, which has no object or captured variable to collect into. It
// outlives a test, so it is emptied before use.
QStringList g_lostOpened;

// Stands in for the real opener: it notes the path and reports success without starting a viewer.
bool recordLostOpen(const QString& path)
{
    g_lostOpened << path;
    return true;
}

TEST_P(frmLostLostTest, ADoubleClickOpensOnlyAPictureOfThePhotoFolder)
{
    QDir().mkpath(PhotoFolder());
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(PhotoFolder() + QStringLiteral("scarf.jpg")));
    // This picture does exist, but outside the photo folder. Its row must be refused for where the
    // file lies, while missing.jpg is refused because there is no file.
    ASSERT_TRUE(image.save(gNetworkPath + QStringLiteral("outside.jpg")));
    for (const char* name : {"scarf.jpg", "../outside.jpg", "missing.jpg"}) {
        ItemRecord item = foundItem(QStringLiteral("Scarf ") + QLatin1String(name));
        item.photographName = QLatin1String(name);
        addFound(item);
    }
    auto w = open(addLost(lostItem(QStringLiteral("Scarf"))));
    w->cmdSearchFor_Click();
    ASSERT_EQ(w->grdSearch->Rows(), 4);
    SetUrlOpener(&recordLostOpen);
    g_lostOpened.clear();
    for (int row = 1; row < 4; ++row) {
        w->grdSearch->setMouseCell(row, 1);
        w->grdSearch_DblClick();
        // Match remains available on each of the three rows, whether or not its picture was
        // opened.
        EXPECT_TRUE(w->cmdMatch->isEnabled());
    }
    // Put back before the assertions, because a failing ASSERT leaves the test at once and would
    // hand the recorder on to later tests.
    SetUrlOpener(nullptr);
    ASSERT_EQ(g_lostOpened.size(), 1);
    EXPECT_TRUE(g_lostOpened[0].endsWith(QStringLiteral("FoundImages/scarf.jpg"))) << g_lostOpened[0].toStdString();
}

TEST_P(frmLostLostTest, ClosingWithTypedValuesAsksAndEachAnswerDoesWhatItSays)
{
    // The rows pile up over the nine rounds, as the table is not emptied in between. Only a Yes
    // adds one, so the count rises by one for each way of closing and ends at 3.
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
            closeBy(w.get(), way, [&] { w->pbClose_Click(); });
            ExpectOneCloseQuestion(prompt);
            stored += answer == Prompt::Answer::Yes ? 1 : 0;
            EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM LostAndFound")), QStringList{QString::number(stored)});
            // Yes and No both close the window, and only Cancel keeps it open. The typed values
            // are still in the controls after each of the three answers.
            EXPECT_EQ(w->isVisible(), answer == Prompt::Answer::Cancel);
            EXPECT_EQ(w->txtLost[12]->text(), QStringLiteral("714"));
        }
    }

    // Nothing typed, or all of it saved: no question.
    prompt.clear();
    // Loading a new item fills in the date by itself, and that must not count as something typed.
    auto w = open();
    w->show();
    w->pbClose_Click();
    EXPECT_FALSE(w->isVisible());
    w = open();
    w->show();
    fill(*w);
    w->pbSave_Click(0);
    // After a complete save the window must close without asking. No answer is queued, and the
    // last check lists any prompt that did appear.
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
}

// TEST_P only defines the tests. They run once the suite is instantiated with its parameters,
// which is what this line is for.
QUORVEL_DB_TEST_SUITE(frmLostLostTest);

} // namespace
