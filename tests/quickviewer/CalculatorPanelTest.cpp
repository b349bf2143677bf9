#include <quickviewer/CalculatorPanel.h>

#include "WindowShot.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Presses the keys of a sequence on the keypad: digits, "+-X/", "=", ".", "E" for CE, "C" for C.
void press(CalculatorPanel& calculator, const QString& keys)
{
    for (const QChar key : keys) {
        const int digit = key.digitValue();
        if (digit >= 0)
            calculator.cmdNumber[digit]->click();
        else if (key == QLatin1Char('+'))
            calculator.cmdOperator[1]->click();
        else if (key == QLatin1Char('-'))
            calculator.cmdOperator[2]->click();
        else if (key == QLatin1Char('X'))
            calculator.cmdOperator[3]->click();
        else if (key == QLatin1Char('/'))
            calculator.cmdOperator[4]->click();
        else if (key == QLatin1Char('='))
            calculator.cmdEquals->click();
        else if (key == QLatin1Char('.'))
            calculator.cmdDecimal->click();
        else if (key == QLatin1Char('E'))
            calculator.cmdClearEntry->click();
        else if (key == QLatin1Char('C'))
            calculator.cmdClear->click();
    }
}

// Types the characters into the display as the desk would.
void type(CalculatorPanel& calculator, const QString& keys)
{
    for (const QChar key : keys) {
        const bool enter = key == QLatin1Char('\r');
        QKeyEvent event(QEvent::KeyPress, enter ? Qt::Key_Return : Qt::Key_unknown, Qt::NoModifier,
                        enter ? QStringLiteral("\r") : QString(key));
        QApplication::sendEvent(calculator.txtDisplay, &event);
    }
}

struct KeyCase
{
    const char* keys;
    const char* display;
    int beeps = 0;
};

class CalculatorKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(CalculatorKeys, ShowsTheResultOfTheKeys)
{
    CalculatorPanel calculator;
    int beeps = 0;
    calculator.beep = [&beeps] { ++beeps; };
    press(calculator, QString::fromLatin1(GetParam().keys));
    EXPECT_EQ(calculator.txtDisplay->text(), QString::fromLatin1(GetParam().display)) << GetParam().keys;
    EXPECT_EQ(beeps, GetParam().beeps) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, CalculatorKeys,
    ::testing::Values(KeyCase{"=", "0"}, KeyCase{"1+2=", "3"}, KeyCase{"3-5=", "-2"}, KeyCase{"10/4=", "2.5"},
                      // Left to right, one pending operation.
                      KeyCase{"2+3X4=", "20"}, KeyCase{"7=", "7"}, KeyCase{"7==", "7"}, KeyCase{"5++", "10"},
                      KeyCase{"5+-3=", "7"}, KeyCase{"5+=", "10"},
                      // CE clears the entry only, C the calculation too.
                      KeyCase{"5+3E4=", "9"}, KeyCase{"5+3C4=", "4"},
                      // Thirteen digits: the last is dropped.
                      KeyCase{"1234567890123", "123456789012"},
                      // The point after an operator while the result shows one; a second point.
                      KeyCase{"2.5+.", "2.5", 1}, KeyCase{"2.5+.0.5=", "3", 1}, KeyCase{"1.2.", "1.2", 1},
                      KeyCase{"2+.5=", "2.5"}, KeyCase{".=", "0"}, KeyCase{"4+.=", "4"},
                      // Division by zero shows E; the next key starts afresh.
                      KeyCase{"5/0=", "E"}, KeyCase{"0/0=", "E"}, KeyCase{"5/0=7+1=", "8"}, KeyCase{"5/0+", "E"},
                      KeyCase{"5/0+2=", "2"},
                      // Long results are rounded to fit and go on with their full value.
                      KeyCase{"1/3=", "0.3333333333"}, KeyCase{"1/3X3=", "1"}, KeyCase{"2/3=", "0.6666666667"},
                      KeyCase{"123456789012X100=", "1.234568E+13"}, KeyCase{"123456789012X100/100=", "123456789012"},
                      KeyCase{"123456789012+0.5=", "123456789013"}, KeyCase{"1/3000000=", "0.0000003333"},
                      KeyCase{"1/3/100000000000=", "3.333333E-12"}));

TEST(CalculatorPanel, TheDisplayTakesItsKeysFromTheKeyboardAndNeverTheCharacters)
{
    CalculatorPanel calculator;
    calculator.show();
    type(calculator, QStringLiteral("12x3\r"));
    EXPECT_EQ(calculator.txtDisplay->text(), QStringLiteral("36"));
    type(calculator, QStringLiteral("*2=+1-4/3="));
    EXPECT_EQ(calculator.txtDisplay->text(), QStringLiteral("23"));
    // Letters, Backspace and the like do nothing; c clears only the entry.
    type(calculator, QStringLiteral("+5ab\b"));
    EXPECT_EQ(calculator.txtDisplay->text(), QStringLiteral("5"));
    type(calculator, QStringLiteral("c4X2="));
    EXPECT_EQ(calculator.txtDisplay->text(), QStringLiteral("54"));
    type(calculator, QStringLiteral("C1.5="));
    EXPECT_EQ(calculator.txtDisplay->text(), QStringLiteral("1.5"));
    EXPECT_EQ(calculator.txtDisplay->cursorPosition(), 3);

    int keyAscii = 'X';
    calculator.txtDisplay_KeyPress(keyAscii);
    EXPECT_EQ(keyAscii, 0);
}

TEST(CalculatorPanel, TheClearKeysHandTheFocusToTheDisplay)
{
    CalculatorPanel calculator;
    calculator.show();
    calculator.activateWindow();
    for (QPushButton* clear : {calculator.cmdClearEntry, calculator.cmdClear}) {
        calculator.cmdNumber[5]->setFocus();
        clear->click();
        EXPECT_EQ(calculator.focusWidget(), calculator.txtDisplay) << clear->text().toStdString();
    }
    SaveWindowShot(&calculator, QStringLiteral("quickviewer-calculator"));
}

} // namespace
