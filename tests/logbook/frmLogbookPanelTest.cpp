// The category box and the data-entry panel of the entry window: the category change and its
// question, status messages, reading the panel back from the entry text, closing it, the
// pick lists and the value boxes.
#include "LogbookWindowFixture.h"

#include <common/ClickLabel.h>
#include "WindowShot.h"

#include <contacts/TicklerStore.h>
#include <logbook/DataEntryPanel.h>
#include <logbook/DataEntryLines.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QString kLogbookPanelStamp = QStringLiteral(" (AD 2024/12/20 10:30)");

// Helpers that write categories, lines, status messages and day limits straight into the database,
// ahead of the window that is to read them. The tests then drive the window by calling its
// handlers directly and look at three places: the panel's boxes, the entry's text in the window,
// and the text stored after a save.
class LogbookPanelTest : public LogbookWindowTest
{
protected:
    // Stores a status message under a kind and an id; the tests here use kind L with a category's
    // id. It is valid from 1 to 31 December 2024, the month of the dates used in these tests. A
    // failed ASSERT leaves this helper but not the calling test.
    void addMessage(QChar kind, qint32 id, const QString& text)
    {
        ASSERT_TRUE(
            InsertTickler({kind, id}, QDate(2024, 12, 1), QDate(2024, 12, 31), QStringLiteral("1111111"), text));
    }
    // Sets how many entries of a category one day may hold before the window warns.
    void setDayLimit(qint32 logTypeId, int limit)
    {
        ASSERT_TRUE(
            Sql::exec(db(), QStringLiteral("UPDATE LogType SET DayLogs = ? WHERE LogTypeID = ?"), {limit, logTypeId}));
    }
    // A category "Shirt" with lines Size & Fit (0), Notes (1) and Room (3).
    qint32 addShirt()
    {
        const qint32 shirt = addCategory(QStringLiteral("Shirt"));
        addLine(shirt, 0, QStringLiteral("Size & Fit"));
        addLine(shirt, 1, QStringLiteral("Notes"));
        // Number 2 is left out on purpose: a line's number is also the index of its box, so Room
        // is read from box 3 although it is the third line.
        addLine(shirt, 3, QStringLiteral("Room"));
        return shirt;
    }
};

TEST_P(LogbookPanelTest, ChoosingACategoryShowsItsPanelIconAndStatusMessage)
{
    const qint32 shirt = addShirt();
    addMessage(QLatin1Char('L'), shirt, QStringLiteral("Tailor closed on Sundays"));
    frmLogbook* w = newEntry();
    EXPECT_TRUE(w->imgShowForm->isHidden());
    EXPECT_TRUE(w->picTNotes->isHidden());

    chooseCategory(QStringLiteral("Shirt"));
    EXPECT_FALSE(w->imgShowForm->isHidden());
    EXPECT_FALSE(w->picTNotes->isHidden());
    EXPECT_EQ(w->lblTNotes->text(), QStringLiteral("Tailor closed on Sundays"));
    EXPECT_EQ(w->entry().logTypeId, shirt);
    EXPECT_TRUE(w->mEntryChanged);
    // The panel waits for its message to be acknowledged.
    prompt.answer(Prompt::Answer::Ok);
    // The message is still showing, so the click brings up the reminder and the panel stays
    // hidden.
    w->imgShowForm_Click();
    EXPECT_TRUE(w->picFrame[2]->isHidden());
    EXPECT_TRUE(prompt.texts().value(0).startsWith(QLatin1String("Please acknowledge that you have read the Logbook")));

    // A reference date that is no date leaves the message box as it is.
    w->txtSelect[0]->setText(QStringLiteral("someday"));
    chooseCategory(QStringLiteral("Dinner"));
    // Dinner is given no lines in this test, so choosing it takes the panel icon away.
    EXPECT_TRUE(w->imgShowForm->isHidden());
    EXPECT_FALSE(w->picTNotes->isHidden());
    EXPECT_EQ(w->lblTNotes->text(), QStringLiteral("Tailor closed on Sundays"));
    EXPECT_EQ(w->entry().logTypeId, dinner);
    EXPECT_EQ(prompt.texts().size(), 1); // a new entry is never asked about the change
}

