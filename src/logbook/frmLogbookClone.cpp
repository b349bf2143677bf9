// Cloning in the entry window: the open entry into a new one ("Clone This Entry"), the last
// saved panel into a new entry's panel ("Clone Last Entry"), and the card gate both share.
#include "frmLogbook.h"

#include "ClonePasswordBox.h"
#include "DataEntryPanel.h"
#include "FrontPageRules.h"
#include "LogbookListHost.h"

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

frmLogbook::CloneAnswer frmLogbook::AuthorizedToClone(bool cloneLast)
{
    if (LoggedOnAtClick().restricted || !holdsRight(QStringLiteral("Logbook"), 18, RightHolders::Administrators)) {
        const Prompt::Answer answer = Prompt::msgBox(
            QStringLiteral("You are not authorized to Clone Credit Card Numbers.\r\nDo you wish to continue to Clone "
                           "this entry without \r\nthe Credit Card?"),
            Prompt::Buttons::YesNo, Prompt::Icon::Question, QStringLiteral("Unable to Clone Credit Card"),
            Prompt::Answer::No);
        return answer == Prompt::Answer::Yes ? CloneAnswer::CloneWithoutCard : CloneAnswer::CancelClone;
    }
    if (RefuseWhileCardViewingLocked())
        return CloneAnswer::CancelClone;
    // A password nobody chose is not asked for: it is chosen first, then typed below.
    SendFirstViewToPasswordChange(this);
    for (;;) {
        const QString typed = AskClonePassword(this);
        if (typed.isEmpty())
            return CloneAnswer::CancelClone;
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
    const QString cipher = cloneLast ? m_lastEntryCipher : m_entry.encCC;
    const qint32 recordId = cloneLast ? m_entry.repeatedLogId : m_entry.logId;
    // The number goes into the clone's insert, which encrypts it under the clone's own LogID.
    m_heldCardNumber = DecryptCCData(cipher, recordId);
    return CloneAnswer::CloneWithCard;
}

bool frmLogbook::cloneCardGate(bool cloneLast, bool hasCard, bool& withCard, QString& plainNumber)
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
        const qint32 recordId = cloneLast ? m_entry.repeatedLogId : m_entry.logId;
        if (recordId > 0)
            plainNumber = DecryptCCData(cloneLast ? m_lastEntryCipher : m_entry.encCC, recordId);
        m_heldCardNumber.clear();
    }
    return true;
}

void frmLogbook::blankMaskedCardLine(const QString& plainNumber)
{
    // The cipher may hold several cards of the card lines, a blank between two (HeldCardsText).
    for (const QString& number : plainNumber.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString masked = MaskedCardForm(number);
        for (int i = 0; i < kDESlotCount; ++i) {
            if (dePanel->value(i).contains(masked)) {
                dePanel->setValue(i, QString());
                break;
            }
        }
    }
}

void frmLogbook::releaseBookingLines()
{
    const QString confirmation = GetStringValue(QStringLiteral("OTConfirmation"));
    for (int i = 0; i < kDESlotCount; ++i) {
        if (dePanel->lblLabel[i]->text() == confirmation)
            dePanel->setValue(i, QString());
        dePanel->txtTextBox[i]->setReadOnly(m_permissions.lockFields);
    }
}

void frmLogbook::offerBookingIcon()
{
    m_entry.openTableId = QStringLiteral("0");
    const qint32 restaurant = GetOTRestaurantID(m_entry.contactId);
    m_entry.restaurantId = restaurant;
    showRecordLabels();
    if (restaurant > 0) {
        imgOpenTable->setToolTip(QStringLiteral("DoubleClick to Get Open Table Availability"));
        imgOpenTable->show();
    } else {
        imgOpenTable->hide();
    }
}

void frmLogbook::cmdCloneEntry_Click()
{
    bool withCard = false;
    QString plainNumber;
    if (!cloneCardGate(false, !cmdShowEncCC[0]->isHidden(), withCard, plainNumber))
        return;
    // The clone keeps no cipher of the old entry: a card it carries is the held number.
    m_entry.encCC.clear();
    showRecordLabels();
    for (QPushButton* cardButton : cmdShowEncCC)
        cardButton->setVisible(withCard);

    if (m_list)
        m_list->entryCloned();
    mEntrySource = LogSource::Current;

    m_entry.logId = 0;
    m_entry.enteredBy = gConciergeName;
    showRecordLabels();
    lblWhenEntered->setText(Vb::Format(Clock::now(), QStringLiteral("dddd,  mmmm dd, yyyy   hh:mm am/pm")));

    // The old entry's whole text, exactly as stored, becomes the clone's first note.
    setNoteBox(m_runningText, QString());
    ++m_filling;
    txtMsgNotes->clear();
    --m_filling;
    setRunningText(QString());

    mComplete = mOnHold = mPending = mCancelled = false;
    setStatusBoxes();
    ++m_filling;
    cboNotified->setCurrentIndex(-1);
    cboNotified->setEditText(QString());
    --m_filling;
    m_entry.storedCancelled = false;
    showRecordLabels();

    lblArchived->hide();
    imgOTEntry->hide();
    applyPermissions();
    cmdSaveAText->hide();
    cmdCloneEntry->hide();

    ++m_filling;
    for (QLineEdit* box : {txtSelect[0], txtSelect[1], txtSelect[2], txtRoomNumber})
        box->clear();
    --m_filling;
    txtSelect[0]->setFocus();

    openPanel();
    if (m_entry.openTableId > QLatin1String("0")) {
        releaseBookingLines();
        offerBookingIcon();
    }
    blankMaskedCardLine(plainNumber);
    if (!picFrame[2]->isHidden())
        cmdSave_Click(2);
    imgNext[0]->hide();
    imgNext[1]->hide();
    mEntryChanged = true;
}

void frmLogbook::cmdClone_Click()
{
    bool withCard = false;
    QString plainNumber;
    if (!cloneCardGate(true, m_lastEntryCipher.size() > 16, withCard, plainNumber))
        return;
    for (QPushButton* cardButton : cmdShowEncCC)
        cardButton->setVisible(withCard);

    for (int i = 0; i < kDESlotCount; ++i) {
        if (!mPanelValues[i].isEmpty())
            dePanel->setValue(i, mPanelValues[i]);
    }
    releaseBookingLines();
    blankMaskedCardLine(plainNumber);
    offerBookingIcon();
}
