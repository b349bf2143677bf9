// Notes on archived entries, deleting, closing, and the pictures of the four panes.
#include "CloseWays.h"
#include "LogbookWindowFixture.h"
#include "WindowShot.h"

#include <logbook/DataEntryPanel.h>

#include <common/MSFlexGrid.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Text the window signs carries the initials of the user logged on and the minute of signing. The
// literal holds while the fixture logs on AD and its clock stands at 12/20/2024 10:30, the time
// that the delete audit below also shows.
const QString kLogbookCloseStamp = QStringLiteral(" (AD 2024/12/20 10:30)");
const QString kSaveQuestion = QStringLiteral("Do you wish to save your changes?");

// Every test here drives the real window by calling its event handlers and then checks three
// places: the messages that prompt recorded, the rows in the database, and the window's own state.
// Answers have to be queued before the handler that asks for them, since the handler runs through
// to its end in one call. The base fixture supplies the window, the logged-on user and the main
// window's list.
class LogbookCloseTest : public LogbookWindowTest
{
};

TEST_P(LogbookCloseTest, AnArchiveNoteIsAppendedOnceBehindItsMarker)
{
    // The doubled quotes and the pipe are there to show that stored text comes back and is stored
    // again untouched, although a pipe in a new note is changed.
    const QString old = QStringLiteral("Guest's ''old'' | text (AD 2024/01/02 08:00)");
    const qint32 id = storeEntry(old, true);
    frmLogbook* w = open(fromLogbookTab({id}, 1, QStringLiteral("Archive")));
    ASSERT_FALSE(w->cmdSaveAText->isHidden());

    // Two blanks count as no note, so the click brings a request instead of a store.
    typeNote(QStringLiteral("  "));
    prompt.answer(Prompt::Answer::Ok);
    w->cmdSaveAText_Click();
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("Please enter the Archive Note you wish to add.  Thank you.")});

    // A failed store leaves the running text as it was, so the retry appends the note once.
    typeNote(QStringLiteral("Called back | it's done"));
    // The failing store reports an error whose wording is not fixed here, so unanswered messages
    // are tolerated for this block and forbidden again right after it.
    prompt.allowUnexpected();
    {
        // The table is gone only until the closing brace. The retry below depends on it being
        // back.
        MissingTable away(db(), QStringLiteral("LogTextArch"));
        w->cmdSaveAText_Click();
    }
    prompt.allowUnexpected(false);
    EXPECT_EQ(w->runningText(), old);
    EXPECT_EQ(w->noteText(), QStringLiteral("Called back | it's done"));
    EXPECT_TRUE(w->mEntryChanged);

    // The changed flag survived the failure, so closing asks to save. This Yes makes the Close
    // button run the same archive store again and then unload the window.
    prompt.answer(Prompt::Answer::Yes);
    w->cmdExit_Click();
    // The new note's pipe turns into an exclamation mark while its apostrophe stays; the pipe in
    // the old text stays as well. The marker comes between the two, and the stamp follows the
    // note.
    const QString expected =
        old + QStringLiteral(" ~~~Post-Archive Note~~~ Called back ! it's done") + kLogbookCloseStamp;
    EXPECT_EQ(storedText(id, "LogbookArch"), expected);
    EXPECT_EQ(w->runningText(), expected);
    // Adding an archive note leaves no row in the history table.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookHistory")), 0);
    EXPECT_TRUE(w->isUnloaded());
}