TEST_P(LogbookPanelTest, ChangingAStoredEntrysCategoryWarnsThenAsksAndNoBringsTheOldOneBack)
{
    const qint32 shirt = addShirt();
    // A limit of 1 together with the other Shirt entry stored below means that the day is already
    // full when this entry is to become a Shirt.
    setDayLimit(shirt, 1);
    addMessage(QLatin1Char('L'), dinner, QStringLiteral("Book the terrace"));
    const qint32 id = storeEntry();
    storeEntry(QStringLiteral("other"), false, QStringLiteral("Shirt"));
    frmLogbook* w = open(fromLogbookTab({id}, 1));
    // Acknowledges the status message that came up for Dinner, so that it does not stand in the
    // way of the category change.
    w->cmdOK_Click();
    ASSERT_EQ(w->entry().loadedCategory, QStringLiteral("Dinner"));

    // The answers are used in the order of the boxes: Ok for the day-limit warning, then No to the
    // question about the change.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::No);
    chooseCategory(QStringLiteral("Shirt"));
    EXPECT_EQ(prompt.texts(),
              QStringList({QStringLiteral("There are a maximum of 1 entry for Shirt on this date.  We have already "
                                          "logged 1 entry."),
                           QStringLiteral("Do you REALLY wish to change the Type of this Reservation from Dinner to "
                                          "Shirt?")}));
    // No brings back the box, the category id and Dinner's status message together. The entry
    // still counts as changed.
    EXPECT_EQ(w->cboTypes->currentText(), QStringLiteral("Dinner"));
    EXPECT_EQ(w->entry().logTypeId, dinner);
    EXPECT_EQ(w->lblTNotes->text(), QStringLiteral("Book the terrace"));
    EXPECT_TRUE(w->mEntryChanged);

    prompt.clear();
    // Choosing the category the entry already has neither warns nor asks.
    chooseCategory(QStringLiteral("Dinner"));
    EXPECT_TRUE(prompt.texts().isEmpty());

    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Yes);
    chooseCategory(QStringLiteral("Shirt"));
    EXPECT_EQ(w->entry().logTypeId, shirt);
    // After Yes the loaded category moves along with the id; it is the name that the question
    // gives as the old type.
    EXPECT_EQ(w->entry().loadedCategory, QStringLiteral("Shirt"));
    EXPECT_TRUE(w->picTNotes->isHidden());
}

