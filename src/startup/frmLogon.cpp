/*
 * Takes a logon name and password, has ValidateLogon judge them, and turns the result into a
 * message, a password change, another try or the end of the program. The window stacks two pages,
 * the logon fields and a passcode panel for a moved database, and the page in front decides what
 * OK does. OK and Change Password run the same check but act on its results separately; a
 * successful OK finishes in goodLogon. Windows opened on the way can ask for the program's end, so
 * ProgramEndRequested is tested before the logon goes on.
 */
#include "frmLogon.h"

#include "FactoryAccount.h"
#include "Globals.h"
#include "LogonRecords.h"
#include "LogonSettings.h"
#include "LogonState.h"
#include "LogonValidation.h"
#include "MessageCenterPage.h"
#include "OptionReaders.h"
#include "ProgramEnd.h"
#include "SharedFolderCheck.h"
#include "SiteKeys.h"
#include "SupportPasscode.h"
#include "frmChangePW.h"

#include <common/Files.h>
#include <common/WindowHelpers.h>
#include <platform/AppPaths.h>
#include <platform/FileModes.h>
#include <platform/Prompt.h>

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Setting that holds the database path last accepted on this machine. Form_Load compares it with
// gNetworkPath, and an accepted passcode overwrites it.
const QString kDbPathKey = QStringLiteral("DavazazeDbPath");

const QString kInactiveMessage =
    QStringLiteral("Sorry, Your User Profile has been flagged as INACTIVE.\r\rPlease check with your supervisor.");

// Calls the handler each time the box gains the focus, by watching the application's focus changes
// instead of subclassing QLineEdit. The box is the connection's context, so the connection goes
// away with it.
void selectOnFocus(QLineEdit* box, void (frmLogon::*handler)(), frmLogon* window)
{
    // The lambda copies the pointers and the handler, because it runs long after this function has
    // returned.
    QObject::connect(qApp, &QApplication::focusChanged, box, [=](QWidget*, QWidget* now) {
        // The zero timer puts the selection off until the current event is finished; a mouse click
        // that gives the focus also places the cursor, which would clear a selection made at once.
        if (now == box)
            QTimer::singleShot(0, window, handler);
    });
}

} // namespace

// Builds both pages and the buttons, then loads the window. The widgets are owned through their Qt
// parents, so none is deleted by hand.
frmLogon::frmLogon(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogon"));
    setWindowTitle(QStringLiteral("Logon to the Quorvel"));

    m_stack = new QStackedWidget(this);
    m_fieldsPage = new QWidget(m_stack);
    lblCaption[0] = new QLabel(QStringLiteral("Your Logon Name:"), m_fieldsPage);
    lblCaption[1] = new QLabel(QStringLiteral("Your Password:"), m_fieldsPage);
    lblCaption[0]->setObjectName(QStringLiteral("lblCaption_0"));
    lblCaption[1]->setObjectName(QStringLiteral("lblCaption_1"));
    txtLogonName = new QLineEdit(m_fieldsPage);
    txtLogonName->setObjectName(QStringLiteral("txtLogonName"));
    txtLogonName->setMaxLength(25);
    txtPassword = new QLineEdit(m_fieldsPage);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setMaxLength(25);
    txtPassword->setEchoMode(QLineEdit::Password);
    lblCaption[0]->setBuddy(txtLogonName);
    lblCaption[1]->setBuddy(txtPassword);
    auto* fields = new QGridLayout(m_fieldsPage);
    fields->setContentsMargins(0, 0, 0, 0);
    // Rows 0 and 5 hold nothing and share the spare height equally, which keeps the fields in the
    // middle of the page.
    fields->setRowStretch(0, 1);
    fields->addWidget(lblCaption[0], 1, 0);
    fields->addWidget(txtLogonName, 2, 0);
    fields->addWidget(lblCaption[1], 3, 0);
    fields->addWidget(txtPassword, 4, 0);
    fields->setRowStretch(5, 1);

    pctDbChanged = new QWidget(m_stack);
    pctDbChanged->setObjectName(QStringLiteral("pctDbChanged"));
    Label1 = new QLabel(QStringLiteral("Database Alert"), pctDbChanged);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Picture1 = new QLabel(pctDbChanged);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    ShowStandardIcon(Picture1, QStyle::SP_MessageBoxWarning, 24);
    Picture2 = new QLabel(pctDbChanged);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    ShowStandardIcon(Picture2, QStyle::SP_DriveNetIcon, 24);
    lblWarningText = new QLabel(pctDbChanged);
    lblWarningText->setObjectName(QStringLiteral("lblWarningText"));
    lblWarningText->setWordWrap(true);
    lblWarningText->setText(
        QStringLiteral("The location of the Quorvel database has been changed. Only an IT administrator may authorize "
                       "this change. Please contact the Tolvane Help Desk at ") +
        HelpDeskTelephone() +
        QStringLiteral(" for instructions on how to recieve a passcode. Enter the passcode below to continue."));
    txtPasscode = new QLineEdit(pctDbChanged);
    txtPasscode->setObjectName(QStringLiteral("txtPasscode"));
    // Stays disabled while the logon fields are in front; showDbChangedPanel switches the boxes of
    // the two pages in opposite directions.
    txtPasscode->setEnabled(false);
    auto* heading = new QHBoxLayout;
    heading->addWidget(Picture1);
    heading->addWidget(Label1, 1);
    heading->addWidget(Picture2);
    auto* panel = new QVBoxLayout(pctDbChanged);
    panel->setContentsMargins(0, 0, 0, 0);
    lblWarningText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    panel->addLayout(heading);
    panel->addWidget(lblWarningText);
    panel->addWidget(txtPasscode);
    panel->addStretch(1);

    m_stack->addWidget(m_fieldsPage);
    m_stack->addWidget(pctDbChanged);
    m_stack->setCurrentWidget(m_fieldsPage);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter presses this button on either page, so it also submits the passcode.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdChangePassword = new QPushButton(QStringLiteral("Change &Password"), this);
    cmdChangePassword->setObjectName(QStringLiteral("cmdChangePassword"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdChangePassword);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_stack, 1);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogon::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogon::cmdCancel_Click);
    connect(cmdChangePassword, &QPushButton::clicked, this, &frmLogon::cmdChangePassword_Click);
    selectOnFocus(txtLogonName, &frmLogon::txtLogonName_GotFocus, this);
    selectOnFocus(txtPassword, &frmLogon::txtPassword_GotFocus, this);

    // Must stay last: Form_Load may switch to the passcode panel, which touches the stack, the
    // boxes and the Change Password button created above.
    Form_Load();
}

