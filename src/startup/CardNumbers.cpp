#include "CardNumbers.h"

#include "modLuhn.h"

#include <common/SqlText.h>
#include <common/TextFormat.h>

#include <QList>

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

// Runs of digits that letters end and separators do not; only runs of 14 digits or more count.
QStringList digitRuns(const QString& text)
{
    QStringList runs;
    QString run;
    auto endRun = [&] {
        if (run.size() >= 14)
            runs << run;
        run.clear();
    };
    for (const QChar c : text) {
        if (isDigit(c))
            run += c;
        else if (isLetter(c))
            endRun();
    }
    endRun();
    return runs;
}

QString findCard(const QStringList& runs, bool anyLength)
{
    for (const QString& run : runs) {
        if (run.size() <= 16 || anyLength) {
            if (!GetCCType(run).isEmpty())
                return run;
            continue;
        }
        for (qsizetype start = 0; start + 14 <= run.size(); ++start) {
            for (qsizetype length = 14; length <= 16 && start + length <= run.size(); ++length) {
                const QString candidate = run.mid(start, length);
                if (!GetCCType(candidate).isEmpty())
                    return candidate;
            }
        }
    }
    return QString();
}

} // namespace

bool CheckForCCNumber(QString& text, bool anyLength)
{
    text = TrimBlanks(text);
    gFoundCardNumber = findCard(digitRuns(text), anyLength);
    return !gFoundCardNumber.isEmpty();
}

bool CreditCardInString(const QString& text)
{
    const QString number = lettersAndDigits(gFoundCardNumber).text;
    return number.size() > 13 && lettersAndDigits(text).text.contains(number);
}

QString CreditCardISM(const QString& text, bool deleteIt)
{
    const QString number = lettersAndDigits(gFoundCardNumber).text;
    if (number.isEmpty())
        return text;
    const Compact compact = lettersAndDigits(text);
    const qsizetype at = compact.text.indexOf(number);
    if (at < 0)
        return text;
    const qsizetype first = compact.positions.at(at);
    const qsizetype last = compact.positions.at(at + number.size() - 1);
    if (text.indexOf(QLatin1String("Tracking Number"), last) >= 0)
        return text;
    const QString replacement = deleteIt ? QStringLiteral("DELETED CC#") : MaskCardDigits(gFoundCardNumber);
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