TEST_P(LogbookPanelTest, ThePanelReadsItsValuesBackAndItsSaveReplacesOnlyTheHead)
{
    addShirt();
    // The tail begins at the first stamp, with the space before it. The later note holds an
    // apostrophe, brackets and the word Size, none of which may be taken for a panel line, and the
    // save must give all of it back unchanged.
    const QString tail = QStringLiteral(" (AD 2024/12/19 09:00) ~~~ it's for Tom (Size 12) (AD 2024/12/19 09:05)");
    // The head tries three things at once: a label in lower case, a value with a bare line feed
    // inside it, and a value made of spaces. Each line ends with a carriage return and line feed,
    // which is how the inner line feed is told from the end of a line.
    const QString head = QStringLiteral("size & fit 12\r\nNotes first\nsecond\r\nRoom    \r\n");
    const qint32 id = storeEntry(head + tail, false, QStringLiteral("Shirt"));
    frmLogbook* w = open(fromLogbookTab({id}, 1));
    ASSERT_FALSE(w->imgShowForm->isHidden());
    w->imgShowForm_Click();

    ASSERT_FALSE(w->picFrame[2]->isHidden());
    // A single ampersand in a QLabel can mark a shortcut key, so the label text carries it
    // doubled.
    EXPECT_EQ(w->dePanel->lblLabel[0]->text(), QStringLiteral("Size && Fit"));
    EXPECT_EQ(w->dePanel->value(0), QStringLiteral("12"));
    EXPECT_EQ(w->dePanel->value(1), QStringLiteral("first\nsecond"));
    // Four spaces follow the label in the stored text; the first one separates it from the value,
    // so three remain.
    EXPECT_EQ(w->dePanel->value(3), QStringLiteral("   "));
    // The head is 15 + 20 + 10 = 45 characters long, line ends included, and the split falls right
    // behind it.
    EXPECT_EQ(w->mPanelSplitPos, head.size());
    EXPECT_EQ(w->mPanelTailLen, tail.size());
    // Filling the boxes from the text must not count as typing; the flag is set by the new value
    // further down.
    EXPECT_FALSE(w->mPanelChanged);
    EXPECT_FALSE(w->imgContact->isHidden());
    EXPECT_EQ(w->lblTypeofEntry->text(), QStringLiteral("Shirt"));

    w->dePanel->setValue(0, QStringLiteral("14"));
    EXPECT_TRUE(w->mPanelChanged);
    // Index 2 takes the panel into the entry and closes it; index 0 below writes the entry to the
    // database.
    w->cmdSave_Click(2);
    EXPECT_TRUE(w->picFrame[2]->isHidden());
    w->cmdSave_Click(0);
    // The head is written anew with the labels as the category spells them, so "size & fit" comes
    // back as "Size & Fit". The tail follows character for character.
    EXPECT_EQ(storedText(id), QStringLiteral("Size & Fit 14\r\nNotes first\nsecond\r\nRoom    \r\n") + tail);
}

TEST_P(LogbookPanelTest, AStoredTextWithoutAStampKeepsItsNoteAndADamagedLineStopsTheFill)
{
    addShirt();
    const qint32 plain = storeEntry(QStringLiteral("Size & Fit 10\r\nWrapped (gift)"), false, QStringLiteral("Shirt"));
    frmLogbook* w = open(fromLogbookTab({plain}, 1));
    w->imgShowForm_Click();
    // Without a stamp the split comes after the last panel line: "Size & Fit 10" has 13 characters
    // and its line end 2. The bracket in "Wrapped (gift)" is not mistaken for a stamp.
    EXPECT_EQ(w->mPanelSplitPos, 15);
    w->dePanel->setValue(1, QStringLiteral("pressed"));
    w->cmdSave_Click(2);
    // The new line goes in at the split, between the old panel line and the note.
    EXPECT_EQ(w->runningText(), QStringLiteral("Size & Fit 10\r\nNotes pressed\r\nWrapped (gift)"));

    // The Notes line runs into the stamp without a line end of its own, which is what makes it
    // damaged. The lines before it are still read; those after it stay empty.
    const qint32 damaged = storeEntry(QStringLiteral("Size & Fit 10\r\nNotes cut off (AD 2024/12/19 09:00)"), false,
                                      QStringLiteral("Shirt"));
    // Destroys the first window, so w must be set again before it is used.
    window.reset();
    w = open(fromLogbookTab({damaged}, 1));
    w->imgShowForm_Click();
    EXPECT_EQ(w->dePanel->value(0), QStringLiteral("10"));
    EXPECT_EQ(w->dePanel->value(1), QStringLiteral("** Damaged Data"));
    EXPECT_EQ(w->dePanel->value(3), QString());
}

