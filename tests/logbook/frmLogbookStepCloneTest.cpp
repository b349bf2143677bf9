// Stepping through the opener's list from the entry window, and cloning entries with and
// without their card.
#include "LogbookWindowFixture.h"
#include "StaffLogon.h"

#include <common/ClickLabel.h>

#include <common/frmInputBox.h>
#include <logbook/DataEntryPanel.h>
#include <logbook/FrontPageRules.h>
#include <startup/cards/CardViewerPassword.h>
#include <startup/modCryption.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QString kLogbookStepCloneCard = QStringLiteral("4111111111111111"); // TESTCARD
// The mask keeps the card's length: twelve x and then the last four digits, so 16 characters
// either way.
const QString kLogbookStepCloneMasked = QStringLiteral("xxxxxxxxxxxx1111");

// Steps through three stored entries that differ only in last name, so the name on the window
// tells which entry is loaded. The grid stands in for the opener's list, and its current row shows
// whether the window moved the list along with itself.
class LogbookStepTest : public LogbookWindowTest
{
protected:
    // Three stored entries with different last names, in list order.
    QList<qint32> threeEntries()
    {
        QList<qint32> ids;
        for (const char* name : {"Adams", "Baker", "Clark"}) {
            LogbookEntry entry = sampleEntry(QStringLiteral("note (AD 2024/12/19 09:00)"));
            entry.lastName = QLatin1String(name);
            entry.referDate = QStringLiteral("2024/12/21");
            ids << InsertLogBook(entry, CardInput::unchanged(),
                                 {QStringLiteral("Ann Desk"), QStringLiteral("AD"), Clock::now()});
        }
        return ids;
    }
    // An opening whose list is a grid holding the ids in the column.
    LogbookOpening fromList(LogbookOpening::From from, int column, const QList<qint32>& ids, int selected)
    {
        // The opening keeps only a raw pointer to this grid. A window opened on an earlier grid
        // has to be gone before a new one is made here, or it would point at freed memory.
        grid = std::make_unique<MSFlexGrid>();
        grid->setCols(12);
        // Row 0 is left without an id, so three ids need four rows and ids[0] sits in row 1.
        grid->setRows(1 + int(ids.size()));
        for (int r = 1; r <= ids.size(); ++r)
            grid->setTextMatrix(r, column, QString::number(ids[r - 1]));
        grid->setRow(selected);
        LogbookOpening opening;
        opening.from = from;
        opening.currentTab = from == LogbookOpening::From::MainWindow ? 2 : 5;
        opening.list = grid.get();
        opening.listLogIdColumn = column;
        // Only the profile source also passes the id itself. Rows count from 1 and the list from
        // 0, so selected row 1 gives ids[0].
        if (from == LogbookOpening::From::ProfileWindow)
            opening.logId = ids.value(selected - 1);
        return opening;
    }
};

// One way of opening the window from a list: the opener and the grid column in which it keeps the
// entry ids. The name only labels failure messages inside the loop.
struct ListSource
{
    const char* name;
    LogbookOpening::From from;
    int column;
};

TEST_P(LogbookStepTest, EachListSourceStepsAndHidesTheArrowAtItsEnds)
{
    const QList<qint32> ids = threeEntries();
    const ListSource sources[] = {{"main window", LogbookOpening::From::MainWindow, 10},
                                  {"report writer", LogbookOpening::From::ReportWriter, 8},
                                  {"profile window", LogbookOpening::From::ProfileWindow, 4}};
    for (const ListSource& source : sources) {
        // The window of the previous pass goes first, because fromList replaces the grid that it
        // still points to.
        window.reset();
        frmLogbook* w = open(fromList(source.from, source.column, ids, 1));
        ASSERT_EQ(w->txtLastName->text(), QStringLiteral("Adams")) << source.name;
        // Index 0 steps forward and index 1 steps back. The same index picks the arrow, so
        // imgNext[0] is hidden on the last entry and imgNext[1] on the first.
        w->imgNext_DblClick(0);
        EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Baker")) << source.name;
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_FALSE(w->imgNext[0]->isHidden());
        EXPECT_FALSE(w->imgNext[1]->isHidden());
        w->imgNext_DblClick(0);
        EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Clark")) << source.name;
        EXPECT_TRUE(w->imgNext[0]->isHidden());
        // The busy flag has to be down again after a step, also at the end of the list.
        EXPECT_FALSE(w->NextBusy);

        // At the end the current entry is read again; the unsaved change answered No is gone.
        w->txtLastName->setText(QStringLiteral("Changed"));
        // The change handler is called directly so that the edit counts as unsaved, which makes
        // the next step ask about saving.
        w->txtFrontPage_Change();
        prompt.answer(Prompt::Answer::No);
        w->imgNext_DblClick(0);
        EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Clark")) << source.name;
        EXPECT_EQ(w->entry().logId, ids[2]);
        EXPECT_FALSE(w->mEntryChanged);

        // Two steps back lead from row 3 over row 2 to row 1, which also shows that the extra step
        // at the end did not move the row.
        w->imgNext_DblClick(1);
        w->imgNext_DblClick(1);
        EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Adams")) << source.name;
        EXPECT_TRUE(w->imgNext[1]->isHidden());
        EXPECT_EQ(grid->Row(), 1);
    }
}

