/*
 * Builds a calculator pad and routes button clicks and typed characters into the same handlers.
 * The display text is the number being entered, mAccumulator the left operand and
 * mPendingOperation the operation waiting for the right one. An operator key first finishes the
 * waiting operation through cmdEquals_Click and then registers itself. Each key handler passes
 * through leaveError before it changes anything, so an error does not carry into the next
 * calculation.
 */
#include "CalculatorPanel.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <cmath>

namespace {

constexpr int kAdd = 1;
constexpr int kSubtract = 2;
constexpr int kMultiply = 3;
constexpr int kDivide = 4;
constexpr int kEnterKey = 13;

QString trimmedFraction(QString text)
{
    // Without a point the zeros belong to the whole part, and "100" would shrink to "1"; after an
    // "E" they may belong to the exponent.
    if (!text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('E')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative value rounded to "-0.000" is down to "-0" by now.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

// Tries in turn 15 significant digits, fixed decimals, a rounded whole number and the exponent
// form. The C locale keeps the decimal separator a point, which operand() and cmdDecimal_Click
// rely on.
QString CalculatorText(double value)
{
    const int length = CalculatorPanel::kDisplayLength;
    const QLocale c = QLocale::c();
    QString text = c.toString(value, 'G', 15);
    if (text.size() <= length)
        return text;
    const QString whole = c.toString(std::trunc(value), 'f', 0);
    // The 2 stands for the point and one digit. For 1/3 the whole part is "0", so 12 - 1 - 1 = 10
    // decimals give "0.3333333333", exactly 12 characters.
    if (whole.size() + 2 <= length) {
        // Room for at least one decimal: as many as fit.
        text = trimmedFraction(c.toString(value, 'f', length - whole.size() - 1));
        // A tiny value would round away to nothing: it takes the exponent form below.
        if (text.size() <= length && (text != QLatin1String("0") || value == 0))
            return text;
    }
    // 12345678901.25 has 11 whole digits and no room for a point and a decimal, so it shows as
    // "12345678901". Values below 1 are kept out because they would round to 0 or 1.
    if (whole.size() <= length && std::abs(value) >= 1)
        return c.toString(std::round(value), 'f', 0);
    // Gives up one significant digit at a time: 1234567890123456 fits at 7 digits as
    // "1.234568E+15", and a minus sign costs one more.
    for (int precision = 14; precision > 0; --precision) {
        text = c.toString(value, 'G', precision);
        if (text.size() <= length)
            return text;
    }
    return text.left(length);
}

CalculatorPanel::CalculatorPanel(QWidget* parent)
    : QWidget(parent)
    , beep([] { QApplication::beep(); })
{
    txtDisplay = new QLineEdit(this);
    txtDisplay->setObjectName(QStringLiteral("txtDisplay"));
    txtDisplay->setFont(QFont(QStringLiteral("Courier New"), 12));
    txtDisplay->setMaxLength(kDisplayLength);
    txtDisplay->setAlignment(Qt::AlignRight);
    txtDisplay->installEventFilter(this);
    connect(txtDisplay, &QLineEdit::textChanged, this, [this] { txtDisplay_Change(); });

    auto button = [this](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setMinimumWidth(32);
        return b;
    };
    for (int digit = 0; digit < 10; ++digit) {
        cmdNumber[digit] = button(QString::number(digit), QStringLiteral("cmdNumber%1").arg(digit));
        connect(cmdNumber[digit], &QPushButton::clicked, this, [this, digit] { cmdNumber_Click(digit); });
    }
    // Indexed by the operator constants, so the order must follow kAdd to kDivide; the empty entry
    // fills the unused slot 0.
    const QString captions[] = {QString(), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("X"),
                                QStringLiteral("/")};
    for (int k = kAdd; k <= kDivide; ++k) {
        cmdOperator[k] = button(captions[k], QStringLiteral("cmdOperator%1").arg(k));
        connect(cmdOperator[k], &QPushButton::clicked, this, [this, k] { cmdOperator_Click(k); });
    }
    cmdEquals = button(QStringLiteral("="), QStringLiteral("cmdEquals"));
    cmdDecimal = button(QStringLiteral("."), QStringLiteral("cmdDecimal"));
    cmdClearEntry = button(QStringLiteral("CE"), QStringLiteral("cmdClearEntry"));
    cmdClear = button(QStringLiteral("C"), QStringLiteral("cmdClear"));
    connect(cmdEquals, &QPushButton::clicked, this, [this] { cmdEquals_Click(); });
    connect(cmdDecimal, &QPushButton::clicked, this, [this] { cmdDecimal_Click(); });
    connect(cmdClearEntry, &QPushButton::clicked, this, [this] { cmdClearEntry_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    grid->addWidget(txtDisplay, 0, 0, 1, 4);
    grid->addWidget(cmdClear, 1, 0);
    grid->addWidget(cmdClearEntry, 1, 1);
    grid->addWidget(cmdOperator[kDivide], 1, 2);
    grid->addWidget(cmdOperator[kMultiply], 1, 3);
    const int rows[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            grid->addWidget(cmdNumber[rows[r][c]], r + 2, c);
    }
    grid->addWidget(cmdOperator[kSubtract], 2, 3);
    grid->addWidget(cmdOperator[kAdd], 3, 3);
    grid->addWidget(cmdEquals, 4, 3, 2, 1);
    grid->addWidget(cmdNumber[0], 5, 0, 1, 2);
    grid->addWidget(cmdDecimal, 5, 2);
    cmdEquals->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The keys are made in the order of their values; Tab reads the pad row by row, the tall
    // "=" after the keys to its left.
    const QList<QWidget*> order{txtDisplay,
                                cmdClear,
                                cmdClearEntry,
                                cmdOperator[kDivide],
                                cmdOperator[kMultiply],
                                cmdNumber[7],
                                cmdNumber[8],
                                cmdNumber[9],
                                cmdOperator[kSubtract],
                                cmdNumber[4],
                                cmdNumber[5],
                                cmdNumber[6],
                                cmdOperator[kAdd],
                                cmdNumber[1],
                                cmdNumber[2],
                                cmdNumber[3],
                                cmdNumber[0],
                                cmdDecimal,
                                cmdEquals};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Cuts at the display length, so a 13th digit appended by cmdNumber_Click is dropped and the
// number stays as it was.
void CalculatorPanel::setDisplay(const QString& text)
{
    txtDisplay->setText(text.left(kDisplayLength));
}

// Prefers the full value of the last result to its rounded text. 1 / 3 = shows "0.3333333333"; X 3
// = then works on the unrounded third and gives 1, not 0.9999999999.
double CalculatorPanel::operand() const
{
    const QString text = txtDisplay->text();
    // mShownText is empty before the first result and after an error; without the first test an
    // empty display would match it and return an old mShownResult.
    if (!mShownText.isEmpty() && text == mShownText)
        return mShownResult;
    // An empty display or a lone point reads as 0.
    return QLocale::c().toDouble(text);
}

// Discards the whole calculation after an error, so the key that called it starts on an empty
// display with nothing pending. Without an error it changes nothing.
void CalculatorPanel::leaveError()
{
    if (!mError)
        return;
    mError = false;
    mAccumulator = 0;
    mPendingOperation = 0;
    mNewEntry = false;
    mShownText.clear();
    setDisplay(QString());
}

void CalculatorPanel::cmdNumber_Click(int index)
{
    leaveError();
    const QString digit = QString::number(index);
    if (mNewEntry) {
        setDisplay(digit);
        mNewEntry = false;
    } else {
        setDisplay(txtDisplay->text() + digit);
    }
}

// In 2 + 3 X 4 = the "+" stores 2, the "X" finishes 2 + 3 and stores 5, and "=" gives 20. The new
// operation must be set after cmdEquals_Click, which resets it to 0.
void CalculatorPanel::cmdOperator_Click(int index)
{
    cmdEquals_Click();
    if (mError)
        return;
    mNewEntry = true;
    mPendingOperation = index;
}

// With no operation pending the displayed number itself becomes the accumulator, which is how a
// first operand gets there. A second "=" therefore repeats nothing: it reads the shown result back
// and stores it again.
void CalculatorPanel::cmdEquals_Click()
{
    leaveError();
    const double value = operand();
    double result = mAccumulator;
    switch (mPendingOperation) {
    case kAdd: result = value + mAccumulator; break;
    case kSubtract: result = mAccumulator - value; break;
    case kMultiply: result = value * mAccumulator; break;
    // An empty display reads as 0, so 8 / CE = ends here too. The NaN is not finite and leads into
    // the error branch.
    case kDivide: result = value == 0 ? std::nan("") : mAccumulator / value; break;
    default: result = value; break;
    }
    mPendingOperation = 0;
    mNewEntry = true;
    if (!std::isfinite(result)) {
        mError = true;
        mShownText.clear();
        setDisplay(QStringLiteral("E"));
        return;
    }
    mAccumulator = result;
    mShownResult = result;
    mShownText = CalculatorText(result);
    setDisplay(mShownText);
}

void CalculatorPanel::cmdDecimal_Click()
{
    leaveError();
    if (txtDisplay->text().contains(QLatin1Char('.'))) {
        if (beep)
            beep();
        return;
    }
    if (mNewEntry) {
        setDisplay(QStringLiteral("."));
        mNewEntry = false;
    } else {
        setDisplay(txtDisplay->text() + QLatin1Char('.'));
    }
}

// Drops just the number being entered: 7 + 3 CE 4 = gives 11, because the accumulator and the
// pending addition stay.
void CalculatorPanel::cmdClearEntry_Click()
{
    leaveError();
    setDisplay(QString());
    // The event filter watches the display alone, so typing works again after a mouse click once
    // the focus is back there.
    txtDisplay->setFocus();
}

void CalculatorPanel::cmdClear_Click()
{
    leaveError();
    setDisplay(QString());
    mAccumulator = 0;
    mPendingOperation = 0;
    txtDisplay->setFocus();
}

// Maps a character code to its key handler and ignores other characters. A typed C clears the
// entry, not the whole calculation.
void CalculatorPanel::txtDisplay_KeyPress(int& keyAscii)
{
    const int key = keyAscii;
    keyAscii = 0;
    if (key >= '0' && key <= '9')
        cmdNumber_Click(key - '0');
    else if (key == '*' || key == 'x' || key == 'X')
        cmdOperator_Click(kMultiply);
    else if (key == '+')
        cmdOperator_Click(kAdd);
    else if (key == '-')
        cmdOperator_Click(kSubtract);
    else if (key == '/')
        cmdOperator_Click(kDivide);
    else if (key == kEnterKey || key == '=')
        cmdEquals_Click();
    else if (key == '.')
        cmdDecimal_Click();
    else if (key == 'C' || key == 'c')
        cmdClearEntry_Click();
}

void CalculatorPanel::txtDisplay_Change()
{
    txtDisplay->setCursorPosition(static_cast<int>(txtDisplay->text().size()));
}

void CalculatorPanel::txtDisplay_GotFocus()
{
    txtDisplay->setCursorPosition(static_cast<int>(txtDisplay->text().size()));
}

bool CalculatorPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDisplay) {
        if (event->type() == QEvent::FocusIn) {
            txtDisplay_GotFocus();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            int keyAscii = 0;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                keyAscii = kEnterKey;
            else if (!key->text().isEmpty())
                keyAscii = key->text().at(0).unicode();
            else
                return QWidget::eventFilter(watched, event); // moving keys keep their work
            txtDisplay_KeyPress(keyAscii);
            // Ends the event here: the line edit does not insert the character a second time, and
            // Enter does not travel on to a default button of the window.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