TEST_P(LogbookPanelTest, ClosingTheEmptyNewEntrysPanelPutsItsLinesIntoTheNote)
{
    addShirt();
    frmLogbook* w = newEntry();
    chooseCategory(QStringLiteral("Shirt"));
    w->imgShowForm_Click();
    // With nothing typed, closing adds nothing to the note, not even bare labels.
    w->cmdExitDE_Click();
    EXPECT_EQ(w->noteText(), QString());
    EXPECT_TRUE(w->picFrame[2]->isHidden());
    EXPECT_FALSE(w->mPanelFromEntry);

    w->imgShowForm_Click();
    w->dePanel->setValue(3, QStringLiteral("1204"));
    w->cmdExitDE_Click();
    // Only the filled line is written; the empty Size & Fit and Notes leave no trace.
    EXPECT_EQ(w->noteText(), QStringLiteral("Room 1204\r\n"));
    EXPECT_TRUE(w->picFrame[2]->isHidden());
    EXPECT_EQ(w->mPanelCategory, QStringLiteral("Shirt"));
}

// The panel's Close keeps what was typed for the entry: the lines go into its text, a new entry's
// note keeps what was typed there after them, the panel opened again shows them and the entry's
// save stores them. The contact pane's Close beside the panel takes nothing of it away; a save
// refused for a status message not acknowledged leaves the panel with its typing.
TEST_P(LogbookPanelTest, ThePanelsCloseKeepsItsTypingForTheEntry)
{
    addShirt();
    struct Case
    {
        const char* name;
        bool stored;
        bool contactPaneClosed;
    };
    // Each kind of entry is closed once directly and once after the contact pane's own Close,
    // which must not discard the panel's typing.
    const Case cases[] = {
        {"new entry with a note", false, false},
        {"new entry, the contact pane closed first", false, true},
        {"stored entry", true, false},
        {"stored entry, the contact pane closed first", true, true},
    };
    const QString stamp = QStringLiteral(" (AD 2024/12/19 09:00)");
    for (const Case& c : cases) {
        window.reset();
        frmLogbook* w = nullptr;
        if (c.stored) {
            // The stored text has a value for Room alone, so the test can tell a value that was
            // read from those typed later.
            w = open(fromLogbookTab({storeEntry(QStringLiteral("Room 12\r\n") + stamp, false, QStringLiteral("Shirt"))},
                                    1));
        } else {
            w = newEntry();
            chooseCategory(QStringLiteral("Shirt"));
            // Typed before the panel is opened; the panel's lines must end up in front of it.
            typeNote(QStringLiteral("Pressed by noon"));
        }
        w->show();
        w->imgShowForm_Click();
        // Set on the boxes themselves and not through setValue, the way typing reaches them.
        w->dePanel->txtTextBox[0]->setPlainText(QStringLiteral("M"));
        w->dePanel->txtTextBox[1]->setPlainText(QStringLiteral("Starch"));
        if (c.contactPaneClosed) {
            w->picContactFrame->show();
            w->cmdClosePane_Click();
        }
        // Forgets earlier boxes, so the empty list below speaks for the Close alone: it must not
        // ask whether to keep the typing.
        prompt.clear();
        w->cmdExitDE_Click();
        EXPECT_TRUE(w->picFrame[2]->isHidden()) << c.name;
        EXPECT_TRUE(prompt.texts().isEmpty()) << c.name;
        EXPECT_TRUE(w->hasUnsavedChanges()) << c.name;

        // Opening the panel a second time has to rebuild the values from what the Close wrote into
        // the entry.
        w->imgShowForm_Click();
        EXPECT_EQ(w->dePanel->value(0), QStringLiteral("M")) << c.name;
        EXPECT_EQ(w->dePanel->value(1), QStringLiteral("Starch")) << c.name;
        EXPECT_EQ(w->dePanel->value(3), c.stored ? QStringLiteral("12") : QString()) << c.name;
        w->cmdExitDE_Click();
        w->cmdSave_Click(0);
        // Read after the save, because a new entry gets its id there.
        const qint32 id = w->entry().logId;
        ASSERT_GT(id, 0) << c.name;
        // Lines are written in order of their numbers, 0, 1, 3, and the note follows them. Room 12
        // was not touched and must survive. The comparison stops there and leaves whatever the
        // save puts after it open.
        EXPECT_TRUE(storedText(id).startsWith(c.stored ? QStringLiteral("Size & Fit M\r\nNotes Starch\r\nRoom 12\r\n")
                                                       : QStringLiteral("Size & Fit M\r\nNotes Starch\r\nPressed by noon")))
            << c.name << ": " << storedText(id).toStdString();
        w->hide();
    }

    // The save refused: the panel stays, and so does what was typed into it.
    window.reset();
    frmLogbook* w = newEntry();
    chooseCategory(QStringLiteral("Shirt"));
    w->show();
    w->imgShowForm_Click();
    w->dePanel->txtTextBox[1]->setPlainText(QStringLiteral("Starch"));
    // A contact's status message shows while the panel is open.
    w->picTNotes->show();
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->cmdExitDE_Click();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("Contact Status Message")));
    EXPECT_FALSE(w->picFrame[2]->isHidden());
    EXPECT_EQ(w->dePanel->value(1), QStringLiteral("Starch"));
    // Acknowledges the message; the same Close then goes through and takes the kept typing with
    // it.
    w->cmdOK_Click();
    w->cmdExitDE_Click();
    EXPECT_TRUE(w->picFrame[2]->isHidden());
    EXPECT_EQ(w->noteText(), QStringLiteral("Notes Starch\r\n"));
    w->hide();
}

