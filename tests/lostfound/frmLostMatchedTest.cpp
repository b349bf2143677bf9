/*
 * Drives the return window and the disposed-item view by calling their handlers directly, then
 * checks the widgets, the LostAndFound rows, the stored notes and the captured printouts. Answers
 * are queued on the shared prompt before the handler that will ask for them, and clearing the
 * prompt between steps lets each check see just its own messages. Returns and notes made at
 * another desk are imitated by calling the store functions while a window is already loaded. The
 * tests run over a database, so what a window shows can be compared with what was recorded.
 */
#include "CloseWays.h"
#include "LostFoundWindowFixture.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/TextChunkStore.h>
#include <lostfound/LostFoundReturn.h>
#include <lostfound/frmLostDisposed.h>
#include <lostfound/frmLostMatched.h>
#include <platform/VbCompat.h>
#include <startup/modCryption.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class frmLostMatchedTest : public LostFoundWindowFixture
{
protected:
    // The base set-up comes first because the statements here need its database. The two LFReturns
    // values are the whole content of the return method list, which a test counts as 2. The
    // FutureT6 text is what the window proposes as the disposition, so both the loaded field and
    // the saved Disposition are expected to read "Returned".
    void SetUp() override
    {
        LostFoundWindowFixture::SetUp();
        for (const char* method : {"Courier", "In person"})
            EXPECT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?)"),
                                  {QStringLiteral("LFReturns"), QLatin1String(method)}));
        EXPECT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalString SET StringValue = ? WHERE StringName = ?"),
                              {QStringLiteral("Returned"), QStringLiteral("FutureT6")}));
    }
    // Gives one text per matching row with the column values joined by "|", so an item that is
    // gone gives an empty list. The column text goes into the statement as it stands and must be
    // made of plain column names.
    QStringList row(qint32 id, const QString& columns)
    {
        return rows(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM LostAndFound WHERE ItemID = ") +
                    QString::number(id));
    }
};