// Resets the logon state, sizes the window (4400 / 15 gives 293 pixels and 3750 / 15 gives 250)
// and decides which page comes first. The path check runs only in masked mode; otherwise the logon
// fields stay in front.
void frmLogon::Form_Load()
{
    // Done before anything else, so that a name left from an earlier logon can't be taken for the
    // outcome of this one.
    ClearLogonState();
    // 4400 x 3750 twips.
    resize(4400 / 15, 3750 / 15);

    if (!gMaskedMode)
        return;
    // Three cases follow. A recorded path that differs from gNetworkPath, letter case aside,
    // brings up the passcode panel. With no recorded path, the current one is recorded without a
    // passcode, but only if the VerifyEID file is in the program folder. In the remaining cases
    // nothing is written and the logon fields stay.
    const QString recorded = GetValueFromKey(kDbPathKey, QString());
    if (!recorded.isEmpty() && recorded.toUpper() != gNetworkPath.toUpper())
        showDbChangedPanel(true);
    else if (recorded.isEmpty() && FileExists(AppPaths::programFolder() + QStringLiteral("VerifyEID")))
        SetValueFromKey(kDbPathKey, gNetworkPath);
}

// Switches between the two pages. The page in front is also the state that cmdOK_Click reads, so
// no separate flag has to be kept in step with it.
void frmLogon::showDbChangedPanel(bool show)
{
    txtPasscode->setEnabled(show);
    txtLogonName->setEnabled(!show);
    txtPassword->setEnabled(!show);
    // Change Password would check the name and password boxes, which can't be filled in while the
    // panel is up.
    cmdChangePassword->setEnabled(!show);
    m_stack->setCurrentWidget(show ? pctDbChanged : m_fieldsPage);
    if (show)
        txtPasscode->setFocus();
}

void frmLogon::txtLogonName_GotFocus()
{
    txtLogonName->selectAll();
}

void frmLogon::txtPassword_GotFocus()
{
    txtPassword->selectAll();
}

// Sets gSuppressLogon before closing, so the flag already stands when the caller gets control
// back.
void frmLogon::cmdCancel_Click()
{
    gSuppressLogon = true;
    done(QDialog::Rejected);
}

// Ends the program and closes this window as rejected. Callers must return straight afterwards or
// test ProgramEndRequested, since control comes back here.
void frmLogon::endProgram()
{
    EndProgram(); // closes the database first
    done(QDialog::Rejected);
}