TEST_P(LogbookPanelTest, ThePickListsChooseOnlyForANewEntryOrAnAdministrator)
{
    addShirt();
    frmLogbook* w = newEntry();
    const int shirtRow = w->CheckInList(QStringLiteral("Shirt"));
    ASSERT_GE(shirtRow, 0);
    EXPECT_EQ(w->lstTypes->item(shirtRow)->text(), QStringLiteral("Shirt"));
    // Row 0 is a valid answer and -1 means not found, so callers must test for less than zero. The
    // comparison is case-sensitive, as the next check shows.
    EXPECT_EQ(w->CheckInList(w->lstTypes->item(0)->text()), 0);
    EXPECT_EQ(w->CheckInList(QStringLiteral("shirt")), -1);

    w->lstTypes->setCurrentRow(shirtRow);
    w->lstTypes_DblClick();
    EXPECT_EQ(w->cboTypes->currentText(), QStringLiteral("Shirt"));
    EXPECT_FALSE(w->imgShowForm->isHidden());

    // A name the category box lacks selects nothing and takes the icon away.
    w->lstTypes10->clear();
    // The list is filled by hand, since a name that the category box lacks is what this step
    // needs.
    w->lstTypes10->addItem(QStringLiteral("Gone"));
    w->lstTypes10->setCurrentRow(0);
    w->lstTypes10_DblClick();
    EXPECT_EQ(w->cboTypes->currentIndex(), -1);
    EXPECT_TRUE(w->imgShowForm->isHidden());

    const qint32 id = storeEntry();
    window.reset();
    w = open(fromLogbookTab({id}, 1));
    w->lstTypes->setCurrentRow(w->CheckInList(QStringLiteral("Shirt")));
    // For a stored entry the double-click changes nothing and asks nothing while the user is no
    // administrator.
    w->lstTypes_DblClick();
    EXPECT_EQ(w->cboTypes->currentText(), QStringLiteral("Dinner"));
    gAuthorized = true;
    // One answer is enough here: Shirt has no day limit in this test, so the question comes
    // without a warning before it.
    prompt.answer(Prompt::Answer::Yes);
    w->lstTypes_DblClick();
    EXPECT_EQ(w->cboTypes->currentText(), QStringLiteral("Shirt"));
}

