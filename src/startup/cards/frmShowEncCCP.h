#pragma once

#include <QDialog>

class ProfileCardCaller;
class QLabel;
class QLineEdit;
class QPushButton;

// Reveals every stored card of the caller's guest profile once the card-viewer password is
// given, recording one view per card; closes itself after a reveal.
class frmShowEncCCP : public QDialog
{
    Q_OBJECT
public:
    explicit frmShowEncCCP(ProfileCardCaller& caller, QWidget* parent = nullptr);

    void cmdShowCCN_Click();
    void cmdExit_Click();

    QLabel* lblCaption = nullptr;
    // Only element 1, the password, exists in this window.
    QLineEdit* txtActualCCN[2] = {};
    QLabel* lblActualCCN = nullptr;
    QPushButton* cmdShowCCN = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* imgAbout = nullptr;

private:
    ProfileCardCaller& m_caller;
};
