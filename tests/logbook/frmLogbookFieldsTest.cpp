// The front page of the entry window: dates, the reference time, the description's guard, the
// small commands and their rights, the notification box, Clear and the guest's Deselect.
#include "LogbookWindowFixture.h"
#include "PickListEdit.h"

#include <common/ClickLabel.h>

#include <common/Files.h>
#include <common/frmCalendar.h>
#include <common/modDatabaseOther.h>
#include <contacts/TicklerStore.h>
#include <logbook/DataEntryPanel.h>
#include <logbook/LogbookHandOff.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// These tests fill single boxes of the front page and call the handler that the event would call,
// then compare the box, the flags and the recorded messages. Requests for other windows end in a
// recorder, so a refused command shows as a request that never came. Rights are added to the
// fixture's set in the middle of a test, so that the same command is seen refused first and
// allowed afterwards.
class LogbookFieldsTest : public LogbookWindowTest
{
protected:
    void SetUp() override
    {
        LogbookWindowTest::SetUp();
        frmLogbook::hooks().openWindow = [this](const LogbookWindowRequest& request, QWidget*) {
            opened << request;
            // Kept in a list of its own, in step with opened, so that a test can check the flag by
            // the request's position.
            namesForProfile << request.namesForProfile;
        };
    }
    // Sets the text and then runs the change handler, where the date rules are. Index 0 is the
    // reference date and 1 the arrival.
    void typeDate(int index, const QString& text)
    {
        window->txtSelect[index]->setText(text);
        window->txtSelect_Change(index);
    }
    QList<LogbookWindowRequest> opened;
    QList<bool> namesForProfile;
};

TEST_P(LogbookFieldsTest, ANewEntrysReferenceDateFollowsALaterArrivalUnlessSwitchedOff)
{
    frmLogbook* w = open();
    ASSERT_EQ(w->txtSelect[0]->text(), QStringLiteral("12/20/2024"));
    // An arrival before the reference date of 12/20 moves nothing; the later 12/23 below pulls the
    // reference date along.
    typeDate(1, QStringLiteral("12/18/2024"));
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("12/20/2024"));
    typeDate(1, QStringLiteral("12/23/2024"));
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("12/23/2024"));
    EXPECT_TRUE(w->mEntryChanged);
    // The first change also makes Save the button that Enter presses.
    EXPECT_EQ(w->defaultButton(), w->cmdSave[0]);

    window.reset();
    // The option is set between two windows, so the second one is opened with it in force.
    setOption("DoNotSyncRefDate", true);
    w = open();
    typeDate(1, QStringLiteral("12/23/2024"));
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("12/20/2024"));

    setOption("DoNotSyncRefDate", false);
    const qint32 id = storeEntry();
    window.reset();
    // With the option off again, a stored entry still keeps its reference date: an arrival eight
    // days later leaves 12/20 in place.
    w = open(fromLogbookTab({id}, 1));
    w->cmdOK_Click();
    typeDate(0, QStringLiteral("12/20/2024"));
    typeDate(1, QStringLiteral("12/28/2024"));
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("12/20/2024"));
}

TEST_P(LogbookFieldsTest, ArrowAndPageKeysStepOnlyAValidDate)
{
    frmLogbook* w = open();
    // Key 38 is the up arrow. An empty box offers no date to step from, so it stays empty and the
    // entry stays unchanged.
    w->txtSelect_KeyDown(1, 38);
    EXPECT_EQ(w->txtSelect[1]->text(), QString());
    EXPECT_FALSE(w->mEntryChanged);
    typeDate(2, QStringLiteral("12/31/2024"));
    // Typing the date raised the flag. It is lowered here so that the check after the loop speaks
    // for the key steps alone.
    w->mEntryChanged = false;
    // Up (38) and Page Up (33) add a day, Down (40) and Page Down (34) take one away, and Enter
    // (13) does nothing. Each row starts from the last one's result: 12/31/2024, 1/1/2025,
    // 1/2/2025, then back to 12/31/2024.
    const std::pair<int, const char*> steps[] = {
        {38, "1/1/2025"}, {33, "1/2/2025"}, {40, "1/1/2025"}, {34, "12/31/2024"}, {13, "12/31/2024"}};
    for (const auto& [key, expected] : steps) {
        w->txtSelect_KeyDown(2, key);
        EXPECT_EQ(w->txtSelect[2]->text(), QLatin1String(expected)) << key;
    }
    EXPECT_TRUE(w->mEntryChanged);
}