// Handles OK on the passcode panel. Only an accepted passcode leaves the panel; the other outcomes
// put the focus back in the box, with the text still there to correct.
void frmLogon::passcodeEntered()
{
    const QString passcode = txtPasscode->text().trimmed();
    if (passcode.isEmpty()) {
        Prompt::msgBox(QStringLiteral("The Passcode must be complete to continue."), Prompt::Buttons::Ok,
                       Prompt::Icon::Information, QStringLiteral("Enter Passcode"));
        txtPasscode->setFocus();
        return;
    }
    switch (TryDatabaseMovedPasscode(passcode)) {
    case TryOutcome::Accepted:
        showDbChangedPanel(false);
        // Recording the new path is what stops the panel from coming up at the next start:
        // Form_Load then finds both paths equal.
        SetValueFromKey(kDbPathKey, gNetworkPath);
        return;
    case TryOutcome::Wrong:
        Prompt::msgBox(QStringLiteral("The Passcode entered '") + passcode +
                           QStringLiteral("' is not correct.\r\nPlease re-enter the passcode."),
                       Prompt::Buttons::Ok, Prompt::Icon::Information, QStringLiteral("Enter Passcode"));
        break;
    // The attempt that sets off the lock and those made while it lasts get the same message.
    case TryOutcome::LockedNow:
    case TryOutcome::LockedOut:
        Prompt::msgBox(kPasscodeLockedOutMessage, Prompt::Buttons::Ok, Prompt::Icon::Exclamation,
                       QStringLiteral("Enter Passcode"));
        break;
    // No message is shown here for this outcome; the focus just returns to the box.
    case TryOutcome::Failed:
        break;
    }
    txtPasscode->setFocus();
}

// Passes on the boxes as they stand at the moment of the call, so they must not be cleared before
// it.
void frmLogon::showChangeWindow(PasswordChangeReason reason, bool firstUse)
{
    ShowChangePasswordWindow(this, txtLogonName->text(), txtPassword->text(), reason, firstUse);
}

// Shows one message per failed attempt: the caller's own text when there is no lock-out, otherwise
// the lock-out's text in its place.
bool frmLogon::failedAttempt(LogonLockOut lockOut, const QString& message)
{
    Prompt::msgBox(lockOut == LogonLockOut::None ? message : LogonLockOutMessage(lockOut));
    // These two outcomes end the program; after the others the window stays open for another try.
    if (lockOut == LogonLockOut::Inactivated || lockOut == LogonLockOut::AdministratorLocked) {
        endProgram();
        return false;
    }
    return true;
}

// Checks the boxes in order and stops at the first one missing, so ValidateLogon is not called,
// and no attempt is made, for an incomplete entry.
void frmLogon::cmdOK_Click()
{
    if (m_stack->currentWidget() == pctDbChanged) {
        passcodeEntered();
        return;
    }
    if (txtLogonName->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("The Logon Name must be complete."), Prompt::Buttons::Ok,
                       Prompt::Icon::Information, QStringLiteral("Enter Logon Name"));
        txtLogonName->setFocus();
        return;
    }
    // Only GUEST, in any letter case, may go on to the check with an empty password.
    if (txtPassword->text().trimmed().isEmpty() && txtLogonName->text().toUpper() != QLatin1String("GUEST")) {
        Prompt::msgBox(QStringLiteral("The Password must be complete."), Prompt::Buttons::Ok, Prompt::Icon::Information,
                       QStringLiteral("Enter Password"));
        txtPassword->setFocus();
        return;
    }

    // Filled in by ValidateLogon and used only in the default case, to choose the message for a
    // failed attempt.
    LogonLockOut lockOut = LogonLockOut::None;
    // The callback lets ValidateLogon open the change window itself, in the middle of the check;
    // it captures this window, which outlives the call.
    const qint32 result = ValidateLogon(
        {txtLogonName->text(), txtPassword->text(), [this] { showChangeWindow(PasswordChangeReason::AtLogon); }},
        &lockOut);
    switch (result) {
    case kLogonInactive:
        Prompt::msgBox(kInactiveMessage);
        done(QDialog::Rejected);
        return;
    case kLogonLockedOut:
        // Not one more attempt: the lock already ends it.
        Prompt::msgBox(kLogonLockedOutMessage);
        txtPassword->setFocus();
        return;
    // The password still works, so answering No continues the logon just as a change does.
    case kLogonPasswordExpiresSoon:
        if (Prompt::msgBox(QStringLiteral("Your password will expire soon.\rWould you like to change it now?"),
                           Prompt::Buttons::YesNo) == Prompt::Answer::Yes)
            showChangeWindow(PasswordChangeReason::AtLogon);
        break;
    case kLogonPasswordExpired:
        Prompt::msgBox(QStringLiteral("Your password has expired.\rPlease change it now."));
        showChangeWindow(PasswordChangeReason::Expired);
        // After an expired password the logon stands only if a name is set once the change window
        // has closed; without one the program ends.
        if (gConciergeName.isEmpty()) {
            endProgram();
            return;
        }
        break;
    case 0:
        break;
    default:
        failedAttempt(lockOut, QStringLiteral("Sorry, we are unable to grant you access to\r"
                                              "the update features of the Quorvel.\r"
                                              "Perhaps your password has been keyed incorrectly,\r"
                                              "or you have not been enrolled in the Zedodidur\r"
                                              "Application.\r\r"
                                              "Please retry your password or check with your\r"
                                              "supervisor."));
        // failedAttempt may already have ended the program and closed this window, so the focus is
        // moved only if another try is possible.
        if (!ProgramEndRequested()) {
            txtPassword->setFocus();
            txtPassword->selectAll();
        }
        return;
    }
    // Reached by results that allow the logon. A change window opened during the check or in the
    // switch may have asked for the program's end, and then goodLogon must not run.
    if (ProgramEndRequested()) {
        done(QDialog::Rejected);
        return;
    }
    goodLogon();
}

