#include "CardNumbers.h"

#include "modLuhn.h"

#include <common/CardFinder.h>
#include <common/SqlText.h>
#include <common/TextFormat.h>

#include <QList>

#include <optional>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool isLetterOrDigit(QChar c)
{
    return isDigit(c) || isLetter(c);
}

// The text without separators, with the position in the text of every character kept.
struct Compact
{
    QString text;
    QList<qsizetype> positions;
};

Compact lettersAndDigits(const QString& text)
{
    Compact compact;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLetterOrDigit(text.at(i))) {
            compact.text += text.at(i);
            compact.positions << i;
        }
    }
    return compact;
}

// The run of digits that goes with the number last found when its bounds inside the run were
// not certain: the text checked (shared, not copied) and where the run and the number's last
// four digits stand in it.
struct FoundRun
{
    QString number;
    QString text;
    qsizetype first = 0;
    qsizetype last = 0;
    qsizetype lastFour = 0;
};
FoundRun lastFoundRun;

} // namespace

bool CheckForCCNumber(QString& text, bool anyLength)
{
    text = TrimBlanks(text);
    const std::optional<CardInText> card = FindCardNumber(text, anyLength);
    gFoundCardNumber = card ? card->digits : QString();
    lastFoundRun = FoundRun();
    if (card && card->wholeRun())
        lastFoundRun = FoundRun{card->digits, text, card->maskFirst, card->maskLast, card->lastFour};
    return card.has_value();
}

bool CreditCardInString(const QString& text)
{
    const QString number = lettersAndDigits(gFoundCardNumber).text;
    return number.size() > 13 && lettersAndDigits(text).text.contains(number);
}

QString ScreenOutEveryCard(const QString& text, bool deleteIt)
{
    QString result = text;
    // Each pass leaves fewer digits readable, so the passes end.
    for (QString probe = result; CheckForCCNumber(probe, false); probe = result) {
        const QString next = CreditCardISM(result, deleteIt);
        if (next == result)
            break;
        result = next;
    }
    return result;
}

QString CreditCardISM(const QString& text, bool deleteIt)
{
    const QString number = lettersAndDigits(gFoundCardNumber).text;
    if (number.isEmpty())
        return text;
    // A masking replacement leaves the masked form in gFoundCardNumber, and the run goes with it.
    const bool wholeRun = !lastFoundRun.text.isEmpty() && lastFoundRun.number == gFoundCardNumber;
    QString sought = number;
    qsizetype keptFrom = 0; // among the run's digits, the first of the number's last four
    if (wholeRun) {
        sought.clear();
        for (qsizetype p = lastFoundRun.first; p <= lastFoundRun.last; ++p) {
            if (p == lastFoundRun.lastFour)
                keptFrom = sought.size();
            if (isDigit(lastFoundRun.text.at(p)))
                sought += lastFoundRun.text.at(p);
        }
    }
    const Compact compact = lettersAndDigits(text);
    const qsizetype at = compact.text.indexOf(sought);
    if (at < 0)
        return text;
    const qsizetype first = compact.positions.at(at);
    const qsizetype last = compact.positions.at(at + sought.size() - 1);
    if (text.indexOf(QLatin1String("Tracking Number"), last) >= 0)
        return text;
    QString replacement;
    if (deleteIt) {
        replacement = QStringLiteral("DELETED CC#");
    } else if (wholeRun) {
        // Every digit of the run but the number's last four, separators kept.
        replacement = text.mid(first, last - first + 1);
        qsizetype digit = 0;
        for (QChar& c : replacement) {
            if (!isDigit(c))
                continue;
            if (digit < keptFrom || digit >= keptFrom + 4)
                c = QLatin1Char('x');
            ++digit;
        }
        MaskCardDigits(gFoundCardNumber);
    } else {
        replacement = MaskCardDigits(gFoundCardNumber);
    }
    return text.left(first) + replacement + text.mid(last + 1);
}

bool EditCreditCardNumber(QString& cardText, bool /*required*/)
{
    cardText = TrimBlanks(cardText);
    const QString digits = StripToDigits(cardText);
    if (digits.size() == 15 && digits.startsWith(QLatin1Char('3')))
        cardText = digits.left(4) + QLatin1Char('-') + digits.mid(4, 6) + QLatin1Char('-') + digits.mid(10);
    else if (digits.size() == 16 && !digits.startsWith(QLatin1Char('3')))
        cardText = digits.left(4) + QLatin1Char('-') + digits.mid(4, 4) + QLatin1Char('-') + digits.mid(8, 4) +
                   QLatin1Char('-') + digits.mid(12);
    else
        return false;
    int sum = 0;
    bool doubled = false;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int digit = digits.at(i).unicode() - '0';
        if (doubled) {
            digit *= 2;
            if (digit > 9)
                digit -= 9;
        }
        sum = (sum + digit) % 10;
        doubled = !doubled;
    }
    return sum == 0;
}