TEST_P(LogbookFieldsTest, TheReferenceDateBringsTheCategorysThenTheContactsStatusMessage)
{
    // The category's message runs from 12/22 to 12/24 and the contact's covers 12/24 alone, so the
    // two overlap on one day and the test can see which one is chosen.
    ASSERT_TRUE(InsertTickler({QLatin1Char('L'), dinner}, QDate(2024, 12, 22), QDate(2024, 12, 24),
                              QStringLiteral("1111111"), QStringLiteral("Chef away")));
    ASSERT_TRUE(InsertTickler({QLatin1Char('C'), 77}, QDate(2024, 12, 24), QDate(2024, 12, 24),
                              QStringLiteral("1111111"), QStringLiteral("Closed for a party")));
    frmLogbook* w = open();
    typeDate(0, QStringLiteral("12/23/2024"));
    EXPECT_TRUE(w->picTNotes->isHidden()); // no category chosen yet
    chooseCategory(QStringLiteral("Dinner"));
    EXPECT_EQ(w->lblTNotes->text(), QStringLiteral("Chef away"));

    w->entry().contactId = 77;
    // On 12/22 the category does have a message, yet nothing shows: once a contact is linked, the
    // date change looks at the contact's messages.
    typeDate(0, QStringLiteral("12/22/2024"));
    EXPECT_TRUE(w->picTNotes->isHidden()); // the linked contact has none that day
    typeDate(0, QStringLiteral("12/24/2024"));
    EXPECT_FALSE(w->picTNotes->isHidden());
    EXPECT_EQ(w->lblTNotes->text(), QStringLiteral("Closed for a party"));

    // While the message is open the description cannot be used.
    prompt.answer(Prompt::Answer::Ok);
    w->txtDescription_GotFocus();
    EXPECT_TRUE(prompt.texts().value(0).startsWith(QLatin1String("Please acknowledge")));
    // A click on the message is its acknowledgement and closes the pane.
    w->lblTNotes_Click();
    EXPECT_TRUE(w->picTNotes->isHidden());
}

TEST_P(LogbookFieldsTest, AnInvalidReferenceTimeIsClearedWithItsMessage)
{
    frmLogbook* w = open();
    // Three digits are read as one for the hour and two for the minutes, and the hour is padded:
    // 930 becomes 09:30.
    w->txtReferTime->setText(QStringLiteral("930"));
    w->txtReferTime_LostFocus();
    EXPECT_EQ(w->txtReferTime->text(), QStringLiteral("09:30"));
    // Blanks mean that no time was given. They are left as typed and bring no message.
    w->txtReferTime->setText(QStringLiteral("  "));
    w->txtReferTime_LostFocus();
    EXPECT_EQ(w->txtReferTime->text(), QStringLiteral("  "));

    prompt.answer(Prompt::Answer::Ok);
    w->txtReferTime->setText(QStringLiteral("25"));
    w->txtReferTime_LostFocus();
    // The box is emptied, but the message still quotes the 25, so the typed text must be taken
    // before the box is cleared.
    EXPECT_EQ(w->txtReferTime->text(), QString());
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Invalid Refer Time"));
    EXPECT_EQ(prompt.messages()[0].icon, Prompt::Icon::Information);
    EXPECT_EQ(
        prompt.messages()[0].text,
        QStringLiteral("The time you entered '25' is not valid.\r\nYou must enter the time in Standard or Military "
                       "Time format.\r\n\r\nExamples:\r\nStandard:  1:10am, 3:00pm,  11:30pm\r\nMilitary:  1:10,   "
                       "14:00pm, 23:30"));
}

