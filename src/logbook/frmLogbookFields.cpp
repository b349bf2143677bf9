// The front page of the entry window: its boxes' reactions to typing, focus, keys and drops,
// the description box's guard, the small commands (spell check, reminder, reservations,
// documents, notification list, logo), the group, notification and language boxes, Clear and
// the guest's Deselect.
#include "frmLogbook.h"

#include "CategoryStore.h"
#include "DataEntryPanel.h"
#include "FrontPageRules.h"
#include "LogbookHandOff.h"
#include "ReferTimeBox.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/DocumentGridTable.h>
#include <common/DocumentLinks.h>
#include <common/Files.h>
#include <common/KeyHandling.h>
#include <common/OtherDataFill.h>
#include <common/OutsidePrograms.h>
#include <common/SqlText.h>
#include <common/TextFormat.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/LogonState.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <platform/db/AccountWrites.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

// Typing.

void frmLogbook::txtSelect_Change(int index)
{
    // While m_filling is above zero the boxes are being filled by code. Nothing may then count as
    // an edit, otherwise loading an entry would mark it changed, check limits and overwrite its
    // reference date.
    if (m_filling > 0)
        return;
    txtFrontPage_Change();
    // The daily limit and the status messages depend on both the reference date and the type of
    // entry, so they wait until a type is chosen.
    if (index == 0 && cboTypes->currentIndex() >= 0) {
        m_panel->checkDailyLimit();
        m_panel->showStatusMessages(true);
    }
    // For a new entry the arrival date is carried over to the reference date, unless the option
    // forbids it or the rule on the two dates and today says no. The nested call runs the
    // reference date's own checks; with index 0 it cannot enter this branch again, so it goes one
    // level deep.
    if (index == 1 && m_entry.isNew() && !GetBooleanValue(BoolOption::kDoNotSyncRefDate) &&
        ReferenceDateFollowsArrival(txtSelect[1]->text(), txtSelect[0]->text(), Clock::today())) {
        txtSelect[0]->setText(txtSelect[1]->text());
        txtSelect_Change(0);
    }
    setDefault(cmdSave[0]);
}

void frmLogbook::txtSelect_KeyDown(int index, int keyCode)
{
    // Only a key that StepDateBox reports as handled counts as a change; other keys leave the
    // entry untouched.
    if (StepDateBox(txtSelect[index], keyCode))
        txtSelect_Change(index);
}

void frmLogbook::txtReferTime_LostFocus()
{
    NormalizeReferTimeBox(txtReferTime);
}

void frmLogbook::txtFirstName_LostFocus()
{
    // Names are recased only when the focus leaves, so the text does not shift under the caret
    // during typing. With the option off the name stays as typed.
    if (!GetBooleanValue(BoolOption::kProperCaseName))
        return;
    QString text = txtFirstName->text();
    txtFirstName->setText(ProperCaseText(text));
}

void frmLogbook::txtLastName_LostFocus()
{
    if (!GetBooleanValue(BoolOption::kProperCaseName))
        return;
    QString text = txtLastName->text();
    txtLastName->setText(ProperCaseText(text));
}

void frmLogbook::dropInto(QLineEdit* box, QObject* source)
{
    // A source that offers no text leaves the box as it was, rather than emptying it.
    const auto text = droppedText(source);
    if (!text)
        return;
    box->setText(*text);
}

void frmLogbook::txtGuestID_DragDrop(QObject* source)
{
    dropInto(txtGuestID, source);
    txtFrontPage_Change();
}

void frmLogbook::txtRoomNumber_DragDrop(QObject* source)
{
    dropInto(txtRoomNumber, source);
    txtFrontPage_Change();
}

void frmLogbook::txtSelect_DragDrop(int index, QObject* source)
{
    // Checked before dropInto, so that a drop without text does not set off the date reactions in
    // txtSelect_Change.
    if (!droppedText(source))
        return;
    dropInto(txtSelect[index], source);
    txtSelect_Change(index);
}