TEST_P(LogbookPanelTest, NumericLinesTakeOnlyNumbersAndDropsReplaceTheValue)
{
    const qint32 fare = addCategory(QStringLiteral("Fare"));
    // Written directly because the line needs EncryptThis set. That makes box 0 take numbers only,
    // while box 1, added the usual way, takes any text.
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, EncryptThis) "
                                         "VALUES (?, 0, 'Amount', 1)"),
                          {fare}));
    addLine(fare, 1, QStringLiteral("Pick-up"));
    gCurrencySymbol = QStringLiteral("€");
    frmLogbook* w = newEntry();
    chooseCategory(QStringLiteral("Fare"));
    w->imgShowForm_Click();
    // The key code is passed by reference: left as it was, the key is accepted. Every character
    // named in the message below is tried, the currency sign included, on both boxes.
    for (const QChar key : QStringLiteral("12.5/9:30$€-,"))
        for (int index : {0, 1}) {
            int code = key.unicode();
            w->txtTextBox_KeyPress(index, code);
            EXPECT_EQ(code, key.unicode()) << index;
        }
    int letter = 'a';
    prompt.answer(Prompt::Answer::Ok);
    w->txtTextBox_KeyPress(0, letter);
    // A refused key comes back as 0, so nothing reaches the box.
    EXPECT_EQ(letter, 0);
    EXPECT_EQ(prompt.texts().value(0),
              QStringLiteral("This field must contain ONLY NUMBERS (0-9) or\ra Period (.),\ra Dash (-),\ra Slash (/),\r"
                             "a Colon (:),\ra Comma (,),\ryour Currency Sign (€) ,\ror a Dollar Sign ($)."));
    // Set again because the refused call above has overwritten it with 0.
    letter = 'a';
    w->txtTextBox_KeyPress(1, letter);
    EXPECT_EQ(letter, 'a');

    // A label's text is made fit for a text box on the way: the doubled ampersand becomes one, and
    // the carriage return before the line feed goes.
    QLabel dragged(QStringLiteral("Smith && Sons\r\nMain St"));
    w->txtTextBox_DragDrop(1, &dragged);
    EXPECT_EQ(w->dePanel->value(1), QStringLiteral("Smith & Sons\nMain St"));
    QLineEdit typed(QStringLiteral("JFK"));
    w->txtTextBox_DragDrop(1, &typed);
    EXPECT_EQ(w->dePanel->value(1), QStringLiteral("JFK"));
    // A button is neither a label nor a text field, so dropping it leaves the earlier value in
    // place.
    QPushButton other(QStringLiteral("no"));
    w->txtTextBox_DragDrop(1, &other);
    EXPECT_EQ(w->dePanel->value(1), QStringLiteral("JFK"));
    gCurrencySymbol.clear();
}

