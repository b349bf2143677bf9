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

void frmLogbook::chkCancelled_Click()
{
    m_save->chkCancelled_Click();
}

void frmLogbook::chkComplete_Click()
{
    m_save->chkComplete_Click();
}

void frmLogbook::chkOnHold_Click()
{
    m_save->chkOnHold_Click();
}

void frmLogbook::chkPending_Click()
{
    m_save->chkPending_Click();
}

// Closing.

void frmLogbook::cmdExit_Click()
{
    // The guest viewer gets neither of the two questions below and closes straight away.
    const bool guestViewer = gConciergeName == kGuestViewerName;
    // The save runs only if the question calls for it. Its result starts as false, so a save that
    // returns early counts as not saved. The rights are tested first, so hasUnsavedChanges is not
    // asked for a user who may not save.
    if (m_permissions.save && !guestViewer && hasUnsavedChanges() && !MayCloseWithChanges([this] {
            bool saved = false;
            SaveLogbookEntry(saved);
            return saved;
        }))
        return;
    // Reached only when the first question did not hold the window open. A note of blanks alone
    // does not count as something to save.
    if (m_permissions.archiveNote && !TrimBlanks(noteText()).isEmpty() && !guestViewer && mEntryChanged &&
        !MayCloseWithChanges([this] {
            bool saved = false;
            AddArchiveNote(saved);
            return saved;
        }))
        return;
    // Past both questions the window is certain to go, so the picked contact and the changed mark
    // are cleared before unload.
    m_pickedContactId = 0;
    gLastActivity = Clock::now();
    mEntryChanged = false;
    unload();
}

void frmLogbook::Form_QueryUnload(bool& cancel, int unloadMode)
{
    // Mode 0 is the user closing the window by its own control, as in the Visual Basic event.
    // Other modes pass without a question and leave cancel as it came.
    if (unloadMode != 0)
        return;
    if (!mPanelFromEntry) {
        // A save that the Close command's question let the user try and that was refused
        // keeps the window open with its changes.
        cmdExit_Click();
        // cmdExit_Click returns early when the user stays, and then m_unloaded is still false,
        // which keeps the window open.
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
        // The object needs a name: it then lives to the end of this branch and spans the whole
        // save, whereas an unnamed one would be gone at the semicolon. The answer No reaches
        // neither branch, so the window closes without saving.
        const AccountWrites::Checked checked;
        cmdSaveAndExit_Click();
        cancel = !m_unloaded;
    }
}

// Goes back from the second frame to the first; unlike cmdExit_Click, it leaves the window open
// and asks nothing.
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
    m_save->cmdDelete_Click();
}

// Notes on archived entries.

void frmLogbook::cmdSaveAText_Click()
{
    m_save->cmdSaveAText_Click();
}

// The caller reads the outcome from saved. cmdExit_Click passes it in as false and returns it as
// the answer to whether the note was kept.
void frmLogbook::AddArchiveNote(bool& saved)
{
    m_save->AddArchiveNote(saved);
}
