// Page 1 of the staff window: checking, saving, clearing and deleting an account, its password
// resets and the staff list export.
#include "frmStaffPlus.h"

#include <common/ActivityLog.h>
#include <common/Clock.h>
#include <common/Files.h>
#include <export/DataExport.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <staff/StaffAccountStore.h>
#include <startup/BuiltInAccounts.h>
#include <startup/PasswordChange.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Must be the name the exporter writes, because cmdExport_Click opens the file by it. The name is
// joined directly to gWorkAreaPath, which therefore has to end with a separator.
const QString kAllStaffFile = QStringLiteral("AllStaff.csv");

bool isTicked(const QCheckBox* box)
{
    return box->isChecked();
}

} // namespace

// The message comes first and the focus second, so that the cursor is in the field to be corrected
// once the box has closed.
void frmStaffPlus::showRefusal(const QString& text, QWidget* focus)
{
    Prompt::msgBox(text);
    focus->setFocus();
}

// Checks page 1 and stops at the first problem, with one message and the focus on the field
// concerned. cmdChange_Click builds and stores the account only when this returns true.
bool frmStaffPlus::ValidateStaffEntry()
{
    // The stored values are trimmed, so a reserved value with blanks around it is reserved too.
    const QString name = txtConcierge->text().trimmed();
    // The typed name is put in upper case for the comparison, so the names in the list must be in
    // upper case as well. "Support " and "SUPPORT" are treated alike.
    if (SupportAccountNames().contains(name.toUpper())) {
        showRefusal(QStringLiteral("This is a Reserved Name.  You may not add/edit it.  Thank you."), txtConcierge);
        return false;
    }
    if (name.isEmpty()) {
        showRefusal(QStringLiteral("Please enter the Name of the Zedodidur.  Thank you."), txtConcierge);
        return false;
    }
    // A language-only entry may leave initials and logon name empty. The name check above and the
    // network id check below still apply to it.
    if (!isTicked(chkLanguageOnly)) {
        const QString initials = txtInitials->text().trimmed();
        const QString logonName = txtUserProfile->text().trimmed();
        if (initials.isEmpty()) {
            showRefusal(QStringLiteral("Please enter the Initials of the Zedodidur.  Thank you."), txtInitials);
            return false;
        }
        if (initials.toUpper() == QLatin1String("@@")) {
            showRefusal(QStringLiteral("This is a Reserved Set of Initials.  You may not add/edit it.  Thank you."),
                        txtInitials);
            return false;
        }
        if (logonName.isEmpty()) {
            showRefusal(QStringLiteral("Please enter a User Profile Name.  Thank you."), txtUserProfile);
            return false;
        }
        if (logonName.toUpper() == QLatin1String("SUPPORT")) {
            showRefusal(QStringLiteral("This is a Reserved User Profile.  You may not add/edit it.  Thank you."),
                        txtUserProfile);
            return false;
        }
    }
    // A new language-only entry gets its "z" number from the store when it is inserted.
    if (gMaskedMode) {
        if (txtEUserID->text().trimmed().isEmpty()) {
            showRefusal(QStringLiteral("The Network User ID is a required field. Please complete. Thank you. "),
                        txtEUserID);
            return false;
        }
        // There are three outcomes. No value means the lookup failed, an empty text means the id
        // is free, and any other text names the member who has it. The first two must not be
        // confused, or a failed lookup would pass as a free id.
        const auto holder = CheckEUserID(shownConciergeId(), txtEUserID->text().trimmed());
        if (!holder) {
            txtEUserID->setFocus();
            return false;
        }
        if (!holder->isEmpty()) {
            Prompt::msgBox(QStringLiteral("The Network User ID entered is associated with ") + *holder +
                               QStringLiteral(".\r\n\r\nPlease verify the data entered. Thank you."),
                           Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("Network User ID Duplicate"));
            txtEUserID->setFocus();
            return false;
        }
    }
    // Puts the 0 into the field itself, so the user sees the number that will be stored for a
    // blank entry.
    if (txtOTConciergeID->text().trimmed().isEmpty())
        txtOTConciergeID->setText(QStringLiteral("0"));
    return true;
}