TEST_P(LogbookFieldsTest, FocusOnAnEmptyDescriptionOpensTheCategorysPanel)
{
    const qint32 shirt = addCategory(QStringLiteral("Shirt"));
    addLine(shirt, 0, QStringLiteral("Size"));
    frmLogbook* w = newEntry();
    w->txtDescription_GotFocus();
    EXPECT_TRUE(w->picFrame[2]->isHidden()); // Dinner has no panel lines
    chooseCategory(QStringLiteral("Shirt"));
    // Choosing the category may raise the flag, so it is lowered to show that opening the panel
    // through the focus marks the entry by itself.
    w->mEntryChanged = false;
    w->txtDescription_GotFocus();
    EXPECT_FALSE(w->picFrame[2]->isHidden());
    EXPECT_FALSE(w->imgShowForm->isHidden());
    EXPECT_TRUE(w->mEntryChanged);
    w->cmdExitDE_Click();

    // A stored entry whose text is empty once trimmed opens its panel too; one with text does not.
    const qint32 bare = storeEntry(QString(), false, QStringLiteral("Shirt"));
    const qint32 full = storeEntry(QStringLiteral("Size 12\r\n (AD 2024/12/19 09:00)"), false, QStringLiteral("Shirt"));
    // The pairs hold an id and whether focus should open its panel: the entry without text does,
    // the one with a panel line and signature does not.
    for (const auto& [id, opens] : {std::pair{bare, true}, std::pair{full, false}}) {
        window.reset();
        w = open(fromLogbookTab({id}, 1));
        // The front page is shown by hand because these windows are opened on a stored entry and
        // not through a new one.
        w->picFrame[0]->show();
        w->txtDescription_GotFocus();
        EXPECT_EQ(!w->picFrame[2]->isHidden(), opens) << id;
    }
}

TEST_P(LogbookFieldsTest, RemindersAndReservationsCheckTheUserBeforeTheyOpen)
{
    frmLogbook* w = newEntry();
    // The right is already there, so the refusal that follows can only be about the unsaved entry.
    rights.insert(QStringLiteral("Logbook:12"));
    prompt.answer(Prompt::Answer::Ok);
    w->imgReminder_DblClick();
    EXPECT_EQ(prompt.texts().value(0),
              QStringLiteral("Logbook entry must be <Save>d before sending a reminder.  Thank you."));
    EXPECT_TRUE(opened.isEmpty());

    const qint32 id = storeEntry();
    window.reset();
    w = open(fromLogbookTab({id}, 1));
    w->imgReminder_DblClick();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].window, QStringLiteral("frmSetMessager"));
    EXPECT_EQ(opened[0].logId, id);
    EXPECT_EQ(opened[0].referenceDate, QStringLiteral("12/21/2024"));

    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->imgResCheck_Click();
    EXPECT_EQ(prompt.texts().value(0), QStringLiteral("You are not authorized to Work with Reservations."));
    rights.insert(QStringLiteral("Logbook:10"));
    w->imgResCheck_Click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].window, QStringLiteral("frmReservation"));
    EXPECT_EQ(opened[1].category, QStringLiteral("Dinner"));
    // The names are not meant for a profile here, unlike the request of the Edit command further
    // down.
    EXPECT_EQ(namesForProfile.value(1), false);

    // The guest viewer is refused before any right is looked at.
    logOn(ann, kGuestViewerName, QStringLiteral("GV"));
    prompt.clear();
    // Both rights are still in the set from above, so these two refusals rest on the guest
    // viewer's name.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    w->imgReminder_DblClick();
    w->imgResCheck_Click();
    EXPECT_EQ(prompt.texts(),
              QStringList({QStringLiteral("As a Guest or Restricted User you do not have the ability to use "
                                          "messaging.  Thank you."),
                           QStringLiteral("As a Guest or Restricted User you do not have the ability to use "
                                          "Reservations.  Thank you.")}));
    EXPECT_EQ(opened.size(), 2);

    logOn(ann, QStringLiteral("Ann Desk"), QStringLiteral("AD"));
    w->imgLogo_DblClick();
    w->cmdDocLink_Click();
    // QList::value gives an empty request when the position does not exist, so a window that was
    // not asked for fails the comparison instead of ending the run.
    EXPECT_EQ(opened.value(2).window, QStringLiteral("frmAbout"));
    EXPECT_EQ(opened.value(3).window, QStringLiteral("frmContactDoc"));
    EXPECT_EQ(opened.value(3).lastName, QStringLiteral("O'Brien"));
}