// The panel stands beside the front page, so its description box and the panel icon can be
// clicked while it shows with values typed into it: neither lays it out afresh, on a new entry
// (whose empty description opens the panel) or a stored one.
TEST_P(LogbookPanelTest, ThePanelKeepsItsTypingThroughADescriptionClickAndTheIcon)
{
    const qint32 restaurant = addCategory(QStringLiteral("Restaurant Reservation"));
    addLine(restaurant, 0, QStringLiteral("Restaurant Name"));
    addLine(restaurant, 1, QStringLiteral("Party Size"));
    addLine(restaurant, 2, QStringLiteral("Confirmation"));
    struct Case
    {
        const char* name;
        bool stored;
        // A pointer to the handler lets one test body click either the description or the icon.
        void (frmLogbook::*click)();
    };
    const Case cases[] = {
        {"new entry, description", false, &frmLogbook::txtDescription_GotFocus},
        {"new entry, icon", false, &frmLogbook::imgShowForm_Click},
        {"stored entry, description", true, &frmLogbook::txtDescription_GotFocus},
        {"stored entry, icon", true, &frmLogbook::imgShowForm_Click},
    };
    for (const Case& c : cases) {
        window.reset();
        frmLogbook* w = nullptr;
        if (c.stored) {
            // Stored with Zuma and typed over with Nobu: if a click read the panel from the entry
            // again, Zuma would come back and the other two boxes would be empty.
            const qint32 id = storeEntry(QStringLiteral("Restaurant Name Zuma\r\n (AD 2024/12/19 09:00)"), false,
                                         QStringLiteral("Restaurant Reservation"));
            w = open(fromLogbookTab({id}, 1));
        } else {
            w = newEntry();
            chooseCategory(QStringLiteral("Restaurant Reservation"));
        }
        w->show();
        w->imgShowForm_Click();
        ASSERT_FALSE(w->picFrame[2]->isHidden()) << c.name;
        const QStringList typed = {QStringLiteral("Nobu"), QStringLiteral("2"), QStringLiteral("NB-1")};
        for (int line = 0; line < 3; ++line)
            w->dePanel->txtTextBox[line]->setPlainText(typed[line]);
        w->dePanel->txtTextBox[1]->setFocus();
        // The focus handler is called directly, as the other handlers are, so the window knows box
        // 1 as the current one before the clicks.
        w->txtTextBox_GotFocus(1);

        (w->*c.click)();
        (w->*c.click)();
        // The click was made twice, so a handler that closes an open panel or rebuilds it on the
        // second call would show here.
        EXPECT_FALSE(w->picFrame[2]->isHidden()) << c.name;
        for (int line = 0; line < 3; ++line)
            EXPECT_EQ(w->dePanel->value(line), typed[line]) << c.name << ", line " << line;
        EXPECT_TRUE(prompt.texts().isEmpty()) << c.name;
        // The panel's own Save still takes the typing into the entry.
        w->cmdSave_Click(2);
        // A stored entry shows its text as the running text, a new one as its note, so the result
        // is looked for in different places.
        EXPECT_TRUE((c.stored ? w->runningText() : w->noteText())
                        .startsWith(QStringLiteral("Restaurant Name Nobu\r\nParty Size 2\r\nConfirmation NB-1\r\n")))
            << c.name;
        w->hide();
    }
}

TEST_P(LogbookPanelTest, AHiddenPanelIsBuiltWithoutShowingOrFailing)
{
    addShirt();
    const qint32 id = storeEntry(QStringLiteral("Room 12\r\n (AD 2024/12/19 09:00)"), false, QStringLiteral("Shirt"));
    frmLogbook* w = open(fromLogbookTab({id}, 1));
    // Set by hand, because this test calls DoDEPanel directly and not through the icon. The boxes
    // must be filled from the entry while both frames stay hidden.
    w->mPanelFromEntry = true;
    w->DoDEPanel(true);
    EXPECT_TRUE(w->picFrame[2]->isHidden());
    EXPECT_TRUE(w->picFrame[3]->isHidden());
    EXPECT_EQ(w->dePanel->value(3), QStringLiteral("12"));
}

TEST_P(LogbookPanelTest, PictureOfTheWindowWithTheFilledPanel)
{
    addShirt();
    const qint32 id =
        storeEntry(QStringLiteral("Size & Fit 12 slim\r\nNotes Pressed, no starch\r\nRoom 1204\r\n"
                                  " (AD 2024/12/19 09:00) ~~~ Delivered to the room (AD 2024/12/19 17:05)"),
                   false, QStringLiteral("Shirt"));
    // The same id is given twice, so the window opens with a list of two entries.
    frmLogbook* w = open(fromLogbookTab({id, id}, 1));
    w->resize(1180, 760);
    w->show();
    w->entry().profileId = 0;
    w->imgShowForm_Click();
    // An empty return means that no picture was saved.
    EXPECT_FALSE(SaveWindowShot(w, QStringLiteral("frmLogbook_PanelFilled")).isEmpty());
    w->hide();
}

QUORVEL_DB_TEST_SUITE(LogbookPanelTest);

} // namespace
