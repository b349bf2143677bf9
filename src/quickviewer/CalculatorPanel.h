#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

// The quick viewer's four-function calculator: a display and a keypad, also worked from the
// keyboard while the display has the focus. It works strictly from left to right with one
// pending operation. A division by zero or a result beyond the double range shows "E"; the
// next key then starts afresh.
class CalculatorPanel : public QWidget
{
public:
    explicit CalculatorPanel(QWidget* parent = nullptr);

    // The display holds at most this many characters.
    static constexpr int kDisplayLength = 12;

    QLineEdit* txtDisplay = nullptr;
    std::array<QPushButton*, 10> cmdNumber{}; // the index is the digit
    std::array<QPushButton*, 5> cmdOperator{}; // 1 add, 2 subtract, 3 multiply, 4 divide; no 0
    QPushButton* cmdEquals = nullptr;
    QPushButton* cmdDecimal = nullptr;
    QPushButton* cmdClearEntry = nullptr;
    QPushButton* cmdClear = nullptr;

    void cmdNumber_Click(int index);
    void cmdOperator_Click(int index);
    void cmdEquals_Click();
    void cmdDecimal_Click();
    void cmdClearEntry_Click();
    void cmdClear_Click();
    // Every character typed into the display acts as its key; the box never receives it.
    void txtDisplay_KeyPress(int& keyAscii);
    void txtDisplay_Change();
    void txtDisplay_GotFocus();

    // Sounds the refusal of a second decimal point; tests count the calls.
    std::function<void()> beep;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setDisplay(const QString& text);
    double operand() const;
    void leaveError();

    double mAccumulator = 0;
    int mPendingOperation = 0;
    bool mNewEntry = false;
    bool mError = false;
    // The unrounded value of the result on the display, while the display still shows it.
    double mShownResult = 0;
    QString mShownText;
};

// A result as the display shows it: the general number format, rounded to fit 12 characters,
// in exponent form when the whole part needs more.
QString CalculatorText(double value);