TEST_P(LogbookStepTest, ARefusedSaveKeepsTheEntryAndTheListSelection)
{
    const QList<qint32> ids = threeEntries();
    frmLogbook* w = open(fromList(LogbookOpening::From::MainWindow, 10, ids, 1));
    // A category is planted by hand so that the later successful save can be seen to empty it.
    w->mPanelCategory = QStringLiteral("Dinner");
    w->txtSelect[0]->clear();
    w->txtFrontPage_Change();
    // Two answers are queued in the order they are used: Yes to saving the change, then Ok to the
    // message that refuses the save because the date is empty.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    w->imgNext_DblClick(0);
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Adams"));
    // The row may move only after the save has succeeded. Otherwise the list would point at Baker
    // while the window still shows Adams.
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_TRUE(w->mEntryChanged);
    EXPECT_FALSE(w->NextBusy);

    // A saved change goes on; "Clone Last Entry" is no longer offered for the saved category.
    w->txtSelect[0]->setText(QStringLiteral("12/22/2024"));
    prompt.answer(Prompt::Answer::Yes);
    w->imgNext_DblClick(0);
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Baker"));
    // The query reads the entry that was left, not the one now shown. It also checks the date's
    // two forms: 12/22/2024 as typed is stored as 2024/12/22.
    EXPECT_EQ(column(QStringLiteral("SELECT ReferDate FROM Logbook WHERE LogID = ?"), {ids[0]}).value(0),
              QStringLiteral("2024/12/22"));
    EXPECT_EQ(w->mPanelCategory, QString());

    // The guest viewer is never asked.
    logOn(ann, kGuestViewerName, QStringLiteral("GV"));
    // The entry is marked as changed but no answer is queued, so the step to Clark has to get by
    // without a question.
    w->mEntryChanged = true;
    w->imgNext_DblClick(0);
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Clark"));
}

