/*
 * Lets a user replace a password and holds the window open until the change succeeds or a
 * permitted way out is taken. ShowChangePasswordWindow creates the window, marks a first-use
 * change through Tag, copies the logon window's name and password in with Form_Activate and runs
 * it modally. cmdOK_Click leaves the decision to VerifyPassword, which checks the new password
 * against the rules, validates the old one unless the change happens at logon, looks at earlier
 * passwords and only then writes.
 */
#include "frmChangePW.h"

#include "LogonRecords.h"
#include "LogonState.h"
#include "LogonValidation.h"
#include "PasswordChange.h"
#include "ProgramEnd.h"

#include <common/WindowHelpers.h>
#include <platform/Prompt.h>

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

const QString frmChangePW::kForceTag = QStringLiteral("Force");
const QString frmChangePW::kFirstUseText = QStringLiteral(
    "You must change your password the first time you use the Quorvel. Please change your password below.");
const QString frmChangePW::kFirstUseRulesText =
    QStringLiteral("The new password needs 7 to 10 characters, at least one digit and one letter, and must not "
                   "contain the logon name.");

namespace {

QLineEdit* passwordBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

// Every box selects its whole text when it gets the focus.
void selectOnFocus(QLineEdit* box)
{
    // QLineEdit has no signal for gaining the focus, so the application-wide one is filtered for
    // this box; with the box as context the connection ends when it is destroyed. The selection
    // waits for the next turn of the event loop, because the mouse press that brought the focus
    // would otherwise place the cursor and drop it.
    QObject::connect(qApp, &QApplication::focusChanged, box, [box](QWidget*, QWidget* now) {
        if (now == box)
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    });
}

} // namespace

frmChangePW::frmChangePW(const QString& logonWindowName, const QString& logonWindowPassword,
                         PasswordChangeReason reason, QWidget* parent)
    : QDialog(parent), m_logonWindowName(logonWindowName), m_logonWindowPassword(logonWindowPassword), m_reason(reason)
{
    setObjectName(QStringLiteral("frmChangePW"));
    setWindowTitle(QStringLiteral("Change Your Password"));

    for (int i = 0; i < 6; ++i) {
        lblCaption[i] = new QLabel(this);
        lblCaption[i]->setObjectName(QStringLiteral("lblCaption_%1").arg(i));
    }
    lblCaption[0]->setText(QStringLiteral("Your Logon Name:"));
    lblCaption[1]->setText(QStringLiteral("Your New Password:"));
    lblCaption[2]->setText(QStringLiteral("Verify New Password:"));
    lblCaption[3]->setText(QStringLiteral("Your Old Password:"));
    lblCaption[4]->setText(QStringLiteral("Welcome to the Quorvel"));
    lblCaption[5]->setText(
        QStringLiteral("Please key in your personal Password and verify the new password.  Thank you."));

    txtLogonName = new QLineEdit(this);
    txtLogonName->setObjectName(QStringLiteral("txtLogonName"));
    txtPassword = passwordBox(this, QStringLiteral("txtPassword"));
    txtNewPassword = passwordBox(this, QStringLiteral("txtNewPassword"));
    txtVerify = passwordBox(this, QStringLiteral("txtVerify"));
    for (QLineEdit* box : {txtLogonName, txtPassword, txtNewPassword, txtVerify})
        selectOnFocus(box);

    // The panel covers the rows of the logon name and the old password, which come from
    // the logon window.
    auto* topArea = new QStackedWidget(this);
    auto* namePage = new QWidget(topArea);
    auto* nameGrid = new QGridLayout(namePage);
    nameGrid->setContentsMargins(0, 0, 0, 0);
    nameGrid->addWidget(lblCaption[0], 0, 0);
    nameGrid->addWidget(txtLogonName, 0, 1);
    nameGrid->addWidget(lblCaption[3], 1, 0);
    nameGrid->addWidget(txtPassword, 1, 1);

    picFrame = new QWidget(topArea);
    picFrame->setObjectName(QStringLiteral("picFrame"));
    imgWelcome = new QLabel(picFrame);
    imgWelcome->setPixmap(CachedStandardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));
    imgWelcome->setAlignment(Qt::AlignTop);
    QFont bold = lblCaption[4]->font();
    bold.setBold(true);
    lblCaption[4]->setFont(bold);
    lblCaption[5]->setWordWrap(true);
    lblCaption[5]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* frameTexts = new QVBoxLayout;
    frameTexts->addWidget(lblCaption[4]);
    frameTexts->addSpacing(6); // 90 twips between the two texts
    frameTexts->addWidget(lblCaption[5], 1);
    auto* frameLayout = new QHBoxLayout(picFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(imgWelcome);
    frameLayout->addLayout(frameTexts, 1);

    topArea->addWidget(namePage);
    topArea->addWidget(picFrame);
    // The name page stays behind this panel, yet its two boxes still carry the logon name and old
    // password that VerifyPassword reads.
    topArea->setCurrentWidget(picFrame);

    auto* newGrid = new QGridLayout;
    newGrid->addWidget(lblCaption[1], 0, 0);
    newGrid->addWidget(txtNewPassword, 0, 1);
    newGrid->addWidget(lblCaption[2], 1, 0);
    newGrid->addWidget(txtVerify, 1, 1);
    newGrid->setColumnStretch(1, 1);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topArea);
    layout->addSpacing(8);
    layout->addLayout(newGrid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    resize(420, sizeHint().height());

    connect(cmdOK, &QPushButton::clicked, this, &frmChangePW::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChangePW::cmdCancel_Click);
}