void frmLogbook::txtDescription_GotFocus()
{
    // Until a pending status message has been read, neither the panel opens nor the text is
    // selected.
    if (m_panel->statusMessageUnread())
        return;
    // The panel stands beside the description: a click into it leaves a shown panel as it is.
    if (!picFrame[2]->isHidden()) {
        SelectAllText(txtDescription);
        return;
    }
    const bool emptyNote = TrimBlanks(noteText()).isEmpty();
    const bool chosen = cboTypes->currentIndex() >= 0;
    const bool isNew = m_entry.isNew();
    // A stored entry saved without text keeps a single blank, or nothing once trimmed.
    const bool storedWithoutText =
        !isNew && m_entry.logId > 0 && (m_runningText.size() == 1 || m_runningText.isEmpty());
    // The panel opens by itself only where no written text is at stake: the note is blank, a type
    // is chosen, and the entry is new or was stored without text. In other cases the text is
    // merely selected.
    if (emptyNote && chosen && (isNew || storedWithoutText)) {
        // A result below 1 means there is no panel to open for this type, and the blank
        // description is left ready for typing.
        if (CheckForCategoryDE(cboTypes->currentData().toInt()) < 1)
            return;
        if (m_entry.profileId > 0)
            picShowProfile_Click();
        DoDEPanel(false);
        if (isNew && cboTypes->currentText() == mPanelCategory && m_permissions.cloneLast)
            cmdClone->show();
        imgShowForm->show();
        // Opening the panel already counts as a change, even before anything is typed into it.
        mEntryChanged = true;
        return;
    }
    SelectAllText(txtDescription);
}

// Small commands of the front page.

void frmLogbook::cmdSpellCheck_Click()
{
    // Keeps a second click from starting another check on the same box while the first is still
    // running.
    if (m_spellBusy)
        return;
    if (TrimBlanks(txtDescription->toPlainText()).isEmpty()) {
        Prompt::msgBox(QStringLiteral("There is nothing in the Descriptive Text to spell check!"));
        return;
    }
    m_spellBusy = true;
    SpellCheckRTF(txtDescription, windowTitle());
    m_spellBusy = false;
}

void frmLogbook::imgTNotes_Click()
{
    picTNotes->hide();
}

void frmLogbook::lblTNotes_Click()
{
    picTNotes->hide();
}

qint32 frmLogbook::openOtherWindow(const QString& name, bool namesForProfile, int contactLine)
{
    // Takes a snapshot of the form, then tries three routes: the contact picker's hook, the
    // general window hook, and last an empty modal dialog titled with the window's name. Only the
    // contact picker passes a result back; the other routes return 0.
    LogbookWindowRequest request;
    request.window = name;
    request.namesForProfile = namesForProfile;
    request.contactLine = contactLine;
    request.logId = m_entry.logId;
    request.profileId = m_entry.paneProfileId;
    const auto date = Vb::CDate(txtSelect[0]->text(), Clock::today());
    // When the date box yields no date, the request carries today's instead.
    request.referenceDate = Vb::shortDate(date.value_or(Clock::today()));
    request.category = categoryName();
    request.firstName = txtFirstName->text();
    request.lastName = txtLastName->text();
    // Stops at the shorter of the two lists: 12 labels with 10 boxes would give 10 lines.
    for (int i = 0; i < dePanel->lblLabel.size() && i < dePanel->txtTextBox.size(); ++i)
        request.panelLines.append({dePanel->label(i), dePanel->txtTextBox[i]->toPlainText()});
    request.firstPanelLineShown = !dePanel->txtTextBox.isEmpty() && !dePanel->txtTextBox[0]->isHidden();
    if (name == QLatin1String("frmGetContact") && hooks().pickContact)
        return hooks().pickContact(request, this);
    if (hooks().openWindow) {
        hooks().openWindow(request, this);
        return 0;
    }
    QDialog window(this);
    window.setObjectName(name);
    window.setWindowTitle(name);
    Prompt::showModal(&window);
    return 0;
}

void frmLogbook::imgReminder_DblClick()
{
    // The guest viewer is always refused, a restricted user only when messaging is switched off.
    // imgResCheck_Click is stricter and refuses both outright.
    if (gConciergeName == kGuestViewerName || (GetBooleanValue(BoolOption::kNoMessaging) && gRestricted)) {
        Prompt::msgBox(QStringLiteral("As a Guest or Restricted User you do not have") +
                       QStringLiteral(" the ability to use messaging.  Thank you."));
        return;
    }
    if (!holdsRight(QStringLiteral("Logbook"), 12)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Send Logbook Messages."));
        return;
    }
    if (m_entry.isNew()) {
        Prompt::msgBox(QStringLiteral("Logbook entry must be <Save>d before sending") +
                       QStringLiteral(" a reminder.  Thank you."));
        return;
    }
    openOtherWindow(QStringLiteral("frmSetMessager"));
}