// Collects page 1 into one account record for the store. The id and row version come from what is
// loaded, the rest from the fields and boxes, after which some flags are put back. An id of 0
// marks a new member.
StaffAccount frmStaffPlus::gatheredAccount() const
{
    StaffAccount account;
    account.conciergeId = shownConciergeId();
    account.rowVersion = m_rowVersion;
    account.name = txtConcierge->text();
    account.initials = txtInitials->text();
    account.userProfile = txtUserProfile->text();
    account.jobTitle = txtJobTitle->text();
    account.telephone = txtConciergeTelephone->text();
    account.emailAddress = txtEmailAddress->text();
    account.eUserId = txtEUserID->text();
    account.messageGroups = txtMsgGroups->text();
    // Text that is not a whole number gives 0, the same value a blank field gets.
    account.otConciergeId = txtOTConciergeID->text().trimmed().toInt();
    account.authorized = isTicked(chkAuthority);
    account.inactive = isTicked(chkInactive);
    account.restricted = isTicked(chkRestricted);
    account.readOnly = isTicked(chkReadOnly);
    account.languageOnly = isTicked(chkLanguageOnly);
    account.inhibitMsg = isTicked(chkInhibitMsg);
    account.dniMessages = isTicked(chkDNIMessages);
    // Whatever the boxes say, these flags stay as loaded where the user may not change them.
    const bool loadedAuthorized = account.conciergeId != 0 && m_shown.authorized;
    // Administrators may grant or withdraw the flag for others, but on their own account it stays
    // as loaded.
    if (!LoggedOnAtClick().administrator || isOwnAccount())
        account.authorized = loadedAuthorized;
    // Nobody can restrict or inactivate himself, or lift either state. As a result, the
    // inactivation question in cmdChange_Click cannot come up for one's own account.
    if (isOwnAccount()) {
        account.restricted = m_shown.restricted;
        account.inactive = m_shown.status == ShownStaff::Status::Inactive;
    }
    return account;
}

// Looks at the flag as loaded and not at the box, so unticking the box first does not open the
// account for changes. A new entry, with id 0, may be worked on.
bool frmStaffPlus::mayChangeShownAccount() const
{
    // A member who may maintain staff but is no administrator leaves administrators' accounts
    // alone: an inactivation or a password reset would hand him their logon.
    return shownConciergeId() == 0 || !m_shown.authorized || LoggedOnAtClick().administrator;
}

// Saves page 1. The rights are checked first, then the fields; after that a known id leads to an
// update and id 0 to an insert. Both end in the same switch, where a refusal returns early and
// leaves the typed values in place.
void frmStaffPlus::cmdChange_Click(int index)
{
    Q_UNUSED(index)
    if (!mayMaintainStaff() || !mayChangeShownAccount())
        return;
    // The outcome is held back for a moment so that the labels of the last added member are
    // cleared even when the new entry is refused.
    const bool valid = ValidateStaffEntry();
    m_addedName.clear();
    lblName->clear();
    lblPasswordPlus->clear();
    if (!valid)
        return;
    StaffAccount account = gatheredAccount();
    StaffResult result = StaffResult::Done;
    const QString name = txtConcierge->text();
    const QString logonName = txtUserProfile->text();
    if (account.conciergeId != 0) {
        StaffFollowUps followUps;
        // The loaded name is trimmed before comparing, so blanks around the stored text do not by
        // themselves bring up the rename question. The answer travels with the update; nothing in
        // the logbook is changed at this point.
        if (name != m_shown.name.trimmed()) {
            followUps.renameInLogbook =
                Prompt::msgBox(QStringLiteral("The Zedodidur Name has changed.  Do you wish\r"
                                              "to have the Logbook entries associated with\rthis new name?"),
                               Prompt::Buttons::YesNo) == Prompt::Answer::Yes;
        }
        // Asked only on the step from active to inactive. A member who was inactive already can be
        // saved again without the question and without another reset.
        if (m_shown.status == ShownStaff::Status::Active && account.inactive) {
            followUps.deleteMessages =
                Prompt::msgBox(QStringLiteral("While changing this Zedodidur to Inactive status\r"
                                              "we have also reset the Password to be the same\r"
                                              "as the User Profile (") +
                                   logonName + QStringLiteral(").\r\rDo you wish to delete ALL MESSAGES sent to \r") +
                                   name + QLatin1Char('?'),
                               Prompt::Buttons::YesNo) == Prompt::Answer::Yes;
            // Set whatever the answer was. The question decides about the messages only, and the
            // reset itself is left to UpdateConcierge.
            followUps.resetPassword = true;
        } else if (m_shown.status == ShownStaff::Status::Inactive && !account.inactive) {
            Prompt::msgBox(QStringLiteral("As you change this Zedodidur to Active status\r"
                                          "please remember that the Password has been set to\r"
                                          "the User Profile (") +
                           logonName + QStringLiteral(") name."));
        }
        result = UpdateConcierge(account, followUps);
    } else {
        // The account goes in with id 0, and the id read after success is the one the store has
        // put into the record. That is why the record is not const.
        result = InsertConcierge(account);
        if (result == StaffResult::Done) {
            // From here on the window holds a stored member, so pressing Save again updates this
            // member and does not insert a second one.
            m_shown.conciergeId = account.conciergeId;
            showHead();
            // A name in this field tells refreshAfterSave that a member was added and not just
            // changed. It was cleared at the start of the save, so an update leaves it empty.
            m_addedName = account.name;
            lblName->setText(account.name);
            lblPasswordPlus->setText(account.userProfile);
        }
    }
    switch (result) {
    case StaffResult::DuplicateInitials:
        showRefusal(QStringLiteral("The Initials entered are already in use by another\r"
                                   "concierge.  Because we use the initials to identify\r"
                                   "who created Logbook entries the initials must be\r"
                                   "unique.  Please change the initials.  Thank you."),
                    txtInitials);
        return;
    case StaffResult::DuplicateName:
        showRefusal(QStringLiteral("The Zedodidur Name entered is already in use by another concierge.  Please "
                                   "change the name.  Thank you."),
                    txtConcierge);
        return;
    case StaffResult::DuplicateLogonName:
        showRefusal(QStringLiteral("The Logon Name entered is already in use by another concierge.  Please "
                                   "change the Logon Name.  Thank you."),
                    txtUserProfile);
        return;
    case StaffResult::Failed:
        return; // the store has shown its box; the fields keep what was typed
    case StaffResult::Changed:
        // Another save came first. The user may take over the stored record for page 1, which
        // replaces what was typed.
        offerStoredPage(1);
        return;
    default:
        // The version has to be current before the refresh, which selects the member in the list
        // and so may load the page again.
        m_rowVersion = account.rowVersion;
        refreshAfterSave();
    }
}

