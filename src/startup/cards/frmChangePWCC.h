#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Creates or changes the card-viewer password of the logged-on user (gUserProfile).
class frmChangePWCC : public QDialog
{
    Q_OBJECT
public:
    explicit frmChangePWCC(QWidget* parent = nullptr);

    void Form_Activate();
    void cmdOK_Click();
    void cmdCancel_Click();

    // 0 the request, 1 new, 2 verify, 3 the note, 4 current.
    QLabel* lblCaption[5] = {};
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtNewPassword = nullptr;
    QLineEdit* txtVerify = nullptr;
    QLabel* imgLogo = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The first rule the new password breaks, shown; false when there is one.
    bool passesRules();
    void refuse(const QString& message, QLineEdit* focus, bool clearVerify);
    void unload(int result);

    // The password the account started with, still stored: the user is not asked for it.
    QString m_firstPassword;
    bool m_unloading = false;
};