// Has to run before the window is shown, as the boxes for name and old password are empty until
// then.
void frmChangePW::Form_Activate()
{
    txtLogonName->setText(m_logonWindowName);
    txtPassword->setText(m_logonWindowPassword);
    if (txtLogonName->text().isEmpty())
        txtLogonName->setFocus();
    else
        txtNewPassword->setFocus();
    // A change at logon offers no Cancel. As closeEvent and reject both refuse, a successful OK is
    // then the way out of the window.
    if (m_reason == PasswordChangeReason::AtLogon) {
        picFrame->setVisible(true);
        cmdCancel->setVisible(false);
    }
}

void frmChangePW::closeEvent(QCloseEvent* event)
{
    // Only OK or Cancel close this window.
    event->ignore();
    Prompt::msgBox(QStringLiteral("Please enter your new password, confirm it and press OK.  Thank you"));
}

void frmChangePW::reject()
{
    // Escape and the control box, like the close button, do not leave the window.
    Prompt::msgBox(QStringLiteral("Please enter your new password, confirm it and press OK.  Thank you"));
}

void frmChangePW::cmdCancel_Click()
{
    // The tag is set by ShowFirstUse and cleared by a successful OK. Without it Cancel leaves at
    // once and the password stays as it was; with it the user has to confirm, because leaving ends
    // the program.
    if (Tag.compare(kForceTag, Qt::CaseInsensitive) != 0) {
        // The base done() is called directly: reject() is overridden to show a message and would
        // leave the window open.
        QDialog::done(QDialog::Rejected);
        return;
    }
    const Prompt::Answer answer =
        Prompt::msgBox(QStringLiteral("You MUST change the default password before you continue. If you\r\n"
                                      "CANCEL the program will close.\r\n\r\nAre you sure you wish to CANCEL?"),
                       Prompt::Buttons::YesNo, Prompt::Icon::Question, QStringLiteral("Exit Zedodidur?"));
    if (answer != Prompt::Answer::Yes)
        return;
    QDialog::done(QDialog::Rejected);
    EndProgram();
}

void frmChangePW::cmdOK_Click()
{
    if (!VerifyPassword())
        return;
    // The forced state ends only here, after a successful change, so a refused try keeps the
    // Cancel warning in force.
    Tag.clear();
    QDialog::done(QDialog::Accepted);
}

// Way back to the window for a refused new password: the typed text stays in its box for
// correction, and the verify box is emptied only on request.
void frmChangePW::refuse(const QString& message, bool clearVerify)
{
    Prompt::msgBox(message);
    txtNewPassword->setFocus();
    if (clearVerify)
        txtVerify->clear();
}

