#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QTextEdit;

// "Credit Card Detected": asks whether a screened text holds a real card number; until a
// button is pressed the window cannot be closed.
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
    // Yes: the number is a card's and goes.
    bool answeredYes() const { return m_answeredYes; }

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_answered = false;
    bool m_answeredYes = false;
};

// The whole question: fills the window (field name and place name in capitals), shows it
// modally, reads and empties the answer slot. True when the user said "Yes" (remove it).
bool AskCardQuestion(const QString& fieldName, const QString& placeName, const QString& text);