TEST_P(frmLostMatchedTest, TheWindowShowsBothItemsAndRecordsTheReturnOnlyWhenValid)
{
    const qint32 foundId = addFound(foundItem(QStringLiteral("Gold ring")));
    const qint32 lostId = addLost(lostItem(QStringLiteral("Ring")));
    frmLostMatched w;
    ASSERT_TRUE(w.Form_Load(MatchRequest{lostId, foundId}));
    EXPECT_EQ(w.txtDisposed[0]->text(), QStringLiteral("Gold ring"));
    EXPECT_EQ(w.txtDisposed[3]->text(), QStringLiteral("Pool"));
    EXPECT_EQ(w.txtDisposed[4]->text(), QStringLiteral("Returned"));
    EXPECT_EQ(w.txtDisposed[6]->text(), QStringLiteral("3/1/2031"));
    EXPECT_EQ(w.txtDisposed[10]->text(), QStringLiteral("12.50"));
    EXPECT_EQ(w.txtDisposed[13]->text(), QStringLiteral("O'Neil"));
    // The return date is proposed on loading, while the other fields checked here come from the
    // items and the settings.
    EXPECT_EQ(w.txtSelect[0]->text(), QStringLiteral("3/4/2031"));
    EXPECT_EQ(w.cboReturned->count(), 2);
    SaveWindowShot(&w, QStringLiteral("frmLostMatched"));

    struct Step
    {
        const char* label;
        QString disposed;
        QString returned;
        int method;
        const char* message;
    };
    // Each step mends the field the step before failed on, which pins the order of the checks:
    // disposition date, return date, method. The first step has all three wrong and must still
    // give a single message. There is no month 31, and index -1 leaves the list without a
    // selection.
    for (const Step& step :
         {Step{"disposed date", QStringLiteral("31/31/2031"), QStringLiteral("x"), -1,
               "Please enter a valid Disposition Date.  Thank you."},
          Step{"returned date", QString(), QStringLiteral("x"), -1, "Please enter a valid Date Returned.  Thank you."},
          Step{"method", QString(), QString(), -1, "Please select the Return Method."}}) {
        SCOPED_TRACE(step.label);
        w.txtSelect[1]->setText(step.disposed);
        w.txtSelect[0]->setText(step.returned);
        w.cboReturned->setCurrentIndex(step.method);
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        w.cmdMatch_Click();
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(step.message)});
        // A refusal must come before anything is written, so the found item still has status F.
        EXPECT_EQ(row(foundId, QStringLiteral("ItemStatus")), QStringList{QStringLiteral("F")});
    }
    EXPECT_TRUE(printed.isEmpty());

    // Blank dates are taken; a blank charge is 0; the return prints and says "Matched".
    w.cboReturned->setCurrentIndex(1);
    w.txtDisposed[12]->setText(QStringLiteral("Olga's"));
    w.txtDisposed24->setPlainText(QStringLiteral("Collected at the desk"));
    // No answer is queued here, because a return that succeeds asks and reports nothing.
    prompt.clear();
    w.cmdMatch_Click();
    EXPECT_TRUE(prompt.texts().isEmpty());
    // When a lost and a found item are matched, the lost item's row carries the return and the
    // found item's row is removed.
    EXPECT_TRUE(row(foundId, QStringLiteral("ItemID")).isEmpty());
    // Read against the columns: status D, two blank dates, the method, charge 0, the name and the
    // disposition. The apostrophe typed in "Olga's" is stored as a backquote.
    EXPECT_EQ(row(lostId, QStringLiteral("ItemStatus, ReturnDate, DisposedDate, ReturnMethod, ReturnCharge, FirstName, "
                                         "Disposition")),
              QStringList{QStringLiteral("D|||In person|0|Olga`s|Returned")});
    EXPECT_EQ(GetECT(lostId, QStringLiteral("M")), QStringLiteral("Collected at the desk"));
    EXPECT_EQ(printed, QStringList{QStringLiteral("Matched Lost and Found Item|PrintMatchedItemSheet")});
    // The printout reads the return as entered.
    const QString matched = QStringLiteral("frmLostMatched");
    // The printout's values are looked up by window and control name, with the array index in
    // brackets; index 24 is the separate control txtDisposed24. The name keeps its apostrophe
    // here, unlike in the stored row.
    EXPECT_EQ(printedContext.text(matched, QStringLiteral("txtDisposed(12)")), QStringLiteral("Olga's"));
    EXPECT_EQ(printedContext.text(matched, QStringLiteral("txtDisposed(24)")), QStringLiteral("Collected at the desk"));
    EXPECT_EQ(printedContext.text(matched, QStringLiteral("cboReturned")), w.cboReturned->currentText());
    EXPECT_EQ(printedContext.text(matched, QStringLiteral("lblLostID")), QString::number(lostId));
    EXPECT_TRUE(w.matched());
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
}

TEST_P(frmLostMatchedTest, AReturnMadeElsewhereIsRefusedAndTheWindowStays)
{
    const qint32 foundId = addFound(foundItem(QStringLiteral("Umbrella")));
    frmLostMatched w;
    // A lost id of 0 stands for a found item returned without a matching lost report.
    ASSERT_TRUE(w.Form_Load(MatchRequest{0, foundId}));
    w.cboReturned->setCurrentIndex(0);
    ItemReturn other;
    other.request = MatchRequest{0, foundId};
    other.firstName = QStringLiteral("Other desk");
    // The return is recorded after the window has loaded, so the window now holds an outdated
    // item. The method was chosen beforehand so that validation passes and the refusal can come
    // only from the item's state.
    ASSERT_EQ(LFMatchItem(other), ItemReturnResult::Returned);

    prompt.answer(Prompt::Answer::Ok);
    w.cmdMatch_Click();
    EXPECT_EQ(prompt.texts(), QStringList{kItemReturnedElsewhere});
    // The first return stands; the second must not overwrite its name.
    EXPECT_EQ(row(foundId, QStringLiteral("FirstName")), QStringList{QStringLiteral("Other desk")});
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_FALSE(w.matched());
    EXPECT_NE(w.result(), int(QDialog::Accepted));

    // Closing records nothing.
    w.pbClose_Click();
    EXPECT_FALSE(w.matched());
}

