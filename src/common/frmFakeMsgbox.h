#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QTimer;

// "The Quorvel": asks whether to view the waiting messages, of which there are 'count'. It
// answers Yes or No, and No by itself when left alone for tmrTimer's interval (60 seconds).
class frmFakeMsgbox : public QDialog
{
    Q_OBJECT
public:
    explicit frmFakeMsgbox(const QString& count = QString(), QWidget* parent = nullptr);

    void Form_Load();
    void cmdResponse_Click(int index);
    void tmrTimer_Timer();

    QLabel* lblLabel = nullptr;
    std::array<QPushButton*, 2> cmdResponse{};
    QLabel* imgLogo = nullptr;
    QTimer* tmrTimer = nullptr;

    bool answeredYes() const { return m_answeredYes; }

protected:
    // A window shown without its Form_Load having run loads itself first.
    void showEvent(QShowEvent* event) override;

private:
    QString m_count;
    bool m_loaded = false;
    bool m_answeredYes = false;
};
