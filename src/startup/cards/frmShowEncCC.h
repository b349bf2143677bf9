#pragma once

#include "CardRevealCaller.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Reveals the stored card of one logbook entry or lost-and-found item once the card-viewer
// password and a reason are given. Every attempt is recorded.
class frmShowEncCC : public QDialog
{
    Q_OBJECT
public:
    explicit frmShowEncCC(const CardHandOff& handOff, QWidget* parent = nullptr);

    void cmdShowCCN_Click();
    void cmdExit_Click();

    QLabel* lblCaption = nullptr;
    // 0 reason, 1 password, 2 the revealed number.
    QLineEdit* txtActualCCN[3] = {};
    QLabel* lblActualCCN[3] = {};
    QPushButton* cmdShowCCN = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* imgAbout = nullptr;

private:
    CardHandOff m_handOff;
};
