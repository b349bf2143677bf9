// The entry window's commands: the status boxes, closing, deleting, and notes on archived entries.
#include "frmLogbook.h"

#include "ArchiveNotes.h"
#include "CategoryStore.h"
#include "DEDefinition.h"
#include "DataEntryPanel.h"
#include "EntrySaveRules.h"
#include "EntryStatus.h"
#include "EntryText.h"
#include "LogbookDelete.h"
#include "LogbookListHost.h"
#include "StoreErrors.h"

#include <common/ActivityLog.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/SqlText.h>
#include <common/UnsavedChanges.h>
#include <common/modDatabaseCommon.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/LogonState.h>
#include <platform/db/AccountWrites.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

// Status boxes. Each box always shows the remembered value the save stores.

void frmLogbook::setStatusBoxes()
{
    chkComplete->setChecked(mComplete);
    chkCancelled->setChecked(mCancelled);
    chkOnHold->setChecked(mOnHold);
    chkPending->setChecked(mPending);
}

void frmLogbook::statusTicked(int flag, bool ticked)
{
    const EntryStatus status =
        ApplyStatusTick({mComplete, mCancelled, mOnHold, mPending}, static_cast<StatusFlag>(flag), ticked);
    mComplete = status.complete;
    mCancelled = status.cancelled;
    mOnHold = status.onHold;
    mPending = status.pending;
    setStatusBoxes();
    afterStatusClick();
}

void frmLogbook::afterStatusClick()
{
    mEntryChanged = true;
    cmdSave[0]->setEnabled(true);
    cmdSave[1]->setEnabled(true);
    setDefault(cmdSave[0]);
}

void frmLogbook::chkCancelled_Click()
{
    if (CancelBusy)
        return;
    const bool ticked = chkCancelled->isChecked();
    // A limousine booking is cancelled (or booked again) at the service first; when that
    // fails the box goes back and nothing else changes.
    const bool handOff = m_ods->odsHandOffOffered() && isVisible();
    if (handOff) {
        // The request is built from a panel laid out again from the entry's text: what was
        // typed into the shown panel goes there first.
        if (panelShownWithTyping())
            cmdSave_Click(2);
        mPanelFromEntry = true;
        DoDEPanel(true);
        if (!TransmitToODS(ticked ? -1 : 0)) {
            CancelBusy = true;
            chkCancelled->setChecked(!ticked);
            CancelBusy = false;
            return;
        }
    }
    statusTicked(int(StatusFlag::Cancelled), ticked);
    if (handOff)
        cmdSave_Click(0);
}

void frmLogbook::chkComplete_Click()
{
    statusTicked(int(StatusFlag::Complete), chkComplete->isChecked());
}

void frmLogbook::chkOnHold_Click()
{
    statusTicked(int(StatusFlag::OnHold), chkOnHold->isChecked());
}

void frmLogbook::chkPending_Click()
{
    statusTicked(int(StatusFlag::Pending), chkPending->isChecked());
}

// Closing.

void frmLogbook::cmdExit_Click()
{
    const bool guestViewer = gConciergeName == kGuestViewerName;
    if (m_permissions.save && !guestViewer && hasUnsavedChanges() && !MayCloseWithChanges([this] {
            bool saved = false;
            SaveLogbookEntry(saved);
            return saved;
        }))
        return;
    if (m_permissions.archiveNote && !TrimBlanks(noteText()).isEmpty() && !guestViewer && mEntryChanged &&
        !MayCloseWithChanges([this] {
            bool saved = false;
            AddArchiveNote(saved);
            return saved;
        }))
        return;
    m_pickedContactId = 0;
    gLastActivity = Clock::now();
    mEntryChanged = false;
    unload();
}

void frmLogbook::Form_QueryUnload(bool& cancel, int unloadMode)
{
    if (unloadMode != 0)
        return;
    if (!mPanelFromEntry) {
        // A save that the Close command's question let the user try and that was refused
        // keeps the window open with its changes.
        cmdExit_Click();
        cancel = !m_unloaded;
        return;
    }
    if (!mEntryChanged && !mPanelChanged)
        return;
    const Prompt::Answer answer = Prompt::msgBox(kSaveChangesQuestion, Prompt::Buttons::YesNoCancel,
                                                 Prompt::Icon::Question, QStringLiteral("Data has changed."));
    if (answer == Prompt::Answer::Cancel) {
        cancel = true;
    } else if (answer == Prompt::Answer::Yes) {
        const AccountWrites::Checked checked;
        cmdSaveAndExit_Click();
        cancel = !m_unloaded;
    }
}

void frmLogbook::cmdClose_Click()
{
    picFrame[0]->show();
    picFrame[1]->hide();
}

void frmLogbook::cmdClosePane_Click()
{
    m_contact->cmdClosePane_Click();
}

void frmLogbook::cmdOK_Click()
{
    picTNotes->hide();
}

// Deleting.

void frmLogbook::cmdDelete_Click()
{
    if (entryRightRefusedAtClick())
        return;
    const EntryPermissions now = ComputeEntryPermissions(permissionInputs());
    const qint32 logId = m_entry.logId;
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
                     txtFirstName->text() + QLatin1Char(' ') + txtLastName->text() +
                     QStringLiteral(" for the Reference Date: ") + txtSelect[0]->text() +
                     QStringLiteral(" for the Logbook Category: ") + cboTypes->currentText() + QStringLiteral(" on: ") +
                     Vb::auditDateText(Clock::now()) + QStringLiteral(" at PC Named: ") + gComputerName);
    if (m_list && !openedFromOwnList())
        m_list->entryDeleted(logId);
    mEntryChanged = false;
    gLastActivity = Clock::now();
    cmdExit_Click();
}

// Notes on archived entries.

void frmLogbook::cmdSaveAText_Click()
{
    if (entryRightRefusedAtClick())
        return;
    if (!m_permissions.archiveNote)
        return;
    if (TrimBlanks(noteText()).isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please enter the Archive Note you wish to add.  Thank you."));
        txtDescription->setFocus();
        return;
    }
    bool saved = false;
    AddArchiveNote(saved);
    if (saved) {
        setNoteBox(QString(), QString());
        mEntryChanged = false;
    }
}

void frmLogbook::AddArchiveNote(bool& saved)
{
    saved = false;
    // Asked here too: the close question adds the note through here.
    if (!m_permissions.archiveNote || entryRightRefusedAtClick())
        return;
    const QString note = noteText();
    if (NoteHasSeparator(note)) {
        Prompt::msgBox(kSeparatorRefusal);
        txtDescription->setFocus();
        return;
    }
    const QString text = TrimBlanks(note).isEmpty()
                             ? m_runningText
                             : ArchiveNoteText(m_runningText, note, gConciergeInitials, CurrentSaveStamp().when);
    // The running text changes only once the store has it, so a retry never appends twice.
    if (UpdateArchiveText(m_entry.logId, text) != 0)
        return;
    setRunningText(text);
    mEntryChanged = false;
    setDefault(cmdExit);
    saved = true;
}