// Brings the window back in line with the store after a successful save of page 1: the values are
// kept, the list is read again and the member is selected in it.
void frmStaffPlus::refreshAfterSave()
{
    // Done before the list is rebuilt, so that page 1 no longer counts as changed when the
    // selection moves.
    keepPage(1);
    GetAllConcierges4Edit();
    const qint32 id = shownConciergeId();
    // The row is looked up by id because the list has just been refilled and a changed name may
    // have moved the member. If the id is not in the list, no row is selected and the fields stay
    // as they are.
    for (int row = 0; row < lstStaff->count(); ++row) {
        if (lstStaff->item(row)->data(Qt::UserRole).toInt() == id) {
            lstStaff->setCurrentRow(row); // shows the account as stored
            break;
        }
    }
    if (!m_addedName.isEmpty())
        picFrame[12]->setVisible(true);
    setDefaultButton(cmdClear);
    txtConcierge->setFocus();
}

void frmStaffPlus::cmdClear_Click()
{
    // Deleting a member uses the same clearing but leaves the reminder alone, which is why hiding
    // it is a separate step here.
    ClearStaffFields();
    hideReminder();
}

// Brings page 1 to the state for a new member. The loaded record is emptied along with the fields;
// otherwise the next save would still go to the member shown before.
void frmStaffPlus::ClearStaffFields()
{
    for (QLineEdit* field : {txtConcierge, txtConciergeTelephone, txtInitials, txtUserProfile, txtMsgGroups,
                             txtJobTitle, txtEmailAddress, txtEUserID})
        field->clear();
    txtOTConciergeID->setText(QStringLiteral("0"));
    for (QLabel* label : {lblLastLogon, lblLastPWChange})
        label->clear();
    // Must come before showHead, which draws the id, name and status labels from this record.
    m_shown = {};
    showHead();
    for (QCheckBox* box :
         {chkAuthority, chkInactive, chkRestricted, chkReadOnly, chkLanguageOnly, chkInhibitMsg, chkDNIMessages})
        box->setChecked(false);
    // Password resets need a stored member, and there is none after clearing. cmdReset_Click tests
    // for id 0 as well.
    cmdReset[0]->setEnabled(false);
    cmdReset[1]->setEnabled(false);
    applyEscalationGuards();
    // The blank form becomes the base for comparison, so an untouched empty page does not ask to
    // be saved. This has to follow the last change to the fields and boxes.
    keepPage(1);
    txtConcierge->setFocus();
}

// Shows the member as loaded, not as typed. Ticking the inactive box, for example, leaves the
// status at "A" until the change has been stored and the record shown again.
void frmStaffPlus::showHead()
{
    lblConciergeID->setText(QString::number(m_shown.conciergeId));
    // The indent is added only when there is a name, so the label is really empty for a new
    // member.
    lblConcierge->setText(m_shown.name.isEmpty() ? QString() : QStringLiteral("     ") + m_shown.name);
    const auto status = [](ShownStaff::Status s) {
        switch (s) {
        case ShownStaff::Status::Active:
            return QStringLiteral("A");
        case ShownStaff::Status::Inactive:
            return QStringLiteral("I");
        // No loaded member has no status letter, so this case leaves the switch and returns an
        // empty text.
        case ShownStaff::Status::None:
            break;
        }
        return QString();
    };
    lblStatus->setText(status(m_shown.status));
    lblAuthority->setText(m_shown.authorized ? QStringLiteral("A") : QStringLiteral("N"));
    lblRestricted->setText(m_shown.restricted ? QStringLiteral("R") : QStringLiteral("N"));
}

