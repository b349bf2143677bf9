/*
 * Makes a new entry out of an existing one, either by turning the shown entry into an unsaved copy
 * or by filling the panel with the values kept from the last entry. Both ways pass the card gate
 * first, which decides whether the clone carries the card, goes without it or is given up. A card
 * that is carried travels as a held plain number, since the cipher belongs to the old LogID.
 * Afterwards the booking confirmation and, without the card, its masked form are taken off the
 * panel.
 */
#include "LogbookClonePart.h"

#include "ClonePasswordBox.h"
#include "DataEntryPanel.h"
#include "FrontPageRules.h"
#include "LogbookListHost.h"
#include "frmLogbook.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <interfaces/InterfaceLookups.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/LogonState.h>
#include <startup/OptionReaders.h>
#include <startup/cards/CardRevealSteps.h>
#include <startup/cards/CardViewerPassword.h>
#include <startup/modCryption.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

LogbookClonePart::LogbookClonePart(frmLogbook& frame) : w(frame) {}

LogbookClonePart::~LogbookClonePart() = default;

// With CloneWithCard the plain number has been left in m_heldCardNumber; the other answers leave
// that member untouched, so the caller clears it where needed.
LogbookClonePart::CloneAnswer LogbookClonePart::AuthorizedToClone(bool cloneLast)
{
    if (LoggedOnAtClick().restricted || !w.holdsRight(QStringLiteral("Logbook"), 18, RightHolders::Administrators)) {
        const Prompt::Answer answer = Prompt::msgBox(
            QStringLiteral("You are not authorized to Clone Credit Card Numbers.\r\nDo you wish to continue to Clone "
                           "this entry without \r\nthe Credit Card?"),
            Prompt::Buttons::YesNo, Prompt::Icon::Question, QStringLiteral("Unable to Clone Credit Card"),
            Prompt::Answer::No);
        return answer == Prompt::Answer::Yes ? CloneAnswer::CloneWithoutCard : CloneAnswer::CancelClone;
    }
    // The lock is asked before any password box opens, so a locked user is turned away without
    // another try.
    if (RefuseWhileCardViewingLocked())
        return CloneAnswer::CancelClone;
    // A password nobody chose is not asked for: it is chosen first, then typed below.
    SendFirstViewToPasswordChange(&w);
    for (;;) {
        const QString typed = AskClonePassword(&w);
        if (typed.isEmpty())
            return CloneAnswer::CancelClone;
        // Looked at before the password is tried, so the skip word does not count as a wrong
        // attempt.
        if (IsSkipCardWord(typed))
            return CloneAnswer::CloneWithoutCard;
        const TryOutcome outcome = TryCardViewerPassword(typed);
        if (outcome == TryOutcome::Accepted)
            break;
        // The clone gate counts toward the same lock as the card windows.
        if (outcome != TryOutcome::Wrong) {
            ReportRefusedViewPassword(outcome);
            return CloneAnswer::CancelClone;
        }
        if (Prompt::msgBox(QStringLiteral("The password you entered is not valid.\r\n\r\nClick YES to re-enter your "
                                          "password or NO to cancel."),
                           Prompt::Buttons::YesNo, Prompt::Icon::Exclamation,
                           QStringLiteral("Invalid Password")) != Prompt::Answer::Yes)
            return CloneAnswer::CancelClone;
    }
    // Cipher and LogID must come from the same entry, because the number was encrypted under that
    // id: the last entry's pair for cloneLast, the shown entry's otherwise.
    const QString cipher = cloneLast ? w.m_lastEntryCipher : w.m_entry.encCC;
    const qint32 recordId = cloneLast ? w.m_entry.repeatedLogId : w.m_entry.logId;
    // The number goes into the clone's insert, which encrypts it under the clone's own LogID.
    w.m_heldCardNumber = DecryptCCData(cipher, recordId);
    return CloneAnswer::CloneWithCard;
}

// False means only that the user gave up. Without a card it returns true at once, with withCard
// false and plainNumber as the caller passed it.
bool LogbookClonePart::cloneCardGate(bool cloneLast, bool hasCard, bool& withCard, QString& plainNumber)
{
    withCard = false;
    if (!hasCard)
        return true;
    const CloneAnswer answer = AuthorizedToClone(cloneLast);
    if (answer == CloneAnswer::CancelClone)
        return false;
    withCard = answer == CloneAnswer::CloneWithCard;
    if (!withCard) {
        // Decrypted only to find its masked form on the panel; it goes nowhere else.
        const qint32 recordId = cloneLast ? w.m_entry.repeatedLogId : w.m_entry.logId;
        if (recordId > 0)
            plainNumber = DecryptCCData(cloneLast ? w.m_lastEntryCipher : w.m_entry.encCC, recordId);
        // A number held from before would otherwise go into the insert of a clone meant to have no
        // card.
        w.m_heldCardNumber.clear();
    }
    return true;
}

// For "12345678" the first line containing "xxxx5678" is emptied. Two cards with the same masked
// form clear two lines, since the first is already blank when the second is sought. An empty
// number changes nothing.
void LogbookClonePart::blankMaskedCardLine(const QString& plainNumber)
{
    // The cipher may hold several cards of the card lines, a blank between two (HeldCardsText).
    for (const QString& number : plainNumber.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString masked = MaskedCardForm(number);
        for (int i = 0; i < kDESlotCount; ++i) {
            if (w.dePanel->value(i).contains(masked)) {
                w.dePanel->setValue(i, QString());
                break;
            }
        }
    }
}

