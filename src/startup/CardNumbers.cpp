#include "CardNumbers.h"

#include "modLuhn.h"

#include <common/SqlText.h>
#include <common/TextFormat.h>

#include <QList>

#include <algorithm>
#include <array>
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

// Luhn and the brand table of GetCCType over digit values, without building a text: the
// screen tries up to three candidates at every digit of a long run.
bool isCardNumber(const quint8* digits, qsizetype count)
{
    if (count < 13 || count > 16)
        return false;
    // The brand first: it rules out most candidates of a long run without the Luhn sum.
    const int two = digits[0] * 10 + digits[1];
    const int three = two * 10 + digits[2];
    const bool branded = (count == 16 && two >= 51 && two <= 55)                                  // MasterCard
                         || digits[0] == 4                                                        // Visa
                         || (count == 15 && (two == 34 || two == 37))                             // American Express
                         || (count == 14 && (two == 36 || two == 38 || (three >= 300 && three <= 305))) // Diners Club
                         || (count == 16 && digits[0] == 6 && digits[1] == 0 && digits[2] == 1 && digits[3] == 1); // Discover
    if (!branded)
        return false;
    int sum = 0;
    for (qsizetype i = 0; i < count; ++i) {
        int digit = digits[i];
        // Counted from the right, every second digit is doubled; the check digit never is.
        if ((count - 1 - i) % 2 == 1) {
            digit *= 2;
            if (digit > 9)
                digit -= 9;
        }
        sum += digit;
    }
    return sum % 10 == 0; // a branded number is never all zeros
}

// A card number found in a text: its digits and where they stand.
struct CardHit
{
    QString digits;
    qsizetype first = 0;    // position of the first digit
    qsizetype last = 0;     // position of the last digit
    qsizetype lastFour = 0; // position of the first of the last four digits
};

// The digits of the current run that a card may still use: at most the last 32, with their
// positions in the text. A run of any length costs this much and no more.
class RunWindow
{
public:
    qsizetype count() const { return m_base + m_size; }
    bool empty() const { return m_size == 0; }
    // The digit values from run index 'start' on.
    const quint8* digitsFrom(qsizetype start) const { return m_digits.data() + (start - m_base); }
    qsizetype position(qsizetype index) const { return m_positions[size_t(index - m_base)]; }

    // Adds a digit; digits before 'keepFrom' (a run index) may be let go to make room.
    void push(quint8 digit, qsizetype position, qsizetype keepFrom)
    {
        if (m_size == kKeep) {
            const qsizetype drop = std::clamp<qsizetype>(keepFrom - m_base, 1, m_size);
            std::copy(m_digits.begin() + drop, m_digits.begin() + m_size, m_digits.begin());
            std::copy(m_positions.begin() + drop, m_positions.begin() + m_size, m_positions.begin());
            m_base += drop;
            m_size -= drop;
        }
        m_digits[size_t(m_size)] = digit;
        m_positions[size_t(m_size)] = position;
        ++m_size;
    }
    void clear()
    {
        m_base = 0;
        m_size = 0;
    }
    // Lets go of every digit kept; the run goes on.
    void forget()
    {
        m_base += m_size;
        m_size = 0;
    }
    // Counts 'digits' more digits of the run without keeping them.
    void pass(qsizetype digits) { m_base += digits; }

private:
    static constexpr qsizetype kKeep = 32;
    std::array<quint8, kKeep> m_digits{};
    std::array<qsizetype, kKeep> m_positions{};
    qsizetype m_base = 0; // the run index of the first digit kept
    qsizetype m_size = 0;
};

