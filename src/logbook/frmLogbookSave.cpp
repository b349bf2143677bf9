// Saving from the entry window: the checks and note stamp of a save, the save commands, the
// panel save with its card screening, and the rows written back to the opener's list.
#include "frmLogbook.h"

#include "DataEntryPanel.h"
#include "DataEntryLines.h"
#include "EntryHistory.h"
#include "EntrySaveRules.h"
#include "EntryText.h"
#include "LogbookGridRow.h"
#include "LogbookList.h"
#include "LogbookListHost.h"
#include "LogbookStore.h"

#include <common/ActivityLog.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <interfaces/InterfaceLookups.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/RowVersion.h>
#include <staff/StaffLookups.h>
#include <startup/CardNumbers.h>
#include <startup/FormCardScreen.h>
#include <startup/LogonState.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/Suspicious.h>
#include <startup/frmCCQuery.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kWebInterfaceMark = QStringLiteral("~~~ Entry was added by Web Interface");
// The screen skips the panel's own boxes: the panel save screens them line by line.
const QStringList kScreenSkips = {QStringLiteral("txtTextbox"), QStringLiteral("txtDragDrop")};

QString displayForm(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString dbDateOf(const QString& typed)
{
    const auto date = Vb::CDate(typed, Clock::today());
    return date ? Vb::dbDate(*date) : QString();
}

} // namespace