// Runs over all slots, hidden ones included. Besides emptying the confirmation, it sets each box's
// read-only state from the user's permissions, whatever it was before.
void LogbookClonePart::releaseBookingLines()
{
    const QString confirmation = GetStringValue(QStringLiteral("OTConfirmation"));
    for (int i = 0; i < kDESlotCount; ++i) {
        if (w.dePanel->label(i) == confirmation)
            w.dePanel->setValue(i, QString());
        w.dePanel->txtTextBox[i]->setReadOnly(w.m_permissions.lockFields);
    }
}

// The clone starts without a reservation, and the icon appears only if the entry's contact is a
// restaurant with an id above 0.
void LogbookClonePart::offerBookingIcon()
{
    w.m_entry.openTableId = QStringLiteral("0");
    const qint32 restaurant = GetOTRestaurantID(w.m_entry.contactId);
    w.m_entry.restaurantId = restaurant;
    w.showRecordLabels();
    if (restaurant > 0) {
        w.imgOpenTable->setToolTip(QStringLiteral("DoubleClick to Get Open Table Availability"));
        w.imgOpenTable->show();
    } else {
        w.imgOpenTable->hide();
    }
}

void LogbookClonePart::cmdCloneEntry_Click()
{
    bool withCard = false;
    QString plainNumber;
    // The gate comes before any change: giving up must leave the shown entry intact, and
    // decryption needs the cipher and LogID cleared further down.
    if (!cloneCardGate(false, !w.cmdShowEncCC[0]->isHidden(), withCard, plainNumber))
        return;
    // The clone keeps no cipher of the old entry: a card it carries is the held number.
    w.m_entry.encCC.clear();
    w.showRecordLabels();
    for (QPushButton* cardButton : w.cmdShowEncCC)
        cardButton->setVisible(withCard);

    if (w.m_list)
        w.m_list->entryCloned();
    // A clone of an archived entry is itself a live one.
    w.mEntrySource = LogSource::Current;

    // From here the window holds a new entry; keeping the old id would tie later work to the entry
    // that was copied.
    w.m_entry.logId = 0;
    w.m_entry.enteredBy = gConciergeName;
    w.showRecordLabels();
    w.lblWhenEntered->setText(Vb::Format(Clock::now(), QStringLiteral("dddd,  mmmm dd, yyyy   hh:mm am/pm")));

    // The old entry's whole text, exactly as stored, becomes the clone's first note.
    w.m_save->setNoteBox(w.m_runningText, QString());
    ++w.m_filling;
    w.txtMsgNotes->clear();
    --w.m_filling;
    w.setRunningText(QString());

    // The clone starts open whatever the old entry's status was; the boxes are then set from these
    // four members.
    w.mComplete = w.mOnHold = w.mPending = w.mCancelled = false;
    w.m_save->setStatusBoxes();
    ++w.m_filling;
    w.cboNotified->setCurrentIndex(-1);
    w.cboNotified->setEditText(QString());
    --w.m_filling;
    w.m_entry.storedCancelled = false;
    w.showRecordLabels();

    w.lblArchived->hide();
    w.imgOTEntry->hide();
    w.m_load->applyPermissions();
    w.cmdSaveAText->hide();
    w.cmdCloneEntry->hide();

    // Dates and room number are not carried over, and the first date box gets the focus for the
    // new value.
    ++w.m_filling;
    for (QLineEdit* box : {w.txtSelect[0], w.txtSelect[1], w.txtSelect[2], w.txtRoomNumber})
        box->clear();
    --w.m_filling;
    w.txtSelect[0]->setFocus();

    w.m_panel->openPanel();
    // This is a comparison of texts: an empty id and "0" are not greater than "0", while "12" is,
    // so only an entry with a reservation goes in.
    if (w.m_entry.openTableId > QLatin1String("0")) {
        releaseBookingLines();
        offerBookingIcon();
    }
    // Has to follow openPanel(), which fills the lines, and come before the save click below,
    // which takes the panel into the text; otherwise the masked number would end up in the clone.
    blankMaskedCardLine(plainNumber);
    if (!w.picFrame[2]->isHidden())
        w.cmdSave_Click(2);
    w.imgNext[0]->hide();
    w.imgNext[1]->hide();
    w.mEntryChanged = true;
}

// Copies only the panel of the last entry into the entry being written; its front page stays as it
// is.
void LogbookClonePart::cmdClone_Click()
{
    bool withCard = false;
    QString plainNumber;
    // A kept cipher of 16 characters or fewer counts as no card, and the gate then asks nothing.
    if (!cloneCardGate(true, w.m_lastEntryCipher.size() > 16, withCard, plainNumber))
        return;
    for (QPushButton* cardButton : w.cmdShowEncCC)
        cardButton->setVisible(withCard);

    // Empty remembered values are skipped, so what already stands in those lines survives.
    for (int i = 0; i < kDESlotCount; ++i) {
        if (!w.mPanelValues[i].isEmpty())
            w.dePanel->setValue(i, w.mPanelValues[i]);
    }
    // These steps follow the copy because the remembered values may bring back the old
    // confirmation and the masked card.
    releaseBookingLines();
    blankMaskedCardLine(plainNumber);
    offerBookingIcon();
}