TEST_P(LogbookCloseTest, DeleteRemovesTheEntryAfterItsConfirmationThenAuditsUpdatesTheListAndCloses)
{
    // The audit text ends with this global, so it needs a known value before the delete.
    gComputerName = QStringLiteral("DESK1");
    const qint32 id = storeEntry();
    // A timer row that hangs on the entry has to go with it, and has to stay whenever the delete
    // fails.
    ASSERT_TRUE(
        Sql::exec(db(), QStringLiteral("INSERT INTO MsgTimer (ConciergeName, LogbookID) VALUES ('Bob', ?)"), {id}));
    frmLogbook* w = open(fromLogbookTab({id}, 1));
    ASSERT_TRUE(w->cmdDelete->isEnabled());
    const QString question = QStringLiteral(
        "Press <Yes> to confirm that you\rwish to delete this Entry?\rPress <No> to cancel the request.");

    prompt.answer(Prompt::Answer::No);
    w->cmdDelete_Click();
    EXPECT_EQ(prompt.texts(), QStringList{question});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 1);

    // A failure changes nothing: entry, list and window stay, and nothing is audited.
    prompt.answer(Prompt::Answer::Yes);
    prompt.allowUnexpected();
    {
        // Without its main table the delete cannot finish, which stands in for any database
        // failure at that point.
        MissingTable away(db(), QStringLiteral("Logbook"));
        w->cmdDelete_Click();
    }
    prompt.allowUnexpected(false);
    EXPECT_TRUE(prompt.texts().last().contains(QLatin1String("DeleteLogbookEntry")));
    // The timer row is still there, so a failed delete leaves no half of its work behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer")), 1);
    EXPECT_TRUE(list.deleted.isEmpty());
    EXPECT_FALSE(w->isUnloaded());
    EXPECT_FALSE(activityLog().contains(QLatin1String("Deleted")));

    prompt.answer(Prompt::Answer::Yes);
    w->cmdDelete_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer")), 0);
    EXPECT_EQ(list.deleted, QList<qint32>{id});
    EXPECT_TRUE(w->isUnloaded());
    // Two dates meet in this text: 12/21/2024 is the entry's reference date, while Friday
    // 12/20/2024 10:30 am is the moment of the delete.
    EXPECT_TRUE(activityLog().contains(
        QLatin1String("User: Ann Desk Deleted the Logbook Entry for: Sean O'Brien for the Reference Date: 12/21/2024 "
                      "for the Logbook Category: Dinner on: Friday, 12/20/2024 at 10:30 am at PC Named: DESK1")));

    // Opened from the profile window, the main window's list is left alone.
    const qint32 other = storeEntry();
    LogbookOpening fromProfile;
    fromProfile.from = LogbookOpening::From::ProfileWindow;
    fromProfile.logId = other;
    prompt.answer(Prompt::Answer::Yes);
    open(fromProfile)->cmdDelete_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 0);
    // The size is still 1 from the first delete, although this second entry is gone from the table
    // too.
    EXPECT_EQ(list.deleted.size(), 1);
}

TEST_P(LogbookCloseTest, ClosingAsksToSaveAndARefusedSaveKeepsTheWindowWithItsChanges)
{
    frmLogbook* w = open();
    w->txtLastName->setText(QStringLiteral("Smith"));
    w->txtFrontPage_Change();
    ASSERT_TRUE(w->mEntryChanged);

    // Yes, and the save is refused (no category): through the Close button ...
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    // The queued answers are used in order, Yes for the save question and Ok for the refusal, so
    // both texts must appear in that order.
    w->cmdExit_Click();
    EXPECT_EQ(prompt.texts(),
              QStringList({kSaveQuestion, QStringLiteral("Please select a Type for this Logbook Entry.  "
                                                         "Thank you.")}));
    EXPECT_FALSE(w->isUnloaded());
    // ... and through the title bar.
    w->show();
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    // QWidget::close returns false when the close event is ignored, which is how a refused save
    // reaches the caller.
    EXPECT_FALSE(w->close());
    EXPECT_FALSE(w->isUnloaded());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Smith"));
    EXPECT_TRUE(w->mEntryChanged);

    // No closes without saving.
    prompt.answer(Prompt::Answer::No);
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 0);
}

TEST_P(LogbookCloseTest, ValuesTypedIntoTheShownPanelAreAskedAboutHoweverTheWindowCloses)
{
    const qint32 shirt = addCategory(QStringLiteral("Shirt"));
    addLine(shirt, 0, QStringLiteral("Size"));
    // This signature belongs to the stored text and not to a panel value, so it must survive when
    // the panel's part is rewritten.
    const QString tail = QStringLiteral(" (AD 2024/12/19 09:00)");
    // Three ways and three answers give nine rounds. Each stores its own entry and opens its own
    // window, because a Yes or No ends the window it was given to.
    for (const CloseWay way : {CloseWay::CloseButton, CloseWay::Escape, CloseWay::TitleBar}) {
        for (const Prompt::Answer answer : {Prompt::Answer::Yes, Prompt::Answer::No, Prompt::Answer::Cancel}) {
            SCOPED_TRACE(closeWayName(way));
            SCOPED_TRACE(int(answer));
            const qint32 id = storeEntry(QStringLiteral("Size 12\r\n") + tail, false, QStringLiteral("Shirt"));
            frmLogbook* w = open(fromLogbookTab({id}, 1));
            w->show();
            w->imgShowForm_Click();
            w->dePanel->setValue(0, QStringLiteral("14"));
            // The entry's flag is still false, so the question must come from comparing or
            // tracking the panel itself.
            ASSERT_FALSE(w->mEntryChanged);
            // Messages of earlier rounds are dropped so that exactly one question can be expected
            // from this closing.
            prompt.clear();
            prompt.answer(answer);
            closeBy(w, way, [w] { w->cmdExit_Click(); });
            ExpectOneCloseQuestion(prompt);
            // Yes turns 12 into 14 and keeps the old signature without adding a new one; No and
            // Cancel leave the row as it was.
            EXPECT_EQ(storedText(id),
                      (answer == Prompt::Answer::Yes ? QStringLiteral("Size 14\r\n") : QStringLiteral("Size 12\r\n")) +
                          tail);
            EXPECT_EQ(w->isUnloaded(), answer != Prompt::Answer::Cancel);
            if (answer == Prompt::Answer::Cancel)
                EXPECT_EQ(w->dePanel->value(0), QStringLiteral("14"));
        }
    }
}