namespace {

// Said once at the logon rather than at every write that fails later: the desk learns where and
// what it loses, and the site's administrator can mend it.
void sayUnwritableSharedFolder()
{
    // Several problems share one box, separated by blank lines; an empty list shows nothing.
    const QStringList problems = SharedFolderProblems();
    if (!problems.isEmpty())
        Prompt::msgBox(problems.join(QStringLiteral("\n\n")), Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
}

// A workstation or desk account without the site's card keys hears it as it starts work, with
// the file to copy, rather than at the first card typed.
void sayMissingSiteKeys()
{
    if (gSiteKeyState == SiteKeyState::Mismatch)
        Prompt::msgBox(SiteKeyMismatchText(), Prompt::Buttons::Ok, Prompt::Icon::Exclamation, kSiteKeysTitle);
}

} // namespace

// Finishes a logon that OK has let through: records it, forces the first-use password change where
// it applies, prepares the user's message page, gives the start-up warnings and closes as
// accepted.
void frmLogon::goodLogon()
{
    // Made before CreatePersonalMessagePage is called further down.
    FileModes::makeFolder(MessagePagesFolder());
    UpdateLogonDate();
    // Gets the name untrimmed, the same text that ValidateLogon was given.
    EndFailedLogons(txtLogonName->text());

    // True while the factory account is still used with the factory password. The typed name is
    // trimmed and raised to upper case but the constant is compared as it is, so it has to be in
    // upper case to match.
    if (txtLogonName->text().trimmed().toUpper() == kFactoryLogonName &&
        txtPassword->text().trimmed().toUpper() == FactoryPassword().toUpper()) {
        showChangeWindow(PasswordChangeReason::Requested, true);
        // The first-use window offers to end the program on Cancel; in that case no message page
        // is made and no warning is shown.
        if (ProgramEndRequested()) {
            done(QDialog::Rejected);
            return;
        }
    }
    // The guest viewer gets no personal message page.
    if (gConciergeName != kGuestViewerName)
        CreatePersonalMessagePage(MessageCenterTemplate(), gConciergeName, gConciergeInitials);
    sayUnwritableSharedFolder();
    sayMissingSiteKeys();
    done(QDialog::Accepted);
}

// Requires the current password to pass the same check as a logon before the change window opens.
// Unlike OK, it makes no exception for GUEST's empty password.
void frmLogon::cmdChangePassword_Click()
{
    if (txtLogonName->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please enter your Logon Name."));
        txtLogonName->setFocus();
        txtLogonName->selectAll();
        return;
    }
    if (txtPassword->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please enter your current Password."));
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }

    LogonLockOut lockOut = LogonLockOut::None;
    const qint32 result = ValidateLogon(
        {txtLogonName->text(), txtPassword->text(), [this] { showChangeWindow(PasswordChangeReason::AtLogon); }},
        &lockOut);
    // The results that break out reach the common end below, which closes the window or ends the
    // program. Those that return leave the window open for another try, unless failedAttempt has
    // ended the program.
    switch (result) {
    case 0:
        showChangeWindow(PasswordChangeReason::Requested);
        break;
    case kLogonPasswordExpiresSoon:
        showChangeWindow(PasswordChangeReason::AtLogon);
        break;
    case kLogonPasswordExpired:
        showChangeWindow(PasswordChangeReason::Expired);
        break;
    case kLogonInactive:
        Prompt::msgBox(kInactiveMessage);
        break;
    case kLogonLockedOut:
        Prompt::msgBox(kLogonLockedOutMessage);
        return;
    default:
        // A wrong name or password here counts toward the lock-out like one given to OK.
        failedAttempt(lockOut,
                      QStringLiteral("The Logon Name and Password you have entered \r\r"
                                     "are not valid for accessing The Quorvel.  Please try again.  Thank you."));
        return;
    }
    if (ProgramEndRequested()) {
        done(QDialog::Rejected);
        return;
    }
    // A name set by now means a user is logged on, so the window closes as accepted and no second
    // press of OK is needed.
    if (!gConciergeName.isEmpty())
        done(QDialog::Accepted);
    else
        endProgram();
}