// Clones entries of a category whose panel has a card, a pick-up and a confirmation line. The
// outcome depends on three things set up by each test: the right "Logbook:18", the restricted
// logon flag and what is typed in the password box.
class LogbookCloneTest : public LogbookWindowTest
{
protected:
    void SetUp() override
    {
        LogbookWindowTest::SetUp();
        ASSERT_TRUE(UpdatePasswordCC(QStringLiteral("Secret9")));
        car = addCategory(QStringLiteral("Car"));
        addLine(car, 0, QStringLiteral("Card"));
        addLine(car, 1, QStringLiteral("Pick-up"));
        addLine(car, 2, QStringLiteral("Confirmation"));
        // The value comes first and the key second, as the check below confirms. The stored name
        // matches the panel line "Confirmation", the line that some of the clones below lose.
        UpdateGlobalString(QStringLiteral("Confirmation"), QStringLiteral("OTConfirmation"));
        ASSERT_EQ(GetStringValue(QStringLiteral("OTConfirmation")), QStringLiteral("Confirmation"));
    }
    // A stored Car entry with the card on its panel and in its cipher.
    qint32 storeCardEntry(const QString& openTableId = QStringLiteral("0"))
    {
        // The text holds the card only in masked form. The pick-up line repeats the digits 1111 on
        // purpose, so that a search for the last four digits alone would hit the wrong line.
        LogbookEntry entry = sampleEntry(QStringLiteral("Card ") + kLogbookStepCloneMasked +
                                         QStringLiteral("\r\nPick-up 18:30 (1111)\r\nConfirmation C-77\r\n "
                                                        "(AD 2024/12/19 09:00)"));
        entry.entryType = QStringLiteral("Car");
        entry.referDate = QStringLiteral("2024/12/21");
        entry.openTableId = openTableId;
        // The full number travels beside the entry and not in its text, and ends up in the EncCC
        // column.
        const qint32 id = InsertLogBook(entry, CardInput::of(kLogbookStepCloneCard),
                                        {QStringLiteral("Ann Desk"), QStringLiteral("AD"), Clock::now()});
        // GoogleTest's ASSERT macros return without a value and so cannot be used in a helper that
        // returns an id.
        EXPECT_GT(id, 0);
        return id;
    }
    // Answers the next password box with the text (nothing: Cancel).
    void answerPassword(std::optional<QString> text)
    {
        // The handler runs later, when the window opens its box, so the text is captured by value.
        // Queue it before the click that opens the box. A modal window of another kind is left
        // alone and answered with 0.
        prompt.onModal([text](QObject* shown) {
            auto* box = qobject_cast<frmInputBox*>(shown);
            if (!box)
                return 0;
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Enter Credit Card Password"));
            EXPECT_EQ(box->txtText->echoMode(), QLineEdit::Password);
            if (!text) {
                box->cmdCancel_Click();
                return 0;
            }
            box->txtText->setText(*text);
            box->cmdOK_Click();
            return 1;
        });
    }
    QString cipherOf(qint32 id)
    {
        // An entry stored without a card reads back as an empty string.
        return column(QStringLiteral("SELECT EncCC FROM Logbook WHERE LogID = ?"), {id}).value(0);
    }
    qint32 car = 0;
};

TEST_P(LogbookCloneTest, AnEntryWithoutACardClonesWithoutAQuestionAndSavesAsANewEntry)
{
    const qint32 id = storeEntry(QStringLiteral("Table for two (AD 2024/12/19 09:00)"));
    frmLogbook* w = open(fromLogbookTab({id}, 1));
    w->cmdOK_Click();
    w->cmdCloneEntry_Click();
    // With no card on the entry there is nothing to protect, so neither the question nor the
    // password box may appear.
    EXPECT_EQ(prompt.messages().size(), 0);
    // An id of 0 marks an entry that is not stored yet. It gets its own id from the first
    // successful save.
    EXPECT_EQ(w->entry().logId, 0);
    EXPECT_EQ(list.cloned, 1);
    // The source's finished text moves out of the running text into the note, stamp included,
    // while the date and the room number are emptied and the guest's name stays.
    EXPECT_EQ(w->runningText(), QString());
    EXPECT_EQ(w->noteText(), QStringLiteral("Table for two (AD 2024/12/19 09:00)"));
    EXPECT_EQ(w->txtSelect[0]->text(), QString());
    EXPECT_EQ(w->txtRoomNumber->text(), QString());
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("O'Brien"));
    EXPECT_TRUE(w->imgNext[0]->isHidden() && w->imgNext[1]->isHidden());

    // The reference date must be typed before the clone saves.
    prompt.answer(Prompt::Answer::Ok);
    w->cmdSave_Click(0);
    EXPECT_EQ(w->entry().logId, 0);
    w->txtSelect[0]->setText(QStringLiteral("12/22/2024"));
    w->cmdSave_Click(0);
    const qint32 clone = w->entry().logId;
    ASSERT_GT(clone, id);
    // Saving adds a second stamp behind the one copied from the source, and the source's own text
    // stays as it was.
    EXPECT_EQ(storedText(clone), QStringLiteral("Table for two (AD 2024/12/19 09:00) (AD 2024/12/20 10:30)"));
    EXPECT_EQ(storedText(id), QStringLiteral("Table for two (AD 2024/12/19 09:00)"));
}