TEST_P(LogbookCloseTest, ReadersAndEmptyArchiveNotesCloseWithoutAQuestion)
{
    logOn(ann, kGuestViewerName, QStringLiteral("GV"));
    frmLogbook* w = open();
    w->txtLastName->setText(QStringLiteral("Smith"));
    w->txtFrontPage_Change();
    w->cmdSave_Click(0);
    EXPECT_FALSE(w->mEntryChanged) << "the guest viewer's save only forgets the change";
    // The save has just reset the flag, so it is raised by hand to show that a guest viewer closes
    // without a question even with a change pending.
    w->mEntryChanged = true;
    w->cmdExit_Click();
    EXPECT_TRUE(w->isUnloaded());

    logOn(ann, QStringLiteral("Ann Desk"), QStringLiteral("AD"));
    w = open(fromLogbookTab({storeEntry(QStringLiteral("old"), true)}, 1, QStringLiteral("Archive")));
    // The flag is set but the note box is empty, so there is nothing that could be saved.
    w->mEntryChanged = true;
    w->cmdExit_Click();
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(LogbookCloseTest, TheTitleBarAsksItsOwnQuestionWhileThePanelIsOpen)
{
    frmLogbook* w = newEntry();
    w->show();
    // Both flags are set directly, which gives the state of a changed panel opened from the entry
    // without going through the panel's own handlers.
    w->mPanelFromEntry = true;
    w->mPanelChanged = true;
    prompt.answer(Prompt::Answer::Cancel);
    EXPECT_FALSE(w->close());
    // Stops the test here if the count is wrong, since the lines below index the first message.
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages()[0].text, kSaveQuestion);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Data has changed."));
    EXPECT_EQ(prompt.messages()[0].buttons, Prompt::Buttons::YesNoCancel);
    EXPECT_EQ(prompt.messages()[0].icon, Prompt::Icon::Question);

    prompt.answer(Prompt::Answer::No);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 0);
}

TEST_P(LogbookCloseTest, PicturesOfTheFourPanes)
{
    const qint32 car = addCategory(QStringLiteral("Car Service"));
    addLine(car, 0, QStringLiteral("Pick-up Time"));
    addLine(car, 1, QStringLiteral("Destination"));
    addLine(car, 2, QStringLiteral("Credit Card Number"));
    // Slot 3 is left out on purpose of the sequence, so the picture also shows a panel with a gap
    // between its lines.
    addLine(car, 4, QStringLiteral("Notes & Extras"));
    const qint32 id = storeEntry(QStringLiteral("Pick-up Time 18:30\r\n (AD 2024/12/19 09:00) ~~~ Confirmed with "
                                                "the driver (AD 2024/12/19 09:05)"),
                                 false, QStringLiteral("Car Service"));
    // Giving the same id twice makes a list of two out of one stored entry.
    frmLogbook* w = open(fromLogbookTab({id, id}, 1));
    w->resize(1180, 760);
    // The test asks only that a shot was produced; no pixels are compared, so the pictures are
    // there to be looked at.
    EXPECT_FALSE(SaveWindowShot(w, QStringLiteral("frmLogbook_FrontPage")).isEmpty());

    w->picFrame[0]->hide();
    w->picFrame[1]->show();
    // Row 0 holds the headings and row 1 the guest, which leaves row 2 blank.
    w->grdSelect->setRows(3);
    w->grdSelect->setTextMatrix(0, 1, QStringLiteral("Name"));
    w->grdSelect->setTextMatrix(1, 1, QStringLiteral("O'Brien, Sean"));
    EXPECT_FALSE(SaveWindowShot(w->picFrame[1], QStringLiteral("frmLogbook_ProfilePane")).isEmpty());
    w->cmdClose_Click();
    EXPECT_TRUE(w->picFrame[1]->isHidden());

    w->DoDEPanel(false);
    w->dePanel->setValue(0, QStringLiteral("18:30"));
    w->dePanel->setValue(1, QStringLiteral("JFK Terminal 4"));
    EXPECT_FALSE(SaveWindowShot(w->picFrame[2], QStringLiteral("frmLogbook_Panel")).isEmpty());
    EXPECT_FALSE(SaveWindowShot(w->picFrame[3], QStringLiteral("frmLogbook_PanelHeader")).isEmpty());
    EXPECT_FALSE(SaveWindowShot(w, QStringLiteral("frmLogbook_WithPanel")).isEmpty());
    // Hiding avoids the save question that closing with typed panel values would bring.
    w->hide();
}

QUORVEL_DB_TEST_SUITE(LogbookCloseTest);

} // namespace
