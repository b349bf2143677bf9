#include "LogbookSavePart.h"

#include "ArchiveNotes.h"
#include "DataEntryLines.h"
#include "DataEntryPanel.h"
#include "EntryHistory.h"
#include "EntrySaveRules.h"
#include "EntryStatus.h"
#include "EntryText.h"
#include "LogbookDelete.h"
#include "LogbookGridRow.h"
#include "LogbookList.h"
#include "LogbookListHost.h"
#include "LogbookStore.h"
#include "StoreErrors.h"
#include "frmLogbook.h"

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

LogbookSavePart::LogbookSavePart(frmLogbook& frame) : w(frame) {}

LogbookSavePart::~LogbookSavePart() = default;

void LogbookSavePart::setStatusBoxes()
{
    w.chkComplete->setChecked(w.mComplete);
    w.chkCancelled->setChecked(w.mCancelled);
    w.chkOnHold->setChecked(w.mOnHold);
    w.chkPending->setChecked(w.mPending);
}

void LogbookSavePart::statusTicked(int flag, bool ticked)
{
    const EntryStatus status =
        ApplyStatusTick({w.mComplete, w.mCancelled, w.mOnHold, w.mPending}, static_cast<StatusFlag>(flag), ticked);
    w.mComplete = status.complete;
    w.mCancelled = status.cancelled;
    w.mOnHold = status.onHold;
    w.mPending = status.pending;
    setStatusBoxes();
    afterStatusClick();
}

void LogbookSavePart::afterStatusClick()
{
    w.mEntryChanged = true;
    w.cmdSave[0]->setEnabled(true);
    w.cmdSave[1]->setEnabled(true);
    w.setDefault(w.cmdSave[0]);
}

void LogbookSavePart::chkCancelled_Click()
{
    if (CancelBusy)
        return;
    const bool ticked = w.chkCancelled->isChecked();
    // A limousine booking is cancelled (or booked again) at the service first; when that
    // fails the box goes back and nothing else changes.
    const bool handOff = w.m_ods->odsHandOffOffered() && w.isVisible();
    if (handOff) {
        // The request is built from a panel laid out again from the entry's text: what was
        // typed into the shown panel goes there first.
        if (w.m_panel->panelShownWithTyping())
            cmdSave_Click(2);
        w.mPanelFromEntry = true;
        w.DoDEPanel(true);
        if (!w.TransmitToODS(ticked ? -1 : 0)) {
            CancelBusy = true;
            w.chkCancelled->setChecked(!ticked);
            CancelBusy = false;
            return;
        }
    }
    statusTicked(int(StatusFlag::Cancelled), ticked);
    if (handOff)
        cmdSave_Click(0);
}

void LogbookSavePart::chkComplete_Click()
{
    statusTicked(int(StatusFlag::Complete), w.chkComplete->isChecked());
}

void LogbookSavePart::chkOnHold_Click()
{
    statusTicked(int(StatusFlag::OnHold), w.chkOnHold->isChecked());
}

void LogbookSavePart::chkPending_Click()
{
    statusTicked(int(StatusFlag::Pending), w.chkPending->isChecked());
}

