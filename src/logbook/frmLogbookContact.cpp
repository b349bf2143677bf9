// The entry window's own keys, the stored record's view, the entry's messages and history, and the
// hand-overs of the contact link.
#include "frmLogbook.h"

#include "CategoryStore.h"
#include "DataEntryPanel.h"
#include "RecordText.h"
#include "frmLogbookMsgs.h"
#include "frmRecordView.h"

#include <common/BusyFlag.h>
#include <common/CardMasking.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/Files.h>
#include <common/KeyHandling.h>
#include <common/SqlText.h>
#include <common/TextFormat.h>
#include <common/modDatabaseCommon.h>
#include <contacts/ContactRetrieval.h>
#include <contacts/ContactStore.h>
#include <contacts/TicklerStore.h>
#include <platform/Prompt.h>
#include <printing/engine/PrintOptions.h>
#include <platform/VbCompat.h>
#include <startup/LogonState.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/UserRights.h>

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

namespace {

constexpr int kMessagesRight = 5;
// The shift values are added up as in Visual Basic: Shift is 1 and Ctrl is 2, so both together are
// 3. They are compared for equality, so a further held key such as Alt makes the shortcut fail.
constexpr int kShiftCtrl = 2;
constexpr int kShiftCtrlShift = 3;
constexpr int kKeyR = 0x52;
constexpr int kKeyT = 0x54;
constexpr int kKeyF10 = 0x79;

// The word the hidden record view asks for, unless the site sets its own.
const QString kRecordViewKey = QStringLiteral("RecordViewPassword");
const QString kRecordViewDefault = QStringLiteral("GLYPHSTANDER");

} // namespace

// The contact link's handlers hand over to the contact part.
void frmLogbook::cmdRolodex_Click(int index)
{
    m_contact->cmdRolodex_Click(index);
}

void frmLogbook::imgContact_DblClick()
{
    m_contact->imgContact_DblClick();
}

// Also called by linkRestaurantContact, which sets m_pickedContactId just before the call and
// zeroes it when the call returns.
void frmLogbook::cmdSendAll_Click()
{
    m_contact->cmdSendAll_Click();
}

QString frmLogbook::MapAddress() const
{
    return m_contact->MapAddress();
}

void frmLogbook::imgMap_DblClick()
{
    m_contact->imgMap_DblClick();
}

// Handles the window's own shortcuts around the shared function keys. The order counts: Ctrl+R and
// an accepted F10 end here and never reach HandleFunctionKeys.
void frmLogbook::Form_KeyDown(int keyCode, int shift)
{
    if (keyCode == kKeyR && shift == kShiftCtrl) {
        // The contact opens only when the number is exactly "0", the value imgOTEntry_DblClick
        // writes on a release. The key is used up in either case.
        if (m_entry.openTableId == QLatin1String("0"))
            imgContact_DblClick();
        return;
    }
    // The option is read only once the key matches. With the interface off, F10 falls through to
    // the shared keys below.
    if (keyCode == kKeyF10 && shift == 0 &&
        GetValueFromKey(QStringLiteral("OdsLimoInterface"), QStringLiteral("false")).toLower() ==
            QLatin1String("true")) {
        openOtherWindow(QStringLiteral("frmOdsCodes"));
        return;
    }
    HandleFunctionKeys(keyCode, this);
    if (keyCode == kKeyT && shift == kShiftCtrlShift)
        showRecordView();
}

void frmLogbook::showRecordView()
{
    const auto typed = Prompt::inputBox(QStringLiteral("Please enter a password to continue."),
                                        QStringLiteral("Password Entry"));
    const QString word = GetValueFromKey(kRecordViewKey, kRecordViewDefault);
    // A cancelled prompt gives no value and ends here. An empty word ends here too, so an empty
    // reply cannot match it. Upper and lower case count as the same.
    if (!typed || word.isEmpty() || typed->toUpper() != word.toUpper())
        return;
    // The text is looked up by the entry's number in the stored table, so changes still unsaved in
    // the window do not show in it.
    const QString block = GetLogbookRecordText(QStringLiteral("Logbook"), QStringLiteral("LogID"), m_entry.logId);
    // Only the clipboard copy goes through MaskOutgoingText; the view below receives the block as
    // it was read. The clipboard is filled first because the modal window holds the method until
    // it is closed.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(MaskOutgoingText(block));
    }
    frmRecordView view(block, this);
    Prompt::showModal(&view);
}

void frmLogbook::cmdUnsentMsg_Click()
{
    // The right is checked before the entry's state, so a user without it gets the refusal even on
    // a new entry.
    if (!holdsRight(QStringLiteral("Logbook"), kMessagesRight, RightHolders::AdministratorsAndRestricted,
                    RightUse::Reads)) {
        RefuseAtClick(QStringLiteral("You are not authorized to View Logbook Messages."));
        return;
    }
    // Messages are looked up by the entry's number, and an entry that was never saved has none to
    // look up.
    if (m_entry.isNew()) {
        Prompt::msgBox(QStringLiteral("This logbook entry has not been saved.  There are no messages.  Thank you."));
        return;
    }
    frmLogbookMsgs messages(m_entry.logId, this);
    // The list has to be loaded before showModal, which returns only after the window has been
    // closed.
    messages.Form_Load();
    Prompt::showModal(&messages);
}