void frmLogbook::imgResCheck_Click()
{
    if (gConciergeName == kGuestViewerName || gRestricted) {
        Prompt::msgBox(QStringLiteral("As a Guest or Restricted User you do not have ") +
                       QStringLiteral("the ability to use Reservations.  Thank you."));
        return;
    }
    if (!holdsRight(QStringLiteral("Logbook"), 10, RightHolders::Administrators, RightUse::Reads)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Work with Reservations."));
        return;
    }
    openOtherWindow(QStringLiteral("frmReservation"));
}

void frmLogbook::cmdDocLink_Click()
{
    openOtherWindow(QStringLiteral("frmContactDoc"));
    // The links are read again on return, to pick up what was changed in the other window.
    DocumentGridTable documents(grdDocument);
    GetCDocuments(documents, DocumentOwner{QStringLiteral("L"), m_entry.logId});
    gLastActivity = Clock::now();
}

void frmLogbook::grdDocument_DblClick()
{
    // The headings are not a row of the list.
    const int row = grdDocument->currentRow();
    // The current row is -1 when nothing is selected, and a cell that was never filled has no
    // item, so both are tested before the path in column 1 is used.
    if (row < 0 || !grdDocument->item(row, 1))
        return;
    ShellOpenDocument(grdDocument->item(row, 1)->text());
}

void frmLogbook::cmdOther_Click()
{
    const auto mayMaintain = [this] {
        if (holdsRight(QStringLiteral("Logbook"), 17))
            return true;
        RefuseAtClick(QStringLiteral("You are not authorized to Maintain Guest Notifications."));
        return false;
    };
    if (!mayMaintain())
        return;
    // The same check is handed on, so the right can be tested again from within the list editor.
    // After a change the box is refilled and left blank, with no method preselected.
    if (EditPickList(this, QStringLiteral("Notified"), mayMaintain)) {
        cboNotified->clear();
        GetOtherData(cboNotified, QStringLiteral("Notified"), false, false, false);
        cboNotified->setCurrentIndex(-1);
        cboNotified->setEditText(QString());
    }
}

void frmLogbook::imgLogo_DblClick()
{
    openOtherWindow(QStringLiteral("frmAbout"));
}

// The group, notification and language boxes.

void frmLogbook::cboGroup_Click()
{
    const int chosen = cboGroup->currentIndex();
    // No selection is stored as group 0.
    m_entry.groupId = chosen < 0 ? 0 : cboGroup->itemData(chosen).toInt();
    showRecordLabels();
}

void frmLogbook::cboNotified_Click()
{
    txtFrontPage_Change();
}

void frmLogbook::cboNotified_KeyPress(int& keyAscii)
{
    // The test runs before the key reaches the text: at 49 characters one more is accepted, at 50
    // it is swallowed by setting the code to 0. Backspace (8) still passes, so a full box can be
    // shortened.
    if (cboNotified->currentText().size() >= 50 && keyAscii != 8) {
        keyAscii = 0;
        Prompt::msgBox(QStringLiteral("You have exceeded the maximum text lengh for this field.\r\n\r\n"
                                      "Please revise the text."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("50 Character Length Exceeded"));
        return;
    }
    if (GetBooleanValue(BoolOption::kSecureNotifys))
        ComboAutoComplete(cboNotified, keyAscii);
}

void frmLogbook::cboLanguage_Click()
{
    // Clearing the box leaves the last language in force, because an index of -1 is ignored.
    if (cboLanguage->currentIndex() >= 0)
        gLanguageID = cboLanguage->currentData().toInt();
}

// Clearing the form and unlinking the guest.

void frmLogbook::cmdClear_Click()
{
    m_load->cmdClear_Click();
}

void frmLogbook::cmdDESelect_Click()
{
    if (!holdsRight(QStringLiteral("Logbook"), 9)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Deselect the Profile Information."));
        return;
    }
    // Both ids are cleared before the labels are redrawn, so the labels no longer draw on the old
    // link. The group stays, and the message further down points that out only if one is selected.
    m_entry.profileId = 0;
    m_entry.paneProfileId = 0;
    showRecordLabels();
    lblProfiled->hide();
    // The unlink is a change of the entry: closing offers to save it.
    mEntryChanged = true;
    if (cboGroup->currentIndex() >= 0)
        Prompt::msgBox(QStringLiteral("This option does NOT change the selected Group. ") +
                       QStringLiteral(" If this person should not be a member of this ") +
                       QStringLiteral("Group please DESelect the Group.  Thank you."));
}