TEST_P(LogbookFieldsTest, TheNotificationBoxTakesFiftyCharacters)
{
    frmLogbook* w = open();
    // With 49 characters in the box the next one is the fiftieth and passes.
    w->cboNotified->setEditText(QString(49, QLatin1Char('a')));
    int key = 'b';
    w->cboNotified_KeyPress(key);
    EXPECT_EQ(key, 'b');
    w->cboNotified->setEditText(QString(50, QLatin1Char('a')));
    // Backspace is let through in a full box, as the text could not be shortened by key otherwise.
    int backspace = 8;
    w->cboNotified_KeyPress(backspace);
    EXPECT_EQ(backspace, 8);
    prompt.answer(Prompt::Answer::Ok);
    w->cboNotified_KeyPress(key);
    // The handler takes the key by reference and sets it to 0 to swallow it; the b had come
    // through unchanged at 49 characters.
    EXPECT_EQ(key, 0);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("50 Character Length Exceeded"));
    EXPECT_EQ(
        prompt.messages()[0].text,
        QStringLiteral("You have exceeded the maximum text lengh for this field.\r\n\r\nPlease revise the text."));
}

TEST_P(LogbookFieldsTest, ClearAsksToSaveAndEmptiesTheFormForANewEntry)
{
    const qint32 id = storeEntry();
    frmLogbook* w = open(fromLogbookTab({id}, 1));
    w->cmdOK_Click();
    w->txtRoomNumber->setText(QStringLiteral("99"));
    w->txtFrontPage_Change();
    // A refused save keeps everything.
    w->txtSelect[0]->clear();
    // Yes asks for the save, and Ok answers its refusal over the empty reference date. Clear has
    // to stop there, before it touches any box.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    w->cmdClear_Click();
    EXPECT_EQ(w->entry().logId, id);
    EXPECT_EQ(w->txtRoomNumber->text(), QStringLiteral("99"));

    w->dePanel->setValue(0, QStringLiteral("kept?"));
    // The panel's flag is lowered after the value is set, so that the check below shows Clear
    // raising it again.
    w->mPanelChanged = false;
    prompt.answer(Prompt::Answer::No);
    w->cmdClear_Click();
    EXPECT_EQ(w->entry().logId, 0);
    // The cleared form gets today's date, as a newly opened window does, and not an empty box.
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("12/20/2024"));
    EXPECT_EQ(w->cboTypes->currentIndex(), -1);
    EXPECT_EQ(w->entry().logTypeId, 0);
    EXPECT_EQ(w->entry().profileId, 0);
    EXPECT_EQ(w->entry().contactId, 0);
    EXPECT_EQ(w->txtLastName->text(), QString());
    EXPECT_EQ(w->runningText(), QString());
    EXPECT_FALSE(w->chkComplete->isChecked() || w->chkCancelled->isChecked() || w->chkOnHold->isChecked() ||
                 w->chkPending->isChecked());
    EXPECT_FALSE(w->picFrame[0]->isHidden());
    EXPECT_TRUE(w->lstTypes->isEnabled());
    EXPECT_EQ(w->lblWhoEntered->text(), QStringLiteral("Ann Desk"));
    EXPECT_FALSE(w->mEntryChanged);
    // Emptying the panel's lines raises this flag again, while the entry's own flag ends false.
    EXPECT_TRUE(w->mPanelChanged);
    EXPECT_EQ(w->dePanel->value(0), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE RoomNumber = '99'")), 0);

    // Nothing changed: no question.
    w->cmdClear_Click();
    // No answer was queued for the second Clear, so a question would have had nothing to answer
    // it. The raised panel flag alone does not bring one.
    EXPECT_EQ(prompt.pendingAnswers(), 0);
}

