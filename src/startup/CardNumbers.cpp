#include "CardNumbers.h"

#include "modLuhn.h"

#include <common/SqlText.h>
#include <common/TextFormat.h>

#include <QList>

#include <optional>
#include <vector>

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

// Luhn and the brand table of GetCCType over digit values, without building a text: the
// screen tries up to three candidates at every digit of a long run.
bool isCardNumber(const quint8* digits, qsizetype count)
{
    if (count < 13 || count > 16)
        return false;
    int sum = 0;
    bool allZero = true;
    for (qsizetype i = 0; i < count; ++i) {
        int digit = digits[i];
        allZero = allZero && digit == 0;
        // Counted from the right, every second digit is doubled; the check digit never is.
        if ((count - 1 - i) % 2 == 1) {
            digit *= 2;
            if (digit > 9)
                digit -= 9;
        }
        sum += digit;
    }
    if (allZero || sum % 10 != 0)
        return false;
    const int two = digits[0] * 10 + digits[1];
    const int three = two * 10 + digits[2];
    if (count == 16 && two >= 51 && two <= 55)
        return true; // MasterCard
    if (digits[0] == 4)
        return true; // Visa
    if (count == 15 && (two == 34 || two == 37))
        return true; // American Express
    if (count == 14 && (two == 36 || two == 38 || (three >= 300 && three <= 305)))
        return true;                                                                            // Diners Club
    return count == 16 && digits[0] == 6 && digits[1] == 0 && digits[2] == 1 && digits[3] == 1; // Discover
}

// A card number found in a text: its digits and where they stand.
struct CardHit
{
    QString digits;
    qsizetype first = 0;    // position of the first digit
    qsizetype last = 0;     // position of the last digit
    qsizetype lastFour = 0; // position of the first of the last four digits
};

// The first card number at or after 'from', in one pass over the text. Runs of digits are
// ended by letters, not by other characters; only runs of 14 digits or more count. A run of
// up to 16 digits (any length with 'anyLength') is a card as a whole; in a longer one every
// start is tried with 14, 15 and 16 digits, in that order. A start is tried as soon as the
// run is known to be long and its digits are there, so the pass stops at the first card.
std::optional<CardHit> findCard(const QString& text, qsizetype from, bool anyLength)
{
    std::vector<quint8> digits;
    std::vector<qsizetype> positions;
    qsizetype nextStart = 0; // the first start of a long run not tried yet
    auto hitAt = [&](qsizetype start, qsizetype count) {
        CardHit hit;
        for (qsizetype i = start; i < start + count; ++i)
            hit.digits += QChar(u'0' + digits[size_t(i)]);
        hit.first = positions[size_t(start)];
        hit.last = positions[size_t(start + count - 1)];
        hit.lastFour = positions[size_t(start + count - 4)];
        return hit;
    };
    // Tries the starts of a long run whose three candidates are all there, or at the run's
    // end every start left.
    auto tryStarts = [&](bool runEnded) -> std::optional<CardHit> {
        const auto end = qsizetype(digits.size());
        for (; nextStart + 14 <= end; ++nextStart) {
            if (!runEnded && nextStart + 16 > end)
                break; // a longer candidate of this start is still to come
            for (qsizetype length = 14; length <= 16 && nextStart + length <= end; ++length) {
                if (isCardNumber(digits.data() + nextStart, length))
                    return hitAt(nextStart, length);
            }
        }
        return std::nullopt;
    };
    auto endRun = [&]() -> std::optional<CardHit> {
        const auto count = qsizetype(digits.size());
        std::optional<CardHit> hit;
        if (count >= 14 && (count <= 16 || anyLength)) {
            if (isCardNumber(digits.data(), count))
                hit = hitAt(0, count);
        } else if (count > 16) {
            hit = tryStarts(true);
        }
        digits.clear();
        positions.clear();
        nextStart = 0;
        return hit;
    };
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c)) {
            digits.push_back(quint8(c.unicode() - '0'));
            positions.push_back(i);
            if (!anyLength && digits.size() > 16) {
                if (auto hit = tryStarts(false))
                    return hit;
            }
        } else if (isLetter(c)) {
            if (auto hit = endRun())
                return hit;
        }
    }
    return endRun();
}

} // namespace

bool CheckForCCNumber(QString& text, bool anyLength)
{
    text = TrimBlanks(text);
    const std::optional<CardHit> hit = findCard(text, 0, anyLength);
    gFoundCardNumber = hit ? hit->digits : QString();
    return hit.has_value();
}

QString MaskCardNumbers(const QString& text)
{
    QString masked;
    qsizetype copied = 0;
    // The kept last four digits may begin the next number, as they would in the masked text.
    for (auto hit = findCard(text, 0, false); hit; hit = findCard(text, hit->lastFour, false)) {
        masked += QStringView(text).mid(copied, hit->first - copied);
        masked += QString(hit->digits.size() - 4, QLatin1Char('x'));
        copied = hit->lastFour;
    }
    return masked + QStringView(text).mid(copied);
}

QString MaskOutgoingText(const QString& text, const QString& label)
{
    static const QString tracking = QStringLiteral("Tracking Number");
    if (label.contains(tracking))
        return text;
    QString masked;
    qsizetype copied = 0;
    std::optional<CardHit> hit = findCard(text, 0, false);
    while (hit) {
        std::optional<CardHit> next = findCard(text, hit->lastFour, false);
        const qsizetype marker = text.indexOf(tracking, hit->last + 1);
        bool shipment = marker >= 0 && (!next || marker < next->first);
        for (qsizetype i = hit->last + 1; shipment && i < marker; ++i)
            shipment = text.at(i) != QLatin1Char('\n') && text.at(i) != QLatin1Char('\r');
        masked += QStringView(text).mid(copied, hit->first - copied);
        if (shipment) {
            copied = hit->first;
            if (next && next->first <= hit->last)
                next = findCard(text, hit->last + 1, false);
        } else {
            masked += QString(hit->digits.size() - 4, QLatin1Char('x'));
            copied = hit->lastFour;
        }
        hit = next;
    }
    return masked + QStringView(text).mid(copied);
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
