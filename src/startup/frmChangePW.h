#pragma once

#include "LogonValidation.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// "Change Your Password": a new logon password under the site's rules, opened only during
// logon. It copies the logon window's name and password when activated.
class frmChangePW : public QDialog
{
    Q_OBJECT
public:
    // The logon window's name and password boxes as they stand while this window is open.
    frmChangePW(const QString& logonWindowName, const QString& logonWindowPassword,
                PasswordChangeReason reason = PasswordChangeReason::Requested, QWidget* parent = nullptr);

    PasswordChangeReason reason() const { return m_reason; }

    void Form_Activate();
    void cmdOK_Click();
    void cmdCancel_Click();
    // True when the change was made.
    bool VerifyPassword();

    // "Force" at the factory account's first use: Cancel then offers to end the program.
    QString Tag;

    QWidget* picFrame = nullptr;
    QLabel* imgWelcome = nullptr;
    // 0 logon name, 1 new password, 2 verify, 3 old password, 4 and 5 the texts of picFrame.
    std::array<QLabel*, 6> lblCaption{};
    QLineEdit* txtLogonName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtNewPassword = nullptr;
    QLineEdit* txtVerify = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The first-use tag and text, set by the logon window for the factory account.
    static const QString kForceTag;
    static const QString kFirstUseText;
    // Shown under it: the factory password is always replaced under the strong rules.
    static const QString kFirstUseRulesText;
    // Makes the window the forced change of the first use: the tag and both texts.
    void ShowFirstUse();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refuse(const QString& message, bool clearVerify);

    QString m_logonWindowName;
    QString m_logonWindowPassword;
    PasswordChangeReason m_reason;
};

// Shows the change window modally for the logon window's boxes, opened for 'reason'; with
// 'firstUse', as the factory account's first-use change.
void ShowChangePasswordWindow(QWidget* owner, const QString& logonWindowName, const QString& logonWindowPassword,
                              PasswordChangeReason reason, bool firstUse = false);