// Returns true only once the new password has been handed over for writing. On false the window
// may still be open for another try or may already have been ended with done(), so the caller must
// do nothing more in that case.
bool frmChangePW::VerifyPassword()
{
    // An account marked when the strong rules were switched on meets them in this change too.
    const bool changeDue = PasswordChangeDue(txtLogonName->text());
    // The strong rules apply when one of three conditions holds: the global switch, a change due
    // for this name, or a forced first use. A first-use change therefore meets them even with the
    // switch off. This check comes before the validation, so a new password that breaks a rule
    // does not cost a logon try.
    const PasswordRuleBreach breach =
        CheckNewPasswordRules(txtLogonName->text(), txtPassword->text(), txtNewPassword->text(), txtVerify->text(),
                              gStrongPasswords || changeDue || Tag.compare(kForceTag, Qt::CaseInsensitive) == 0);
    if (!breach.ok()) {
        refuse(breach.message, breach.clearVerify);
        return false;
    }

    qint32 result = 0;
    LogonLockOut lockOut = LogonLockOut::None;
    // A change at logon skips the validation: result stays 0 and the flow goes straight to the
    // check of earlier passwords.
    if (m_reason != PasswordChangeReason::AtLogon) {
        // The change window is already open: a password that is still the logon name needs
        // no second change window. The name tried here counts toward its lock-out as at the logon
        // window, so no name can be guessed from this window without limit.
        result = ValidateLogon(
            {txtLogonName->text(), txtPassword->text(), {}, false, m_reason == PasswordChangeReason::Expired},
            &lockOut);
        // An old password that has expired or soon will is no obstacle to replacing it, so both
        // results are folded into 0, the value for success.
        if (result == kLogonPasswordExpired || result == kLogonPasswordExpiresSoon)
            result = 0;
    }
    if (result == 0) {
        // A true result from CheckPreviousPassword means refusal. It is asked under the global
        // switch or a due change; the first-use tag alone does not bring it on.
        if ((gStrongPasswords || changeDue) &&
            CheckPreviousPassword(txtLogonName->text(), txtPassword->text(), txtNewPassword->text())) {
            refuse(QStringLiteral("Your new password must NOT be the same as any of your FOUR previous passwords."),
                   true);
            return false;
        }
        UpdatePassword(txtLogonName->text(), txtPassword->text(), txtNewPassword->text());
        UpdateLastPWDate();
        return true;
    }
    // From here on the old logon was refused. Locked-out and inactive accounts are handled first
    // and end the window, since another try in it could not succeed.
    if (result == kLogonLockedOut) {
        Prompt::msgBox(kLogonLockedOutMessage);
        QDialog::done(QDialog::Rejected);
        return false;
    }
    if (result == kLogonInactive) {
        Prompt::msgBox(QStringLiteral(
            "Sorry, Your User Profile has been flagged as INACTIVE.\r\rPlease check with your supervisor."));
        QDialog::done(QDialog::Rejected);
        return false;
    }
    // Set by ValidateLogon when this try counted toward a lock-out. NextLocks shows its message
    // and leaves the window open for another try; the other values end the program and the dialog.
    if (lockOut != LogonLockOut::None) {
        Prompt::msgBox(LogonLockOutMessage(lockOut));
        if (lockOut != LogonLockOut::NextLocks) {
            EndProgram();
            QDialog::done(QDialog::Rejected);
        }
        return false;
    }
    // The remaining failures share one text that does not tell a wrong old password from an
    // unknown name. The window stays open.
    Prompt::msgBox(QStringLiteral("Sorry, we are unable to change  your password.\r"
                                  "Perhaps your old password has been keyed incorrectly,\r"
                                  "or you have not been enrolled in the Zedodidur\r"
                                  "Application.\r\r"
                                  "Please retry your password or check with your\r"
                                  "supervisor"));
    return false;
}

// Call before the window is shown. The tag makes Cancel ask first and brings in the strong rules,
// and the longer text has to be in place when showEvent measures it.
void frmChangePW::ShowFirstUse()
{
    Tag = kForceTag;
    lblCaption[5]->setText(kFirstUseText + QStringLiteral("\n") + kFirstUseRulesText);
}

void frmChangePW::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The panel stack over the texts does not pass a wrapped text's height on to the window:
    // once laid out, the text asks for the height it needs at its width, and the window grows
    // by what it lacks.
    QLabel* text = lblCaption[5];
    // The height the wrapped text needs at its present width. If it needs 80 and has 50, its
    // minimum becomes 80 and the window grows by 30; once the text fits, a later show changes
    // nothing.
    const int needed = text->heightForWidth(text->width());
    if (needed > text->height()) {
        const int lacking = needed - text->height();
        text->setMinimumHeight(needed);
        resize(width(), height() + lacking);
    }
}

// Blocks until the window is done and returns nothing, so a caller cannot tell from this call
// whether the password was changed. The first-use marking and the filling of the boxes both come
// before the modal run.
void ShowChangePasswordWindow(QWidget* owner, const QString& logonWindowName, const QString& logonWindowPassword,
                              PasswordChangeReason reason, bool firstUse)
{
    frmChangePW window(logonWindowName, logonWindowPassword, reason, owner);
    if (firstUse)
        window.ShowFirstUse();
    window.Form_Activate();
    Prompt::showModal(&window);
}