TEST_P(LogbookCloneTest, SkipClonesWithoutTheCardAndBlanksTheMaskedLine)
{
    const qint32 id = storeCardEntry();
    // Both spellings have to work, so neither letter case nor surrounding single quotes count.
    for (const char* skip : {"skip", "'SKIP'"}) {
        window.reset();
        frmLogbook* w = open(fromLogbookTab({id}, 1));
        w->cmdOK_Click();
        // Without this right the clone would ask the yes or no question instead of opening the
        // password box, and "skip" could not be typed.
        rights.insert(QStringLiteral("Logbook:18"));
        ASSERT_FALSE(w->cmdShowEncCC[0]->isHidden());
        answerPassword(QLatin1String(skip));
        w->cmdCloneEntry_Click();
        EXPECT_EQ(w->entry().logId, 0) << skip;
        EXPECT_TRUE(w->cmdShowEncCC[0]->isHidden());
        EXPECT_EQ(w->entry().encCC, QString());
        EXPECT_EQ(w->heldCardNumber(), QString());
        // Only the line showing the masked card is blanked, not the one that shares its last digits.
        EXPECT_EQ(w->noteText(), QStringLiteral("Pick-up 18:30 (1111)\r\nConfirmation C-77\r\n (AD 2024/12/19 09:00)"));
        w->txtSelect[0]->setText(QStringLiteral("12/22/2024"));
        w->cmdSave_Click(0);
        EXPECT_EQ(cipherOf(w->entry().logId), QString()) << skip;
    }
}

TEST_P(LogbookCloneTest, CancelOrAnEmptyAnswerChangesNothingAndAWrongPasswordOffersTheRetry)
{
    const qint32 id = storeCardEntry();
    rights.insert(QStringLiteral("Logbook:18"));
    frmLogbook* w = open(fromLogbookTab({id}, 1));
    w->cmdOK_Click();
    // Neither a cancelled box nor an empty answer queues a message answer, because both end the
    // clone silently.
    answerPassword(std::nullopt);
    w->cmdCloneEntry_Click();
    answerPassword(QString());
    w->cmdCloneEntry_Click();
    EXPECT_EQ(w->entry().logId, id);
    EXPECT_EQ(list.cloned, 0);

    // The order follows the dialog: a wrong password, Yes to try again, a second wrong password,
    // then No to give up.
    answerPassword(QStringLiteral("wrong"));
    prompt.answer(Prompt::Answer::Yes);
    answerPassword(QStringLiteral("wrong again"));
    prompt.answer(Prompt::Answer::No);
    w->cmdCloneEntry_Click();
    // The two messages belong to the two wrong passwords, so this count also proves that Cancel
    // and the empty answer raised none.
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Invalid Password"));
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("The password you entered is not valid.\r\n\r\nClick YES to "
                                                        "re-enter your password or NO to cancel."));
    EXPECT_EQ(w->entry().logId, id);
    EXPECT_EQ(w->runningText().isEmpty(), false);
}

TEST_P(LogbookCloneTest, TheRightPasswordCopiesTheCardUnderTheClonesOwnId)
{
    // The reservation id equals the confirmation number in the text. With the default id "0" the
    // same confirmation line survives a clone, as the skip test shows.
    const qint32 id = storeCardEntry(QStringLiteral("C-77"));
    rights.insert(QStringLiteral("Logbook:18"));
    frmLogbook* w = open(fromLogbookTab({id}, 1));
    w->cmdOK_Click();
    // The stored password is "Secret9", so this also checks that letter case does not matter.
    answerPassword(QStringLiteral("secret9"));
    w->cmdCloneEntry_Click();
    EXPECT_FALSE(w->cmdShowEncCC[0]->isHidden());
    EXPECT_EQ(w->heldCardNumber(), kLogbookStepCloneCard);
    // A clone never carries the old reservation.
    EXPECT_EQ(w->entry().openTableId, QStringLiteral("0"));
    // The confirmation line is gone along with the reservation, so the stamp follows directly
    // after the pick-up line.
    EXPECT_TRUE(w->noteText().startsWith(QStringLiteral("Card ") + kLogbookStepCloneMasked +
                                         QStringLiteral("\r\nPick-up 18:30 (1111)\r\n (AD")));
    w->txtSelect[0]->setText(QStringLiteral("12/22/2024"));
    w->cmdSave_Click(0);
    const qint32 clone = w->entry().logId;
    ASSERT_GT(clone, id);
    // Decryption takes the entry's id along with the cipher. The clone's card therefore has to be
    // encrypted again under its new id; copying the source's cipher would not do.
    EXPECT_EQ(DecryptCCData(cipherOf(clone), clone), kLogbookStepCloneCard);
    EXPECT_EQ(column(QStringLiteral("SELECT OpenTableID FROM Logbook WHERE LogID = ?"), {clone}).value(0),
              QStringLiteral("0"));
}