void LogbookSavePart::cmdDelete_Click()
{
    if (w.entryRightRefusedAtClick())
        return;
    const EntryPermissions now = ComputeEntryPermissions(w.m_load->permissionInputs());
    const qint32 logId = w.m_entry.logId;
    if (!now.deleteShown || !now.deleteEnabled || logId <= 0)
        return;
    if (Prompt::msgBox(QStringLiteral("Press <Yes> to confirm that you\rwish to delete this Entry?\r"
                                      "Press <No> to cancel the request."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    const QSqlError error = DeleteLogbookEntry(logId);
    if (error.isValid()) {
        ShowStoreError(error, QStringLiteral("DeleteLogbookEntry"));
        return;
    }
    WriteActivityLog(QStringLiteral("User: ") + gConciergeName + QStringLiteral(" Deleted the Logbook Entry for: ") +
                     w.txtFirstName->text() + QLatin1Char(' ') + w.txtLastName->text() +
                     QStringLiteral(" for the Reference Date: ") + w.txtSelect[0]->text() +
                     QStringLiteral(" for the Logbook Category: ") + w.cboTypes->currentText() +
                     QStringLiteral(" on: ") + Vb::auditDateText(Clock::now()) + QStringLiteral(" at PC Named: ") +
                     gComputerName);
    if (w.m_list && !openedFromOwnList())
        w.m_list->entryDeleted(logId);
    w.mEntryChanged = false;
    gLastActivity = Clock::now();
    w.cmdExit_Click();
}

void LogbookSavePart::cmdSaveAText_Click()
{
    if (w.entryRightRefusedAtClick())
        return;
    if (!w.m_permissions.archiveNote)
        return;
    if (TrimBlanks(noteText()).isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please enter the Archive Note you wish to add.  Thank you."));
        w.txtDescription->setFocus();
        return;
    }
    bool saved = false;
    AddArchiveNote(saved);
    if (saved) {
        setNoteBox(QString(), QString());
        w.mEntryChanged = false;
    }
}

void LogbookSavePart::AddArchiveNote(bool& saved)
{
    saved = false;
    // Asked here too: the close question adds the note through here.
    if (!w.m_permissions.archiveNote || w.entryRightRefusedAtClick())
        return;
    const QString note = noteText();
    if (NoteHasSeparator(note)) {
        Prompt::msgBox(kSeparatorRefusal);
        w.txtDescription->setFocus();
        return;
    }
    const QString text = TrimBlanks(note).isEmpty()
                             ? w.m_runningText
                             : ArchiveNoteText(w.m_runningText, note, gConciergeInitials, CurrentSaveStamp().when);
    // The running text changes only once the store has it, so a retry never appends twice.
    if (UpdateArchiveText(w.m_entry.logId, text) != 0)
        return;
    w.setRunningText(text);
    w.mEntryChanged = false;
    w.setDefault(w.cmdExit);
    saved = true;
}

QString LogbookSavePart::noteText() const
{
    QString display = w.txtDescription->toPlainText();
    QString head;
    const QString headDisplay = displayForm(m_noteHead);
    // The panel lines placed in the note keep their exact line ends; typed lines end in CR LF.
    if (!m_noteHead.isEmpty() && display.startsWith(headDisplay)) {
        head = m_noteHead;
        display = display.mid(headDisplay.size());
    }
    return head + display.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void LogbookSavePart::setNoteBox(const QString& head, const QString& rest)
{
    m_noteHead = head;
    ++w.m_filling;
    w.txtDescription->setPlainText(displayForm(head + rest));
    --w.m_filling;
}

void LogbookSavePart::SaveLogbookEntry(bool& saved)
{
    saved = false;
    // Asked here too: the questions about unsaved typing (close, clear, next entry) save through here.
    if (w.entryRightRefusedAtClick())
        return;
    // What was typed into the shown panel goes into the entry text first, as the panel's Save puts it.
    if (w.panelHoldsChanges())
        savePanel();
    const QString guestName = w.txtFirstName->text() + QLatin1Char(' ') + w.txtLastName->text();
    if (gCardScreening)
        CheckFormCCFields(&w, QStringLiteral("Logbook Front Page"), guestName, kScreenSkips);

    const QString note = noteText();
    EntrySaveCheck check;
    check.note = note;
    check.guestId = w.txtGuestID->text();
    // The Guest ID is demanded only where the window shows its box.
    check.guestIdMandatory = GetBooleanValue(BoolOption::kUseGuestID) && GetBooleanValue(BoolOption::kUseGuestIDMand);
    check.categoryChosen = w.cboTypes->currentIndex() >= 0;
    check.categoriesListed = w.cboTypes->count() > 0;
    check.arrivalDate = w.txtSelect[1]->text();
    check.departureDate = w.txtSelect[2]->text();
    check.referenceDate = w.txtSelect[0]->text();
    check.isNew = w.m_entry.isNew();
    const auto refusal = CheckEntryForSave(check, Clock::today());
    // A date whose year was completed keeps its new text, also when a later check refuses.
    ++w.m_filling;
    const QString completed[] = {check.referenceDate, check.arrivalDate, check.departureDate};
    for (int i = 0; i < 3; ++i) {
        if (w.txtSelect[i]->text() != completed[i])
            w.txtSelect[i]->setText(completed[i]);
    }
    --w.m_filling;
    if (refusal) {
        Prompt::msgBox(refusal->message);
        QWidget* focus[] = {w.txtDescription, w.txtGuestID, w.cboTypes, w.txtSelect[1], w.txtSelect[2], w.txtSelect[0]};
        focus[int(refusal->field)]->setFocus();
        return;
    }

    // One moment for the whole save, by the clock every desk shares: the note's stamp, the entry's
    // creation or last change, its history row.
    const SaveStamp stamp = CurrentSaveStamp();
    const QString newText = LogNoteStamp(w.m_runningText, note, gConciergeInitials, stamp.when);
    if (w.m_entry.storedComplete == false && w.mComplete)
        w.m_entry.storedComplete = true;
    else if (w.m_entry.storedComplete == true && !w.mComplete)
        w.m_entry.storedComplete = false;
    w.showRecordLabels();

    // Cancelling an entry that holds a restaurant booking offers to cancel the booking too; the
    // entry's values are taken after it, so that a cancelled booking is not stored again.
    const QString booking = w.m_entry.openTableId.trimmed();
    if (w.m_entry.storedCancelled == false && w.mCancelled && !booking.isEmpty() && booking != QLatin1String("0"))
        w.CheckOpenTableCancel();
    LogbookEntry entry = entryFromForm();
    entry.text = newText;
    const CardInput card = m_heldCardNumber.isEmpty() ? CardInput::unchanged() : CardInput::of(m_heldCardNumber);
    const bool isNew = check.isNew;
    if (isNew) {
        if (InsertLogBook(entry, card, stamp) == 0)
            return;
        w.m_entry.logId = entry.logId;
    } else {
        webTakeover();
        QSqlError failure;
        if (!UpdateLogBook(entry, card, stamp, &failure)) {
            if (RecordChanged(failure))
                offerStoredEntry();
            return;
        }
        w.m_entry.storedCancelled = entry.loadedCancelled;
    }
    w.m_entry.rowVersion = entry.rowVersion;
    w.setRunningText(newText);
    w.m_entry.encCC = entry.encCC;
    w.showRecordLabels();
    m_heldCardNumber.clear();
    setNoteBox(QString(), QString());
    if (isNew)
        w.txtFirstName->setFocus();
    writeBackToList(isNew, entry.logId);
    w.mEntryChanged = false;
    saved = true;
}

LogbookEntry LogbookSavePart::entryFromForm() const
{
    LogbookEntry entry = w.m_entry.toEntry();
    entry.guestId = w.txtGuestID->text();
    entry.firstName = w.txtFirstName->text();
    entry.lastName = w.txtLastName->text();
    entry.entryType = w.categoryName();
    entry.notified = w.cboNotified->currentText();
    entry.referDate = dbDateOf(w.txtSelect[0]->text());
    entry.referTime = w.txtReferTime->text();
    entry.arrivalDate = dbDateOf(w.txtSelect[1]->text());
    entry.departureDate = dbDateOf(w.txtSelect[2]->text());
    entry.roomNumber = w.txtRoomNumber->text();
    entry.complete = w.mComplete;
    entry.cancelled = w.mCancelled;
    entry.onHold = w.mOnHold;
    entry.pending = w.mPending;
    entry.text = w.m_runningText;
    entry.msgNotes = w.txtMsgNotes->toPlainText();
    return entry;
}

void LogbookSavePart::offerStoredEntry()
{
    if (!OfferRecordAsStored(QStringLiteral("entry")))
        return;
    if (!w.m_load->loadEntry(w.m_entry.logId, w.mEntrySource))
        return;
    w.SetStatusFlags();
    w.m_load->panelIconCheck();
    w.mEntryChanged = false;
}

void LogbookSavePart::webTakeover()
{
    if (!w.m_runningText.contains(kWebInterfaceMark))
        return;
    const qint32 logId = w.m_entry.logId;
    const qint32 author = GetConciergeID(w.m_entry.enteredBy);
    if (author == gConciergeID || author != GetConciergeWeb())
        return;
    const auto history = CountLogHistory(logId);
    if (!history || *history != 0)
        return;
    if (!UpdateWebLogBookName(logId, gConciergeName, gConciergeInitials))
        return;
    w.m_entry.enteredBy = gConciergeName;
    w.showRecordLabels();
    if (w.m_list && !openedFromOwnList())
        w.m_list->entryTakenOver(logId, gConciergeInitials);
}

bool LogbookSavePart::openedFromOwnList() const
{
    // The report writer and the profile window keep lists of their own; the main window's
    // rows are left alone then.
    return w.m_opening.from == LogbookOpening::From::ReportWriter ||
           w.m_opening.from == LogbookOpening::From::ProfileWindow;
}

std::optional<qint32> LogbookSavePart::statusColour() const
{
    const QString name = SavedRowColorName({w.mComplete, w.mCancelled, w.mOnHold, w.mPending});
    const QString value = GetStringValue(name).left(10);
    if (!Vb::IsNumeric(value))
        return std::nullopt;
    return Vb::CLng(Vb::toNumber(value));
}

LogbookGridRow LogbookSavePart::listRow(qint32 logId) const
{
    // The row as the list reads the entry, its author's initials and name being the saver's.
    LogbookEntry entry = entryFromForm();
    entry.logId = logId;
    entry.initials = gConciergeInitials;
    entry.enteredBy = gConciergeName;
    return LogbookListRow(entry, GetBooleanValue(BoolOption::kUseGuestID), w.m_runningText, w.m_entry.listMarker());
}

void LogbookSavePart::writeBackToList(bool isNew, qint32 logId)
{
    if (!w.m_list)
        return;
    if (isNew) {
        if (w.m_opening.currentTab == 2)
            w.m_list->entryAdded(listRow(logId), statusColour());
    } else if (!openedFromOwnList()) {
        w.m_list->entrySaved(listRow(logId), w.txtSelect[0]->text(), statusColour());
    }
}

bool LogbookSavePart::statusMessageRefusal(const QString& middle)
{
    if (w.picTNotes->isHidden())
        return false;
    Prompt::msgBox(QStringLiteral("Please acknowledge that you have read the ") + middle +
                   QStringLiteral("<OK> button before attempting to Save this ") +
                   QStringLiteral("logbook entry.  Thank you."));
    w.cmdOK->setFocus();
    return true;
}

void LogbookSavePart::cmdSave_Click(int index)
{
    mSaveFinished = false;
    if (gConciergeName == kGuestViewerName) {
        w.mEntryChanged = false;
        return;
    }
    if (w.entryRightRefusedAtClick())
        return;
    // The same permissions that show the buttons, of whoever is logged on now: a hidden command
    // writes nothing from code either.
    const EntryPermissions now = ComputeEntryPermissions(w.m_load->permissionInputs());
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

void LogbookSavePart::saveFrontPage(int index)
{
    bool saved = false;
    SaveLogbookEntry(saved);
    if (!saved)
        return;
    w.mEntryChanged = false;
    if (index == 0) {
        w.m_load->setCategoryLists(false);
        w.setDefault(w.cmdExit);
        w.cmdExit->setFocus();
        return;
    }
    prepareRepeat();
}

void LogbookSavePart::prepareRepeat()
{
    ++w.m_filling;
    w.m_load->setCategoryLists(true);
    w.cboTypes->setCurrentIndex(-1);
    w.txtReferTime->clear();
    w.m_entry.logTypeId = 0;
    w.imgOTEntry->hide();

    if (w.m_entry.openTableId > QLatin1String("0")) {
        const QString confirmation = GetStringValue(QStringLiteral("OTConfirmation"));
        for (int i = 0; i < kDESlotCount; ++i) {
            if (w.dePanel->label(i) == confirmation)
                w.dePanel->setValue(i, QString());
            w.dePanel->txtTextBox[i]->setReadOnly(false);
        }
        w.m_entry.openTableId = QStringLiteral("0");
    }
    w.m_entry.restaurantId = GetOTRestaurantID(w.m_entry.contactId);
    if (w.m_entry.restaurantId > 0) {
        w.imgOpenTable->setToolTip(QStringLiteral("DoubleClick to Get Open Table Availability"));
        w.imgOpenTable->show();
    } else {
        w.imgOpenTable->hide();
    }

    // The saved entry stays the source of "Clone Last Entry"; its card never goes with the next entry.
    w.m_pickedContactId = 0;
    w.m_entry.repeatedLogId = w.m_entry.logId;
    m_lastEntryCipher = w.m_entry.encCC;
    w.m_entry.encCC.clear();
    m_heldCardNumber.clear();
    for (QPushButton* cardButton : w.cmdShowEncCC)
        cardButton->hide();

    setNoteBox(QString(), QString());
    w.setRunningText(QString());
    w.txtMsgNotes->clear();
    for (QCheckBox* box : {w.chkComplete, w.chkOnHold, w.chkPending, w.chkCancelled})
        box->setChecked(false);
    w.mCancelled = w.mComplete = w.mOnHold = w.mPending = false;
    w.cboNotified->setCurrentIndex(-1);
    w.cboNotified->setEditText(QString());
    w.m_entry.storedCancelled = false;
    w.imgShowForm->hide();

    w.m_entry.logId = 0;
    w.m_entry.enteredBy = gConciergeName;
    w.showRecordLabels();
    w.lblWhenEntered->setText(Vb::Format(Clock::now(), QStringLiteral("dddd,  mmmm dd, yyyy   hh:mm am/pm")));
    --w.m_filling;

    w.m_load->applyPermissions();
    w.txtSelect[0]->setFocus();
    w.setDefault(w.cmdExit);
    w.cmdExit->setFocus();
    w.picFrame[2]->hide();
    w.picFrame[3]->hide();
    w.mEntryChanged = false;
}

void LogbookSavePart::savePanel()
{
    const QString guestName = w.txtFirstName->text() + QLatin1Char(' ') + w.txtLastName->text();
    if (gCardScreening)
        CheckFormCCFields(&w, QStringLiteral("Logbook"), guestName, kScreenSkips);
    // Card lines hold the entry's cards whatever the screening option: every number on one is held
    // for the cipher and shown masked, never kept in the entry's text (PanelCardLines). The screening
    // option decides only whether the other lines are asked about.
    QList<DESlotValue> panel;
    for (int i = 0; i < kDESlotCount; ++i)
        panel.append({w.dePanel->isSlotShown(i), w.dePanel->label(i), w.dePanel->value(i)});
    const QList<int> cardLines = PanelCardLines(panel);
    const bool noCreditCards = GetBooleanValue(BoolOption::kNoCreditCards);
    QStringList heldCards;
    QString lines;
    for (int i = 0; i < kDESlotCount; ++i) {
        if (!w.dePanel->isSlotShown(i)) {
            w.mPanelValues[i].clear();
            continue;
        }
        const QString label = w.dePanel->label(i);
        const QString lowerLabel = label.trimmed().toLower();
        QString value = w.dePanel->value(i);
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
            ++w.m_filling;
            w.dePanel->setValue(i, value);
            --w.m_filling;
        }
        if (!value.isEmpty()) {
            lines += DEElementLine(SingleAmpersands(label), value);
            w.mPanelValues[i] = value;
        } else {
            w.mPanelValues[i].clear();
        }
    }
    if (!heldCards.isEmpty() && !noCreditCards) {
        m_heldCardNumber = HeldCardsText(heldCards);
        for (QPushButton* cardButton : w.cmdShowEncCC)
            cardButton->show();
    }
    w.mPanelCategory = w.m_panel->shownCategory;
    w.mPanelChanged = false;

    if (w.mPanelFromEntry && !w.mPanelFromNote) {
        // Filled from the stored text: its old panel lines give way, the notes after them stay.
        const QString oldHead = w.mPanelSourceText.left(w.mPanelSplitPos);
        const QString tail = w.m_runningText.startsWith(oldHead) ? w.m_runningText.mid(oldHead.size())
                                                                 : w.mPanelSourceText.mid(w.mPanelSplitPos);
        w.setRunningText(lines + tail);
        w.mEntryChanged = true;
    } else {
        // Into the note box, in place of the panel lines found there when the panel was filled.
        QString rest = noteText();
        if (w.mPanelFromNote) {
            const QString oldHead = w.mPanelSourceText.left(w.mPanelSplitPos);
            if (rest.startsWith(oldHead))
                rest = rest.mid(oldHead.size());
        } else if (rest.startsWith(m_noteHead)) {
            rest = rest.mid(m_noteHead.size());
        }
        setNoteBox(lines, rest);
        w.mEntryChanged = true;
    }

    if (!w.mOdsHandOff) {
        w.mPanelFromEntry = false;
        w.cmdClone->hide();
        w.picContactFrame->hide();
        w.m_pickedContactId = 0;
        w.cmdClosePane_Click();
        w.cmdExitDE_Click();
    }
}

void LogbookSavePart::cmdSaveAndExit_Click()
{
    cmdSave_Click(2);
    if (!mSaveFinished)
        return;
    cmdSave_Click(0);
    if (mSaveFinished)
        w.cmdExit_Click();
}
