#pragma once

#include "LogonRecords.h"
#include "LogonValidation.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// "Logon to the Quorvel": the modal logon. The caller learns the outcome from the logon
// state: a non-empty gConciergeName after the window has closed means a user is logged on.
// Shown through Prompt::showModal; it loads itself when created.
class frmLogon : public QDialog
{
    Q_OBJECT
public:
    explicit frmLogon(QWidget* parent = nullptr);

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdChangePassword_Click();
    void txtLogonName_GotFocus();
    void txtPassword_GotFocus();

    // 0 "Your Logon Name:", 1 "Your Password:".
    std::array<QLabel*, 2> lblCaption{};
    QLineEdit* txtLogonName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdChangePassword = nullptr;
    // The database-moved panel and its contents.
    QWidget* pctDbChanged = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblWarningText = nullptr;
    QLineEdit* txtPasscode = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Picture2 = nullptr;

private:
    void passcodeEntered();
    void goodLogon();
    // Tells the outcome of a failed attempt, whose lock-out the logon check applied for the name
    // typed (ValidateLogon); 'message' is shown when neither the lock-out nor its warning applies.
    // False when the program ends.
    bool failedAttempt(LogonLockOut lockOut, const QString& message);
    void showChangeWindow(PasswordChangeReason reason, bool firstUse = false);
    void showDbChangedPanel(bool show);
    void endProgram();

    QStackedWidget* m_stack = nullptr;
    QWidget* m_fieldsPage = nullptr;
};