TEST_P(LogbookFieldsTest, EditOpensTheProfileWindowOnThePanesProfileForThoseWithTheRight)
{
    const qint32 id = storeEntry();
    frmLogbook* w = open(fromLogbookTab({id}, 1));
    // Edit follows the profile shown in the pane, which is held apart from the profile linked to
    // the entry.
    w->entry().paneProfileId = 12;
    prompt.answer(Prompt::Answer::Ok);
    w->cmdEdit_Click();
    EXPECT_EQ(prompt.texts().value(0), QStringLiteral("You are not authorized to Edit the Profile Information."));
    EXPECT_TRUE(opened.isEmpty());

    rights.insert(QStringLiteral("Logbook:7"));
    w->cmdEdit_Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].window, QStringLiteral("frmProfileEdit"));
    EXPECT_EQ(opened[0].profileId, 12);
    EXPECT_EQ(opened[0].lastName, QStringLiteral("O'Brien"));
    EXPECT_EQ(namesForProfile.value(0), true);
}

TEST_P(LogbookFieldsTest, DeselectUnlinksTheGuestForThoseWithTheRight)
{
    const qint32 id = storeEntry();
    frmLogbook* w = open(fromLogbookTab({id}, 1));
    w->mEntryChanged = false;
    prompt.answer(Prompt::Answer::Ok);
    w->cmdDESelect_Click();
    EXPECT_EQ(prompt.texts().value(0), QStringLiteral("You are not authorized to Deselect the Profile Information."));
    // The refusal leaves the link in place, since the right is checked before anything is changed.
    EXPECT_EQ(w->entry().profileId, 12);

    rights.insert(QStringLiteral("Logbook:9"));
    // A chosen group is what brings the notice after the right is granted; Deselect leaves that
    // choice alone.
    w->cboGroup->addItem(QStringLiteral("Wedding"), 3);
    w->cboGroup->setCurrentIndex(w->cboGroup->count() - 1);
    prompt.answer(Prompt::Answer::Ok);
    w->cmdDESelect_Click();
    EXPECT_EQ(w->entry().profileId, 0);
    EXPECT_EQ(w->entry().paneProfileId, 0);
    EXPECT_TRUE(w->lblProfiled->isHidden());
    EXPECT_EQ(prompt.texts().value(1), QStringLiteral("This option does NOT change the selected Group.  If this person "
                                                      "should not be a member of this Group please DESelect the "
                                                      "Group.  Thank you."));
    EXPECT_GE(w->cboGroup->currentIndex(), 0);
    EXPECT_TRUE(w->mEntryChanged);
    w->cmdSave_Click(0);
    // The query reads the column's value and not a number of rows: 0 shows that the save stored
    // the entry without its guest.
    EXPECT_EQ(count(QStringLiteral("SELECT ProfileID FROM Logbook WHERE LogID = ?"), {id}), 0);
}

TEST_P(LogbookFieldsTest, TheDropDownPlacesTheCalendarBelowItsBoxAndTypesThePickedDate)
{
    frmLogbook* w = open();
    // A known window position makes the calendar's place on the screen predictable.
    w->move(100, 50);
    QPoint placed;
    // Plays the user: it notes where the calendar stands, presses Today and returns 1 for a picked
    // date. Another kind of window gets 0, as if cancelled.
    prompt.onModal([&placed](QObject* shown) {
        auto* calendar = qobject_cast<frmCalendar*>(shown);
        if (!calendar)
            return 0;
        placed = calendar->pos();
        calendar->cmdToday_Click();
        return 1;
    });
    w->picDropDown_Click(2);
    const QPoint box = w->txtSelect[2]->mapTo(w, QPoint(0, 0));
    // The offsets are in twips, 15 to a pixel: 1200 / 15 moves the calendar 80 pixels left of the
    // box and 780 / 15 puts it 52 below the box's top edge.
    EXPECT_EQ(placed, QPoint(100 + box.x() - 1200 / 15, 50 + box.y() + 780 / 15));
    EXPECT_EQ(w->txtSelect[2]->text(), QStringLiteral("12/20/2024"));
    EXPECT_TRUE(w->mEntryChanged);
}

