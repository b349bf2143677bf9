/*
 * Builds and runs the dialog in which the logged-on user chooses a card-viewer password. Each time
 * it is shown it finds out whether the starting password is still stored. If so, that password is
 * filled into a box that stays hidden; otherwise the box appears and the user must type the
 * current one. OK runs the rules in order, stops at the first one broken, and stores the password
 * only when all hold. The dialog ends through unload, which sets the flag that closeEvent tests,
 * so closing the window directly is turned down.
 */
#include "frmChangePWCC.h"

#include "CardViewerPassword.h"
#include "SelectOnFocus.h"

#include <common/WindowHelpers.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/Globals.h>
#include <startup/Options.h>
#include <startup/PasswordChange.h>

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

QLineEdit* passwordBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    // Selecting the text on focus lets the user type over a refused password, since refuse puts
    // the focus back on the box at fault.
    new SelectOnFocus(box);
    return box;
}

} // namespace

frmChangePWCC::frmChangePWCC(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChangePWCC"));
    setWindowTitle(QStringLiteral("Change Your CC Viewer Password"));

    const QString texts[5] = {
        QStringLiteral("Please key in your Password for viewing Credit Card Numbers and verify the new password.  Thank you."),
        QStringLiteral("Your New Password:"),
        QStringLiteral("Verify New Password:"),
        QStringLiteral("Note: this Password may not be the same as the password you use to logon to The Quorvel.  It will "
                       "be used to track the history of every credit card number you view."),
        QStringLiteral("Your Current Password:"),
    };
    // The numbers are fixed places, not reading order: 4 is the caption of the first box, and the
    // layout below and Form_Activate rely on them.
    for (int i = 0; i < 5; ++i) {
        lblCaption[i] = new QLabel(texts[i], this);
        lblCaption[i]->setObjectName(QStringLiteral("lblCaption") + QString::number(i));
    }
    lblCaption[0]->setWordWrap(true);
    lblCaption[3]->setWordWrap(true);

    txtPassword = passwordBox(this, QStringLiteral("txtPassword"));
    txtNewPassword = passwordBox(this, QStringLiteral("txtNewPassword"));
    txtVerify = passwordBox(this, QStringLiteral("txtVerify"));
    lblCaption[4]->setBuddy(txtPassword);
    lblCaption[1]->setBuddy(txtNewPassword);
    lblCaption[2]->setBuddy(txtVerify);
    // Box and caption start hidden, and Form_Activate shows them only when the user has to type
    // the current password.
    txtPassword->hide();
    lblCaption[4]->hide();

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(CachedStandardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    imgLogo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &frmChangePWCC::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChangePWCC::cmdCancel_Click);

    auto* fields = new QGridLayout;
    fields->addWidget(lblCaption[4], 0, 0);
    fields->addWidget(txtPassword, 0, 1);
    fields->addWidget(lblCaption[1], 1, 0);
    fields->addWidget(txtNewPassword, 1, 1);
    fields->addWidget(lblCaption[2], 2, 0);
    fields->addWidget(txtVerify, 2, 1);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* text = new QVBoxLayout;
    text->addWidget(lblCaption[0]);
    text->addLayout(fields);
    text->addWidget(lblCaption[3]);
    text->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(imgLogo);
    layout->addLayout(text, 1);
    setMinimumWidth(460);
    // The tab order follows the rows on screen; while txtPassword is hidden, tabbing passes it by.
    setTabOrder(txtPassword, txtNewPassword);
    setTabOrder(txtNewPassword, txtVerify);
    setTabOrder(txtVerify, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
}

void frmChangePWCC::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmChangePWCC::Form_Activate()
{
    // This is read at each showing and then kept: passesRules uses the same value to decide
    // whether the current password must be tested.
    m_firstPassword = FirstCCViewPassword();
    if (m_firstPassword.isEmpty()) {
        txtPassword->show();
        lblCaption[4]->show();
        txtPassword->setFocus();
        return;
    }
    // A password the account started with (nobody chose it): typed in for the user.
    txtPassword->setText(m_firstPassword);
    txtNewPassword->setFocus();
}

void frmChangePWCC::refuse(const QString& message, QLineEdit* focus, bool clearVerify)
{
    // The message comes first because its box takes the focus; setting the focus before it would
    // be undone for the user while the box is open.
    Prompt::msgBox(message);
    if (clearVerify)
        txtVerify->clear();
    focus->setFocus();
}

// The current password is settled before the new one is looked at. When the user had to type it,
// each press of OK is a try, even if the new password is then refused for another reason.
bool frmChangePWCC::passesRules()
{
    const QString current = txtPassword->text();
    const QString typed = txtNewPassword->text();
    // With a starting password the hidden box already holds the same text, so this matches without
    // using up a try.
    bool currentMatches = !m_firstPassword.isEmpty() && current.toUpper() == m_firstPassword.toUpper();
    if (m_firstPassword.isEmpty()) {
        // A guess here is a guess of the card-viewer password: it counts toward the viewers' lock.
        const TryOutcome outcome = TryCardViewerPassword(current);
        // No message is shown here for this outcome; the dialog stays open and the user can press
        // OK again.
        if (outcome == TryOutcome::Failed)
            return false;
        if (outcome == TryOutcome::LockedNow || outcome == TryOutcome::LockedOut) {
            Prompt::msgBox(kCardViewingLockedOutMessage);
            // The dialog is already closing when this returns false, so cmdOK_Click must do
            // nothing more after a false result.
            unload(QDialog::Rejected);
            return false;
        }
        currentMatches = outcome == TryOutcome::Accepted;
    }
    if (!currentMatches) {
        refuse(QStringLiteral("The Current Password does not match the password we have on file.  If you have forgotten "
                              "your password please contact a staff member with Administration priveleges and request "
                              "that your passwords (will include your Quorvel logon password) be reset.  Thank you."),
               txtPassword, false);
        return false;
    }
    // Only blanks count as empty here, but the password itself is not trimmed: " abc" is tested
    // and stored with its leading space.
    if (typed.trimmed().isEmpty()) {
        refuse(QStringLiteral("Please enter your new password."), txtNewPassword, false);
        return false;
    }
    if (txtVerify->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Please verify your new password."), txtVerify, false);
        return false;
    }
    if (typed == gUserProfile) {
        refuse(QStringLiteral("Your password may not be the same as your Logon Name."), txtNewPassword, true);
        return false;
    }
    // This also covers the starting password, because Form_Activate put it in the box: a user sent
    // here cannot keep it by typing it again.
    if (typed == current) {
        refuse(QStringLiteral("Your new password may not be the same as your current password."), txtNewPassword, true);
        return false;
    }
    // The logon password is known only in its stored form, so it has to be verified against that
    // and cannot be compared as text.
    if (IsLogonPassword(typed)) {
        refuse(QStringLiteral("Your password may not be the same as your Quorvel Password."), txtNewPassword, true);
        return false;
    }
    if (gStrongPasswords) {
        QString breach = StrongPasswordBreach(typed, gUserProfile);
        // The history is read only once the text has passed the strength rules, which spares a
        // query and up to four verifications.
        if (breach.isEmpty() && CheckPreviousPasswordCC(typed))
            breach = QStringLiteral("Your new password must NOT be the same as any of your FOUR previous passwords.");
        if (!breach.isEmpty()) {
            refuse(breach, txtNewPassword, true);
            return false;
        }
    }
    // The two entries are compared last, so a password that breaks a rule gets that rule's message
    // even if it was also mistyped. The verify box keeps its text here, since either entry may
    // hold the slip.
    if (typed != txtVerify->text()) {
        refuse(QStringLiteral("Your New Password does not match the password\rkeyed in the Verify Password field.\r\r"
                              "Please key your Passwords again and press\rOK."),
               txtNewPassword, false);
        return false;
    }
    return true;
}

void frmChangePWCC::cmdOK_Click()
{
    if (!passesRules())
        return;
    // When storing fails, UpdatePasswordCC has already shown the error; the dialog stays open with
    // its boxes filled for another attempt.
    if (UpdatePasswordCC(txtNewPassword->text()))
        unload(QDialog::Accepted);
}

void frmChangePWCC::cmdCancel_Click() { unload(QDialog::Rejected); }

void frmChangePWCC::unload(int result)
{
    // The flag must be set before done(), so that a close event raised while the dialog ends is
    // accepted.
    m_unloading = true;
    done(result);
}

void frmChangePWCC::closeEvent(QCloseEvent* event)
{
    if (m_unloading) {
        QDialog::closeEvent(event);
        return;
    }
    // Closing from the title bar is refused and answered with a reminder. Cancel still leaves
    // without a change, because it goes through unload.
    event->ignore();
    Prompt::msgBox(QStringLiteral("Please enter your new password, confirm it and press OK.  Thank you"));
}