// The common gate for changing staff data. The saves, the deletion, the password resets and the
// language editor go through it. The refusal text is handed to RightAtClick, so callers simply
// return on false.
bool frmStaffPlus::mayMaintainStaff()
{
    return RightAtClick(QStringLiteral("Administration"), 5,
                        QStringLiteral("You are not authorized to Maintain Staff Information."));
}

// Deletes the shown member after a confirmation. With nothing loaded, or an administrator's
// account shown to someone who is not one, it returns without a message.
void frmStaffPlus::cmdDelete_Click()
{
    if (!mayMaintainStaff())
        return;
    const qint32 id = shownConciergeId();
    if (id == 0 || !mayChangeShownAccount())
        return;
    // Tested before the confirmation, so the user is not asked about something that will be
    // refused. The store can give the same answer, which is handled below.
    if (isOwnAccount()) {
        Prompt::msgBox(QStringLiteral("You may not delete your own Zedodidur record.  Thank you."));
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Please confirm that you wish to Delete this\r"
                                      "Zedodidur record by pressing the <Yes> key.\r\r"
                                      "Note:  If you choose to delete this record you\r"
                                      "will not be able to select entries by Zedodidur\r"
                                      "but will be able to see entries using the other\r"
                                      "selection options."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    // The row and its text are taken before the deletion, because the activity log needs the text
    // afterwards. If the member is not in the list, row stays -1 and the name field supplies the
    // text.
    int row = -1;
    for (int i = 0; i < lstStaff->count(); ++i) {
        if (lstStaff->item(i)->data(Qt::UserRole).toInt() == id)
            row = i;
    }
    const QString rowText = row >= 0 ? lstStaff->item(row)->text() : txtConcierge->text();
    switch (DeleteConcierge(id)) {
    case StaffResult::OwnAccount:
        Prompt::msgBox(QStringLiteral("You may not delete your own Zedodidur record.  Thank you."));
        return;
    case StaffResult::LastAdministrator:
        Prompt::msgBox(
            QStringLiteral("This is the last active Authorized Zedodidur.  You may not delete it.  Thank you."));
        return;
    case StaffResult::Failed:
        return;
    case StaffResult::Done:
        // Written only when this call did the deletion. A member who was already gone is cleared
        // from the window in the same way, but without a log entry.
        WriteActivityLog(QStringLiteral("User: ") + gConciergeName + QStringLiteral(" Deleted the Staff Member: ") +
                         rowText + QStringLiteral(" on: ") + Vb::auditDateText(Clock::now()) +
                         QStringLiteral(" at PC Named: ") + gComputerName);
        break;
    default:
        break; // deleted meanwhile at another workstation
    }
    ClearStaffFields();
    // Taking out the row and dropping the selection can both emit selection signals, so the flag
    // stays up until both are finished.
    mFilling = true;
    // The other rows remain, so the list is not read again. The list gives up the item in
    // takeItem, and it has to be deleted here.
    if (row >= 0)
        delete lstStaff->takeItem(row);
    lstStaff->setCurrentRow(-1);
    mFilling = false;
}

// Button 0 resets the logon password and the other button the credit card decryption password.
// Both need a stored member, and an administrator's account can be reset only by an administrator.
void frmStaffPlus::cmdReset_Click(int index)
{
    if (!mayMaintainStaff())
        return;
    const qint32 id = shownConciergeId();
    if (id == 0) {
        Prompt::msgBox(QStringLiteral("Please <Save> the Zedodidur Information before resetting passwords."));
        return;
    }
    if (!mayChangeShownAccount())
        return;
    const QString logonName = txtUserProfile->text();
    if (index == 0) {
        ResetPasswordL(logonName, id);
        Prompt::msgBox(QStringLiteral("We have reset the Logon Password to be the same\ras the User Profile (") +
                       logonName + QStringLiteral(")."));
    } else {
        ResetPasswordC(logonName, id);
        Prompt::msgBox(
            QStringLiteral("We have reset the Credit Card Decryption Password to be the same\ras the User Profile (") +
            logonName + QStringLiteral(")."));
    }
}

void frmStaffPlus::cmdExport_Click()
{
    if (!Exporter().BuildAllStaffCSV())
        return; // the exporter has said why
    // Reached only when the export reported success, so an older file is not opened after a failed
    // one.
    OpenWrittenFile(gWorkAreaPath + kAllStaffFile);
}