TEST_P(frmLostMatchedTest, TheDisposedViewShowsTheItemAndKeepsEveryNoteAdded)
{
    const qint32 foundId = addFound(foundItem(QStringLiteral("Wallet")));
    ItemReturn r;
    r.request = MatchRequest{0, foundId};
    r.returnMethod = QStringLiteral("Courier");
    r.returnCharge = 7;
    r.firstName = QStringLiteral("Paul");
    r.card = QStringLiteral("4111 1111 1111 1111");
    r.notes = QStringLiteral("Sent on Monday");
    ASSERT_EQ(LFMatchItem(r), ItemReturnResult::Returned);

    // The rights are set before each window is built and loaded, and a second window is made for
    // the second set.
    rights = {};
    frmLostDisposed w;
    w.Form_Load(QString::number(foundId));
    EXPECT_EQ(w.txtDisposed[0]->text(), QStringLiteral("Wallet"));
    EXPECT_EQ(w.txtDisposed[12]->text(), QStringLiteral("Paul"));
    EXPECT_EQ(w.txtDisposed[25]->text(), QStringLiteral("Courier"));
    EXPECT_EQ(w.txtDisposed[22]->text(), QStringLiteral("7.00"));
    EXPECT_EQ(w.txtDisposed24->toPlainText(), QStringLiteral("Sent on Monday"));
    // The window is never shown, so isVisible would be false for every control. isVisibleTo tells
    // whether the control would appear if the window did.
    EXPECT_FALSE(w.pbPrint->isVisibleTo(&w));
    // A card is stored, but only holders of the add right see the button.
    EXPECT_FALSE(w.cmdDecrypt->isVisibleTo(&w));
    rights = {10};
    frmLostDisposed shown;
    shown.Form_Load(QString::number(foundId));
    EXPECT_TRUE(shown.cmdDecrypt->isVisibleTo(&shown));
    SaveWindowShot(&shown, QStringLiteral("frmLostDisposed"));

    shown.cmdAddNote_Click();
    EXPECT_TRUE(shown.picReturnNoteBox->isVisibleTo(&shown));
    SaveWindowShot(&shown, QStringLiteral("frmLostDisposed_note"));
    shown.txtNewNote->setPlainText(QStringLiteral("   "));
    shown.cmdSave_Click();
    // A note of spaces alone is not saved: the box stays open, and no answer was queued for a
    // message.
    EXPECT_TRUE(shown.picReturnNoteBox->isVisibleTo(&shown));
    // Another desk adds a note meanwhile: both are kept, the newest first.
    ASSERT_TRUE(LFAddReturnNote(foundId, QStringLiteral("Bob Cole"), QStringLiteral("Guest called")));
    shown.txtNewNote->setPlainText(QStringLiteral("Parcel tracked"));
    prompt.answer(Prompt::Answer::Ok);
    shown.cmdSave_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("The return notes have been saved.")});
    const QString notes = GetECT(foundId, QStringLiteral("M"));
    EXPECT_TRUE(shown.txtDisposed24->toPlainText().startsWith(QStringLiteral("Added by Ann Bell")));
    // Each added note is a stamp line followed by its text, put in front of what is stored at the
    // time of saving. Writing back the text loaded with the window would lose Bob Cole's note.
    EXPECT_TRUE(notes.startsWith(QStringLiteral("Added by Ann Bell on 3/4/2031 9:05:00 AM\r\nParcel tracked\r\n"
                                                "Added by Bob Cole")));
    EXPECT_TRUE(notes.endsWith(QStringLiteral("Guest called\r\nSent on Monday"))) << notes.toStdString();
    EXPECT_FALSE(shown.picReturnNoteBox->isVisibleTo(&shown));
    EXPECT_TRUE(shown.txtNewNote->toPlainText().isEmpty());

    // The reveal: refused without the decrypt right, shown to an administrator.
    prompt.clear();
    // The refusal is shown without a queued answer, which the prompt would otherwise not expect.
    prompt.allowUnexpected();
    shown.cmdDecrypt_Click();
    EXPECT_TRUE(prompt.modalWindows().isEmpty());
    EXPECT_EQ(prompt.texts().value(0), QStringLiteral("You are not authorized to Decrypt Credit Card Numbers."));
    // The button's visibility followed the rights list, but the click depends on the flags stored
    // for the logged-on account, so the same window now gets through.
    StoreLogonFlags(true, gRestricted);
    prompt.clear();
    prompt.onModal([](QObject*) { return 0; });
    shown.cmdDecrypt_Click();
    EXPECT_EQ(prompt.modalWindows().size(), 1);

    // An item taken off the file meanwhile (a purge at another desk) takes no note.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM LostAndFound WHERE ItemID = ?"), {foundId}));
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    shown.cmdAddNote_Click();
    shown.txtNewNote->setPlainText(QStringLiteral("Too late"));
    shown.cmdSave_Click();
    // The note box still opens for the deleted item; the refusal comes on saving, and no note text
    // may be left behind under its id.
    EXPECT_EQ(prompt.texts(), QStringList{kItemNoLongerOnFile});
    EXPECT_FALSE(GetECT(foundId, QStringLiteral("M")).contains(QStringLiteral("Too late")));
}