QString frmLogbook::noteText() const
{
    QString display = txtDescription->toPlainText();
    QString head;
    const QString headDisplay = displayForm(m_noteHead);
    // The panel lines placed in the note keep their exact line ends; typed lines end in CR LF.
    if (!m_noteHead.isEmpty() && display.startsWith(headDisplay)) {
        head = m_noteHead;
        display = display.mid(headDisplay.size());
    }
    return head + display.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void frmLogbook::setNoteBox(const QString& head, const QString& rest)
{
    m_noteHead = head;
    ++m_filling;
    txtDescription->setPlainText(displayForm(head + rest));
    --m_filling;
}

bool frmLogbook::panelHoldsChanges() const
{
    return mPanelChanged && !picFrame[2]->isHidden() && !cmdSave[2]->isHidden() && cmdSave[2]->isEnabled() &&
           m_permissions.panelSave;
}

void frmLogbook::SaveLogbookEntry(bool& saved)
{
    saved = false;
    // Asked here too: the questions about unsaved typing (close, clear, next entry) save through here.
    if (entryRightRefusedAtClick())
        return;
    // What was typed into the shown panel goes into the entry text first, as the panel's Save puts it.
    if (panelHoldsChanges())
        savePanel();
    const QString guestName = txtFirstName->text() + QLatin1Char(' ') + txtLastName->text();
    if (gCardScreening)
        CheckFormCCFields(this, QStringLiteral("Logbook Front Page"), guestName, kScreenSkips);

    const QString note = noteText();
    EntrySaveCheck check;
    check.note = note;
    check.guestId = txtGuestID->text();
    // The Guest ID is demanded only where the window shows its box.
    check.guestIdMandatory = GetBooleanValue(BoolOption::kUseGuestID) && GetBooleanValue(BoolOption::kUseGuestIDMand);
    check.categoryChosen = cboTypes->currentIndex() >= 0;
    check.categoriesListed = cboTypes->count() > 0;
    check.arrivalDate = txtSelect[1]->text();
    check.departureDate = txtSelect[2]->text();
    check.referenceDate = txtSelect[0]->text();
    check.isNew = m_entry.isNew();
    const auto refusal = CheckEntryForSave(check, Clock::today());
    // A date whose year was completed keeps its new text, also when a later check refuses.
    ++m_filling;
    const QString completed[] = {check.referenceDate, check.arrivalDate, check.departureDate};
    for (int i = 0; i < 3; ++i) {
        if (txtSelect[i]->text() != completed[i])
            txtSelect[i]->setText(completed[i]);
    }
    --m_filling;
    if (refusal) {
        Prompt::msgBox(refusal->message);
        QWidget* focus[] = {txtDescription, txtGuestID, cboTypes, txtSelect[1], txtSelect[2], txtSelect[0]};
        focus[int(refusal->field)]->setFocus();
        return;
    }

    // One moment for the whole save, by the clock every desk shares: the note's stamp, the entry's
    // creation or last change, its history row.
    const SaveStamp stamp = CurrentSaveStamp();
    const QString newText = LogNoteStamp(m_runningText, note, gConciergeInitials, stamp.when);
    if (m_entry.storedComplete == false && mComplete)
        m_entry.storedComplete = true;
    else if (m_entry.storedComplete == true && !mComplete)
        m_entry.storedComplete = false;
    showRecordLabels();

    // Cancelling an entry that holds a restaurant booking offers to cancel the booking too; the
    // entry's values are taken after it, so that a cancelled booking is not stored again.
    const QString booking = m_entry.openTableId.trimmed();
    if (m_entry.storedCancelled == false && mCancelled && !booking.isEmpty() && booking != QLatin1String("0"))
        CheckOpenTableCancel();
    LogbookEntry entry = entryFromForm();
    entry.text = newText;
    const CardInput card = m_heldCardNumber.isEmpty() ? CardInput::unchanged() : CardInput::of(m_heldCardNumber);
    const bool isNew = check.isNew;
    if (isNew) {
        if (InsertLogBook(entry, card, stamp) == 0)
            return;
        m_entry.logId = entry.logId;
    } else {
        webTakeover();
        QSqlError failure;
        if (!UpdateLogBook(entry, card, stamp, &failure)) {
            if (RecordChanged(failure))
                offerStoredEntry();
            return;
        }
        m_entry.storedCancelled = entry.loadedCancelled;
    }
    m_entry.rowVersion = entry.rowVersion;
    setRunningText(newText);
    m_entry.encCC = entry.encCC;
    showRecordLabels();
    m_heldCardNumber.clear();
    setNoteBox(QString(), QString());
    if (isNew)
        txtFirstName->setFocus();
    writeBackToList(isNew, entry.logId);
    mEntryChanged = false;
    saved = true;
}

LogbookEntry frmLogbook::entryFromForm() const
{
    LogbookEntry entry = m_entry.toEntry();
    entry.guestId = txtGuestID->text();
    entry.firstName = txtFirstName->text();
    entry.lastName = txtLastName->text();
    entry.entryType = categoryName();
    entry.notified = cboNotified->currentText();
    entry.referDate = dbDateOf(txtSelect[0]->text());
    entry.referTime = txtReferTime->text();
    entry.arrivalDate = dbDateOf(txtSelect[1]->text());
    entry.departureDate = dbDateOf(txtSelect[2]->text());
    entry.roomNumber = txtRoomNumber->text();
    entry.complete = mComplete;
    entry.cancelled = mCancelled;
    entry.onHold = mOnHold;
    entry.pending = mPending;
    entry.text = m_runningText;
    entry.msgNotes = txtMsgNotes->toPlainText();
    return entry;
}

void frmLogbook::offerStoredEntry()
{
    if (!OfferRecordAsStored(QStringLiteral("entry")))
        return;
    if (!loadEntry(m_entry.logId, mEntrySource))
        return;
    SetStatusFlags();
    panelIconCheck();
    mEntryChanged = false;
}

void frmLogbook::webTakeover()
{
    if (!m_runningText.contains(kWebInterfaceMark))
        return;
    const qint32 logId = m_entry.logId;
    const qint32 author = GetConciergeID(m_entry.enteredBy);
    if (author == gConciergeID || author != GetConciergeWeb())
        return;
    const auto history = CountLogHistory(logId);
    if (!history || *history != 0)
        return;
    if (!UpdateWebLogBookName(logId, gConciergeName, gConciergeInitials))
        return;
    m_entry.enteredBy = gConciergeName;
    showRecordLabels();
    if (m_list && !openedFromOwnList())
        m_list->entryTakenOver(logId, gConciergeInitials);
}

bool frmLogbook::openedFromOwnList() const
{
    // The report writer and the profile window keep lists of their own; the main window's
    // rows are left alone then.
    return m_opening.from == LogbookOpening::From::ReportWriter ||
           m_opening.from == LogbookOpening::From::ProfileWindow;
}

std::optional<qint32> frmLogbook::statusColour() const
{
    const QString name = SavedRowColorName({mComplete, mCancelled, mOnHold, mPending});
    const QString value = GetStringValue(name).left(10);
    if (!Vb::IsNumeric(value))
        return std::nullopt;
    return Vb::CLng(Vb::toNumber(value));
}

LogbookGridRow frmLogbook::listRow(qint32 logId) const
{
    // The row as the list reads the entry, its author's initials and name being the saver's.
    LogbookEntry entry = entryFromForm();
    entry.logId = logId;
    entry.initials = gConciergeInitials;
    entry.enteredBy = gConciergeName;
    return LogbookListRow(entry, GetBooleanValue(BoolOption::kUseGuestID), m_runningText, m_entry.listMarker());
}

void frmLogbook::writeBackToList(bool isNew, qint32 logId)
{
    if (!m_list)
        return;
    if (isNew) {
        if (m_opening.currentTab == 2)
            m_list->entryAdded(listRow(logId), statusColour());
    } else if (!openedFromOwnList()) {
        m_list->entrySaved(listRow(logId), txtSelect[0]->text(), statusColour());
    }
}

bool frmLogbook::statusMessageRefusal(const QString& middle)
{
    if (picTNotes->isHidden())
        return false;
    Prompt::msgBox(QStringLiteral("Please acknowledge that you have read the ") + middle +
                   QStringLiteral("<OK> button before attempting to Save this ") +
                   QStringLiteral("logbook entry.  Thank you."));
    cmdOK->setFocus();
    return true;
}

void frmLogbook::cmdSave_Click(int index)
{
    mSaveFinished = false;
    if (gConciergeName == kGuestViewerName) {
        mEntryChanged = false;
        return;
    }
    if (entryRightRefusedAtClick())
        return;
    // The same permissions that show the buttons, of whoever is logged on now: a hidden command
    // writes nothing from code either.
    const EntryPermissions now = ComputeEntryPermissions(permissionInputs());
    const bool allowed = index == 0 ? now.save : index == 1 ? now.saveAndRepeat : index == 2 ? now.panelSave : true;
    if (!allowed)
        return;
    if (!SaveBusy) {
        SaveBusy = true;
        if (index == 0 || index == 1) {
            if (statusMessageRefusal(QStringLiteral("Logbook Type Status Message by pressing the "))) {
                SaveBusy = false;
                return;
            }
            saveFrontPage(index);
        } else if (index == 2) {
            if (statusMessageRefusal(QStringLiteral("Contact Status Message by pressing the "))) {
                SaveBusy = false;
                return;
            }
            savePanel();
        }
        SaveBusy = false;
    }
    gLastActivity = Clock::now();
    mSaveFinished = true;
}

void frmLogbook::saveFrontPage(int index)
{
    bool saved = false;
    SaveLogbookEntry(saved);
    if (!saved)
        return;
    mEntryChanged = false;
    if (index == 0) {
        setCategoryLists(false);
        setDefault(cmdExit);
        cmdExit->setFocus();
        return;
    }
    prepareRepeat();
}

void frmLogbook::prepareRepeat()
{
    ++m_filling;
    setCategoryLists(true);
    cboTypes->setCurrentIndex(-1);
    txtReferTime->clear();
    m_entry.logTypeId = 0;
    imgOTEntry->hide();

    if (m_entry.openTableId > QLatin1String("0")) {
        const QString confirmation = GetStringValue(QStringLiteral("OTConfirmation"));
        for (int i = 0; i < kDESlotCount; ++i) {
            if (dePanel->lblLabel[i]->text() == confirmation)
                dePanel->setValue(i, QString());
            dePanel->txtTextBox[i]->setReadOnly(false);
        }
        m_entry.openTableId = QStringLiteral("0");
    }
    m_entry.restaurantId = GetOTRestaurantID(m_entry.contactId);
    if (m_entry.restaurantId > 0) {
        imgOpenTable->setToolTip(QStringLiteral("DoubleClick to Get Open Table Availability"));
        imgOpenTable->show();
    } else {
        imgOpenTable->hide();
    }

    // The saved entry stays the source of "Clone Last Entry"; its card never goes with the next entry.
    m_pickedContactId = 0;
    m_entry.repeatedLogId = m_entry.logId;
    m_lastEntryCipher = m_entry.encCC;
    m_entry.encCC.clear();
    m_heldCardNumber.clear();
    for (QPushButton* cardButton : cmdShowEncCC)
        cardButton->hide();

    setNoteBox(QString(), QString());
    setRunningText(QString());
    txtMsgNotes->clear();
    for (QCheckBox* box : {chkComplete, chkOnHold, chkPending, chkCancelled})
        box->setChecked(false);
    mCancelled = mComplete = mOnHold = mPending = false;
    cboNotified->setCurrentIndex(-1);
    cboNotified->setEditText(QString());
    m_entry.storedCancelled = false;
    imgShowForm->hide();

    m_entry.logId = 0;
    m_entry.enteredBy = gConciergeName;
    showRecordLabels();
    lblWhenEntered->setText(Vb::Format(Clock::now(), QStringLiteral("dddd,  mmmm dd, yyyy   hh:mm am/pm")));
    --m_filling;

    applyPermissions();
    txtSelect[0]->setFocus();
    setDefault(cmdExit);
    cmdExit->setFocus();
    picFrame[2]->hide();
    picFrame[3]->hide();
    mEntryChanged = false;
}

void frmLogbook::savePanel()
{
    const QString guestName = txtFirstName->text() + QLatin1Char(' ') + txtLastName->text();
    if (gCardScreening)
        CheckFormCCFields(this, QStringLiteral("Logbook"), guestName, kScreenSkips);
    // Card lines hold the entry's cards whatever the screening option: every number on one is held
    // for the cipher and shown masked, never kept in the entry's text (PanelCardLines). The screening
    // option decides only whether the other lines are asked about.
    QList<DESlotValue> panel;
    for (int i = 0; i < kDESlotCount; ++i)
        panel.append({dePanel->isSlotShown(i), dePanel->lblLabel[i]->text(), dePanel->value(i)});
    const QList<int> cardLines = PanelCardLines(panel);
    const bool noCreditCards = GetBooleanValue(BoolOption::kNoCreditCards);
    QStringList heldCards;
    QString lines;
    for (int i = 0; i < kDESlotCount; ++i) {
        if (!dePanel->isSlotShown(i)) {
            mPanelValues[i].clear();
            continue;
        }
        const QString label = dePanel->lblLabel[i]->text();
        const QString lowerLabel = label.trimmed().toLower();
        QString value = dePanel->value(i);
        QString probe = value;
        QString screened = value;
        std::optional<FoundCard> card;
        if (cardLines.contains(i)) {
            const CardLineCards taken = TakeCardLineCards(value);
            heldCards += taken.cards;
            screened = taken.value;
        } else if (gCardScreening && !NamesPhoneOrShipment(label) && value.size() > 13 &&
                   (card = CheckForCCNumber(probe, false))) {
            QString action;
            if (AskCardQuestion(lowerLabel, QStringLiteral("Logbook"), value)) {
                screened = CreditCardISM(*card, value, true);
                action = QStringLiteral(" Prevented a possible credit card number from being stored in the form '");
            } else {
                InsertSuspcious(guestName, QStringLiteral("Logbook"), label, value);
                action = QStringLiteral(" Allowed a possible credit card number to be stored in the form '");
            }
            WriteActivityLog(QStringLiteral("User: ") + gConciergeName + action + QStringLiteral("Logbook") +
                             QStringLiteral("' for '") + guestName + QStringLiteral("'") + QStringLiteral(" on: ") +
                             Vb::auditDateText(Clock::now()) + QStringLiteral(" at PC Named: ") + gComputerName);
        }
        if (screened != value) {
            value = screened;
            ++m_filling;
            dePanel->setValue(i, value);
            --m_filling;
        }
        if (!value.isEmpty()) {
            lines += DEElementLine(SingleAmpersands(label), value);
            mPanelValues[i] = value;
        } else {
            mPanelValues[i].clear();
        }
    }
    if (!heldCards.isEmpty() && !noCreditCards) {
        m_heldCardNumber = HeldCardsText(heldCards);
        for (QPushButton* cardButton : cmdShowEncCC)
            cardButton->show();
    }
    mPanelCategory = lblEntryType->text();
    mPanelChanged = false;

    if (mPanelFromEntry && !mPanelFromNote) {
        // Filled from the stored text: its old panel lines give way, the notes after them stay.
        const QString oldHead = mPanelSourceText.left(mPanelSplitPos);
        const QString tail = m_runningText.startsWith(oldHead) ? m_runningText.mid(oldHead.size())
                                                               : mPanelSourceText.mid(mPanelSplitPos);
        setRunningText(lines + tail);
        mEntryChanged = true;
    } else {
        // Into the note box, in place of the panel lines found there when the panel was filled.
        QString rest = noteText();
        if (mPanelFromNote) {
            const QString oldHead = mPanelSourceText.left(mPanelSplitPos);
            if (rest.startsWith(oldHead))
                rest = rest.mid(oldHead.size());
        } else if (rest.startsWith(m_noteHead)) {
            rest = rest.mid(m_noteHead.size());
        }
        setNoteBox(lines, rest);
        mEntryChanged = true;
    }

    if (!mOdsHandOff) {
        mPanelFromEntry = false;
        cmdClone->hide();
        picContactFrame->hide();
        m_pickedContactId = 0;
        cmdClosePane_Click();
        cmdExitDE_Click();
    }
}

void frmLogbook::cmdSaveAndExit_Click()
{
    cmdSave_Click(2);
    if (!mSaveFinished)
        return;
    cmdSave_Click(0);
    if (mSaveFinished)
        cmdExit_Click();
}
