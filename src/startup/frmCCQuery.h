#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QTextEdit;

// "Credit Card Detected": asks whether a screened text holds a real card number. The
// answer goes to the main window's answer slot (gTxtFakeMsgBox) as "Yes" or "No"; until
// a button is pressed the window cannot be closed.
class frmCCQuery : public QDialog
{
    Q_OBJECT
public:
    explicit frmCCQuery(QWidget* parent = nullptr);

    void Form_Load();
    void cmdResponse_Click(int index);

    // Index 0 and 1: the notes under Yes and No; 2/3: the field; 4/5: the place; 6: the question.
    std::array<QLabel*, 7> lblCaption{};
    QTextEdit* rtfText = nullptr;
    std::array<QPushButton*, 2> cmdResponse{};

    bool answered() const { return m_answered; }

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_answered = false;
};

// The whole question: fills the window (field name and place name in capitals), shows it
// modally, reads and empties the answer slot. True when the user said "Yes" (remove it).
bool AskCardQuestion(const QString& fieldName, const QString& placeName, const QString& text);