TEST_P(LogbookCloneTest, AUserWithoutTheRightIsOnlyAskedAboutCloningWithoutTheCard)
{
    const qint32 id = storeCardEntry();
    const QString question = QStringLiteral("You are not authorized to Clone Credit Card Numbers.\r\nDo you wish to "
                                            "continue to Clone this entry without \r\nthe Credit Card?");
    // Two ways to be refused: the first pass lacks the right, the second has it but runs under a
    // restricted logon. Both must lead to the same question.
    for (const bool restricted : {false, true}) {
        window.reset();
        frmLogbook* w = open(fromLogbookTab({id}, 1));
        w->cmdOK_Click();
        StoreLogonFlags(gAuthorized, restricted);
        if (restricted)
            rights.insert(QStringLiteral("Logbook:18"));
        // Messages of the previous pass are dropped so that the count of 2 below covers one No and
        // one Yes.
        prompt.clear();
        prompt.answer(Prompt::Answer::No);
        w->cmdCloneEntry_Click();
        EXPECT_EQ(w->entry().logId, id);
        prompt.answer(Prompt::Answer::Yes);
        w->cmdCloneEntry_Click();
        EXPECT_EQ(w->entry().logId, 0);
        ASSERT_EQ(prompt.messages().size(), 2);
        EXPECT_EQ(prompt.messages()[0].text, question);
        EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Unable to Clone Credit Card"));
        EXPECT_EQ(prompt.messages()[0].defaultButton, Prompt::Answer::No);
        // The password box must not open at all for a user who may not copy the card.
        EXPECT_TRUE(prompt.modalWindows().isEmpty());
    }
    // The logon flags outlive the window, so the restriction is lifted again for whatever runs
    // next.
    StoreLogonFlags(gAuthorized, false);
}

TEST_P(LogbookCloneTest, CloneLastEntryCopiesTheSavedPanelAndAlwaysTestsTheRight)
{
    gCardScreening = true;
    frmLogbook* w = newEntry();
    chooseCategory(QStringLiteral("Car"));
    w->imgShowForm_Click();
    w->dePanel->setValue(0, kLogbookStepCloneCard);
    w->dePanel->setValue(1, QStringLiteral("18:30"));
    w->dePanel->setValue(2, QStringLiteral("C-77"));
    w->cmdSave_Click(2);
    w->cmdSave_Click(1); // Save and Repeat: the card buttons go, the last entry's cipher stays apart
    // The window remembers the saved entry but shows no card button, so a button seen later can
    // only come from the clone.
    ASSERT_GT(w->entry().repeatedLogId, 0);
    ASSERT_TRUE(w->cmdShowEncCC[0]->isHidden());

    chooseCategory(QStringLiteral("Car"));
    w->imgShowForm_Click();
    ASSERT_FALSE(w->cmdClone->isHidden());
    prompt.answer(Prompt::Answer::Yes); // no right 18: only the question
    w->cmdClone_Click();
    EXPECT_EQ(prompt.messages().value(0).title, QStringLiteral("Unable to Clone Credit Card"));
    // Answering Yes copies the pick-up alone. The card stays out for lack of the right, and the
    // confirmation is not carried over either.
    EXPECT_EQ(w->dePanel->value(0), QString());
    EXPECT_EQ(w->dePanel->value(1), QStringLiteral("18:30"));
    EXPECT_EQ(w->dePanel->value(2), QString());
    EXPECT_EQ(w->heldCardNumber(), QString());

    rights.insert(QStringLiteral("Logbook:18"));
    answerPassword(QStringLiteral("Secret9"));
    w->cmdClone_Click();
    EXPECT_EQ(w->heldCardNumber(), kLogbookStepCloneCard);
    EXPECT_FALSE(w->cmdShowEncCC[0]->isHidden());
    // The panel shows only the mask while the window holds the full number apart from it.
    EXPECT_EQ(w->dePanel->value(0), kLogbookStepCloneMasked);
}

// TEST_P bodies run only for a suite that is instantiated, so another parameterized suite here
// needs its own line.
QUORVEL_DB_TEST_SUITE(LogbookStepTest);
QUORVEL_DB_TEST_SUITE(LogbookCloneTest);

} // namespace