// Kept outside the test because the opener below captures nothing and so cannot reach a local
// list.
QStringList gOpenedFiles;

TEST_P(LogbookFieldsTest, DropsTheSmallCommandsAndTheNotificationList)
{
    frmLogbook* w = open();
    // A dropped date runs the date rules as typing does.
    QLabel arrival(QStringLiteral("12/23/2024"));
    // The later arrival also pulls the reference date to 12/23, which proves that the drop went
    // through the change rules.
    w->txtSelect_DragDrop(1, &arrival);
    EXPECT_EQ(w->txtSelect[1]->text(), QStringLiteral("12/23/2024"));
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("12/23/2024"));
    QLineEdit guest(QStringLiteral("G-7"));
    w->txtGuestID_DragDrop(&guest);
    EXPECT_EQ(w->txtGuestID->text(), QStringLiteral("G-7"));
    // Text is taken from a label or a line edit; a button is no source, so the room number stays
    // empty.
    QPushButton other(QStringLiteral("1999"));
    w->txtRoomNumber_DragDrop(&other);
    EXPECT_EQ(w->txtRoomNumber->text(), QString());

    prompt.answer(Prompt::Answer::Ok);
    w->cmdSpellCheck_Click();
    EXPECT_EQ(prompt.texts().value(0), QStringLiteral("There is nothing in the Descriptive Text to spell check!"));

    // The heading row of the document list opens nothing; a row opens its address.
    gOpenedFiles.clear();
    SetUrlOpener([](const QString& path) {
        gOpenedFiles << path;
        return true;
    });
    w->grdDocument->setRowCount(1);
    // A current cell of -1 stands for the heading row, where no document is selected.
    w->grdDocument->setCurrentCell(-1, -1);
    w->grdDocument_DblClick();
    EXPECT_TRUE(gOpenedFiles.isEmpty());
    // The address is read from column 1. The table takes ownership of the item, so it is not
    // deleted here.
    w->grdDocument->setItem(0, 1, new QTableWidgetItem(QStringLiteral("https://example.org/menu.pdf")));
    w->grdDocument->setCurrentCell(0, 0);
    w->grdDocument_DblClick();
    EXPECT_EQ(gOpenedFiles, QStringList{QStringLiteral("https://example.org/menu.pdf")});
    // The opener is global to the program, so the recorder is taken out again for the tests that
    // follow.
    SetUrlOpener(nullptr);

    prompt.answer(Prompt::Answer::Ok);
    w->cmdOther_Click();
    EXPECT_EQ(prompt.texts().value(1), QStringLiteral("You are not authorized to Maintain Guest Notifications."));
    rights.insert(QStringLiteral("Logbook:17"));
    // This text is not part of the list. It shows below that reloading the list after the editor
    // closes also empties the box.
    w->cboNotified->setEditText(QStringLiteral("typed"));
    // Adds one line in the list editor and checks that it was opened on the notification list, not
    // on another pick list.
    prompt.onModal([](QObject* window) {
        if (const frmOtherData* editor = AddInPickListEditor(window, QStringLiteral("Text message")))
            EXPECT_EQ(editor->list(), QStringLiteral("Notified"));
        return 0;
    });
    w->cmdOther_Click();
    EXPECT_EQ(w->cboNotified->findText(QStringLiteral("Text message")), 0);
    EXPECT_EQ(w->cboNotified->currentText(), QString());
}

QUORVEL_DB_TEST_SUITE(LogbookFieldsTest);

} // namespace
