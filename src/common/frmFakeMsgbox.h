#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QTimer;

// "The Quorvel": asks whether to view the waiting messages. The caller puts the count in
// gTxtFakeMsgBox; the window answers "Yes" or "No" there, and "No" by itself when left
// alone for tmrTimer's interval (60 seconds).
class frmFakeMsgbox : public QDialog
{
    Q_OBJECT
public:
    explicit frmFakeMsgbox(QWidget* parent = nullptr);

    void Form_Load();
    void cmdResponse_Click(int index);
    void tmrTimer_Timer();

    QLabel* lblLabel = nullptr;
    std::array<QPushButton*, 2> cmdResponse{};
    QLabel* imgLogo = nullptr;
    QTimer* tmrTimer = nullptr;

protected:
    // A window shown without its Form_Load having run loads itself first.
    void showEvent(QShowEvent* event) override;

private:
    bool m_loaded = false;
};