// The first card number at or after 'from', in one pass over the text. Runs of digits are
// ended by letters, not by other characters; only runs of 14 digits or more count. A run of
// up to 16 digits (any length with 'anyLength') is a card as a whole; in a longer one every
// start is tried with 14, 15 and 16 digits, in that order. A start is tried as soon as the
// run is known to be long and its digits are there, so the pass stops at the first card.
std::optional<CardHit> findCard(const QString& text, qsizetype from, bool anyLength)
{
    RunWindow run;
    qsizetype nextStart = 0; // the first start of a long run not tried yet
    qsizetype lastLead = -1; // run index of the last digit a brand begins with (3 to 6), -1 for none
    auto hitAt = [&](qsizetype start, qsizetype count) {
        CardHit hit;
        const quint8* digits = run.digitsFrom(start);
        for (qsizetype i = 0; i < count; ++i)
            hit.digits += QChar(u'0' + digits[i]);
        hit.first = run.position(start);
        hit.last = run.position(start + count - 1);
        hit.lastFour = run.position(start + count - 4);
        return hit;
    };
    // Tries the starts of a long run whose three candidates are all there, or at the run's
    // end every start left.
    auto tryStarts = [&](bool runEnded) -> std::optional<CardHit> {
        const qsizetype end = run.count();
        for (; nextStart + 14 <= end; ++nextStart) {
            if (!runEnded && nextStart + 16 > end)
                break; // a longer candidate of this start is still to come
            // Every brand begins with 3, 4, 5 or 6: most starts of a long run end here.
            const quint8 lead = *run.digitsFrom(nextStart);
            if (lead < 3 || lead > 6)
                continue;
            for (qsizetype length = 14; length <= 16 && nextStart + length <= end; ++length) {
                if (isCardNumber(run.digitsFrom(nextStart), length))
                    return hitAt(nextStart, length);
            }
        }
        return std::nullopt;
    };
    auto endRun = [&]() -> std::optional<CardHit> {
        const qsizetype count = run.count();
        std::optional<CardHit> hit;
        if (count >= 14 && (count <= 16 || anyLength)) {
            // Only 13 to 16 digits make a card, so a longer run as a whole never is one.
            if (count <= 16 && isCardNumber(run.digitsFrom(0), count))
                hit = hitAt(0, count);
        } else if (count > 16 && !run.empty()) {
            hit = tryStarts(true);
        }
        run.clear();
        nextStart = 0;
        lastLead = -1;
        return hit;
    };
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = from; i < size; ++i) {
        const QChar c = chars[i];
        if (isDigit(c)) {
            const quint8 digit = quint8(c.unicode() - '0');
            if (digit >= 3 && digit <= 6)
                lastLead = run.count();
            // The starts still to try and the last 16 digits are all a card can use.
            run.push(digit, i, std::max(nextStart, run.count() - 16));
            if (run.count() <= 16)
                continue;
            if (!anyLength) {
                if (auto hit = tryStarts(false))
                    return hit;
            }
            // Once no brand's first digit stands among the last 16 and every start before them
            // is tried, no digit kept can begin a card: the run is passed over, without keeping
            // its digits, up to its next such first digit or its end. A long run where any
            // length counts is never a card at all.
            if (!anyLength && run.count() - lastLead <= 16)
                continue;
            run.forget();
            nextStart = run.count();
            qsizetype passed = 0;
            qsizetype j = i + 1;
            for (; j < size; ++j) {
                const char16_t u = chars[j].unicode();
                if (u >= u'0' && u <= u'9') {
                    if (!anyLength && u >= u'3' && u <= u'6')
                        break;
                    ++passed;
                } else if ((u | 0x20) >= u'a' && (u | 0x20) <= u'z') {
                    break;
                }
            }
            run.pass(passed);
            nextStart = run.count();
            i = j - 1;
        } else if (isLetter(c)) {
            if (auto hit = endRun())
                return hit;
        }
    }
    return endRun();
}

// A text without a card as the masking helpers give it back: shared, not copied, and never the
// null text, which a driver would store as NULL.
QString unmasked(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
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
    auto hit = findCard(text, 0, false);
    if (!hit)
        return unmasked(text);
    QString masked;
    qsizetype copied = 0;
    // The kept last four digits may begin the next number, as they would in the masked text.
    for (; hit; hit = findCard(text, hit->lastFour, false)) {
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
    std::optional<CardHit> hit = findCard(text, 0, false);
    if (!hit)
        return unmasked(text);
    QString masked;
    qsizetype copied = 0;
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
