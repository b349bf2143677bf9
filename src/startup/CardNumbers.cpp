#include "CardNumbers.h"

#include "modLuhn.h"

#include <common/CardDigits.h>
#include <common/CardFinder.h>
#include <common/SqlText.h>
#include <common/TextFormat.h>

#include <QList>
#include <QStringList>

#include <initializer_list>
#include <optional>

namespace {

const QString kDeleted = QStringLiteral("DELETED CC#");

bool isLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The position of the last unit of the character at 'p' (a digit may take two).
qsizetype lastUnit(const QString& text, qsizetype p)
{
    return text.at(p).isHighSurrogate() ? p + 1 : p;
}

// The text without separators, its digits written "0" to "9" whatever their script, with the
// position in the text of every character kept.
struct Compact
{
    QString text;
    QList<qsizetype> positions;
};

Compact lettersAndDigits(const QString& text)
{
    Compact compact;
    for (qsizetype i = 0; i < text.size(); ++i) {
        int units = 1;
        const int digit = DecimalDigitAt(text, i, &units);
        if (digit < 0 && !isLetter(text.at(i)))
            continue;
        compact.text += digit >= 0 ? QChar(u'0' + digit) : text.at(i);
        compact.positions << i;
        i += units - 1;
    }
    return compact;
}

// The stretch of the text that holds the compact characters from 'at' on, 'count' of them,
// masked: each becomes an "x" but the four from 'kept' on, which stay as typed (in their script);
// the separators between them stay only with 'keepSeparators'.
QString maskedSpan(const QString& text, const Compact& compact, qsizetype at, qsizetype count, qsizetype kept,
                   bool keepSeparators)
{
    QString masked;
    qsizetype next = at;
    const qsizetype last = lastUnit(text, compact.positions.at(at + count - 1));
    for (qsizetype p = compact.positions.at(at); p <= last;) {
        if (compact.positions.at(next) != p) {
            if (keepSeparators)
                masked += text.at(p);
            ++p;
            continue;
        }
        const qsizetype end = lastUnit(text, p) + 1;
        const qsizetype index = next - at;
        if (index >= kept && index < kept + 4)
            masked += QStringView(text).mid(p, end - p);
        else
            masked += QLatin1Char('x');
        ++next;
        p = end;
    }
    return masked;
}

} // namespace

std::optional<FoundCard> CheckForCCNumber(QString& text, bool anyLength)
{
    text = TrimBlanks(text);
    std::optional<CardInText> card;
    FindCardsOtherThanShipments(text, anyLength, [&card](const CardInText& found) {
        card = found;
        return false;
    });
    if (!card)
        return std::nullopt;
    FoundCard found{card->digits, QString(), 0, 0, 0};
    if (!card->certain)
        found = FoundCard{card->digits, text, card->maskFirst, card->maskLast, card->lastFour};
    return found;
}

bool CreditCardInString(const FoundCard& card, const QString& text)
{
    const QString number = lettersAndDigits(card.number).text;
    return number.size() > 13 && lettersAndDigits(text).text.contains(number);
}

QString ScreenOutEveryCard(const QString& text, bool deleteIt)
{
    // Masked, every card is what the outgoing masking makes of it.
    if (!deleteIt)
        return MaskOutgoingText(text);
    QString screened;
    qsizetype copied = 0;
    FindCardsOtherThanShipments(text, false, [&](const CardInText& card) {
        screened += QStringView(text).mid(copied, card.maskFirst - copied) + kDeleted;
        copied = card.maskLast + 1;
        return true;
    });
    return copied == 0 ? text : screened + QStringView(text).mid(copied);
}

QString CreditCardISM(FoundCard& card, const QString& text, bool deleteIt)
{
    const QString number = lettersAndDigits(card.number).text;
    if (number.isEmpty())
        return text;
    // A masking replacement leaves the masked form in the card's number, and the cluster goes with it.
    const bool wholeRun = !card.runText.isEmpty();
    QString sought = number;
    qsizetype keptFrom = number.size() - 4; // among the characters sought, the first of the number's last four
    if (wholeRun) {
        const QString& run = card.runText;
        sought.clear();
        for (qsizetype p = card.runFirst; p <= card.runLast; ++p) {
            if (p == card.runLastFour)
                keptFrom = sought.size();
            int units = 1;
            const int digit = DecimalDigitAt(run, p, &units);
            if (digit >= 0)
                sought += QChar(u'0' + digit);
            p += units - 1;
        }
    }
    const Compact compact = lettersAndDigits(text);
    for (qsizetype at = compact.text.indexOf(sought); at >= 0; at = compact.text.indexOf(sought, at + 1)) {
        const qsizetype first = compact.positions.at(at);
        const qsizetype last = lastUnit(text, compact.positions.at(at + sought.size() - 1));
        // The number a "Tracking Number" label names is a shipment's; another place may hold the card.
        if (IsShipmentNumber(text, last))
            continue;
        QString replacement = kDeleted;
        if (!deleteIt) {
            replacement = maskedSpan(text, compact, at, sought.size(), keptFrom, wholeRun);
            MaskCardDigits(card.number);
            card.runText.clear();
        }
        return text.left(first) + replacement + text.mid(last + 1);
    }
    return text;
}

bool EditCreditCardNumber(QString& cardText, bool /*required*/)
{
    cardText = TrimBlanks(cardText);
    const QString digits = StripToDigits(cardText);
    // The digits as typed, so the grouped number keeps the script it was typed in.
    QStringList typed;
    for (qsizetype i = 0; i < cardText.size(); ++i) {
        int units = 1;
        if (DecimalDigitAt(cardText, i, &units) >= 0)
            typed << cardText.mid(i, units);
        i += units - 1;
    }
    const auto grouped = [&typed](std::initializer_list<qsizetype> sizes) {
        QString text;
        qsizetype at = 0;
        for (const qsizetype size : sizes) {
            text += (at == 0 ? QString() : QStringLiteral("-")) + typed.mid(at, size).join(QString());
            at += size;
        }
        return text;
    };
    if (digits.size() == 15 && digits.startsWith(QLatin1Char('3')))
        cardText = grouped({4, 6, 5});
    else if (digits.size() == 16 && !digits.startsWith(QLatin1Char('3')))
        cardText = grouped({4, 4, 4, 4});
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