TEST_P(frmLostMatchedTest, ClosingTheDisposedViewWithATypedNoteAsksAndEachAnswerDoesWhatItSays)
{
    const qint32 foundId = addFound(foundItem(QStringLiteral("Wallet")));
    ItemReturn r;
    r.request = MatchRequest{0, foundId};
    r.returnMethod = QStringLiteral("Courier");
    ASSERT_EQ(LFMatchItem(r), ItemReturnResult::Returned);
    // Counts the Yes answers over all runs. The runs share one item, so its notes grow: after two
    // runs answered Yes the text is found twice, whatever was answered in between.
    int notes = 0;
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        frmLostDisposed w;
        w.Form_Load(QString::number(foundId));
        w.show();
        w.cmdAddNote_Click();
        w.txtNewNote->setPlainText(QStringLiteral("Parcel tracked"));
        prompt.clear();
        prompt.answer(answer);
        // Yes goes on to save the note, and the message confirming the save needs an answer of its
        // own.
        if (answer == Prompt::Answer::Yes)
            prompt.answer(Prompt::Answer::Ok);
        closeBy(&w, way, [&] { w.pbClose_Click(); });
        ASSERT_FALSE(prompt.messages().isEmpty());
        EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("Do you wish to save your changes?"));
        EXPECT_EQ(prompt.messages()[0].buttons, Prompt::Buttons::YesNoCancel);
        notes += answer == Prompt::Answer::Yes ? 1 : 0;
        EXPECT_EQ(GetECT(foundId, QStringLiteral("M")).count(QStringLiteral("Parcel tracked")), notes);
        // Only Cancel keeps the window open. Yes empties the note field by saving it, while No and
        // Cancel leave the typed text in place.
        EXPECT_EQ(w.isVisible(), answer == Prompt::Answer::Cancel);
        EXPECT_EQ(w.txtNewNote->toPlainText(),
                  answer == Prompt::Answer::Yes ? QString() : QStringLiteral("Parcel tracked"));
    });

    // A note put aside with the box's Cancel closes without a question.
    frmLostDisposed w;
    w.Form_Load(QString::number(foundId));
    w.show();
    w.cmdAddNote_Click();
    w.txtNewNote->setPlainText(QStringLiteral("Not this"));
    w.cmdCancel_Click();
    prompt.clear();
    // Closing through the dialog's own reject must find nothing left to ask about.
    w.reject();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

} // namespace

// GoogleTest runs TEST_P bodies only for a suite instantiated with parameters, so the suite must
// be registered here.
QUORVEL_DB_TEST_SUITE(frmLostMatchedTest);
