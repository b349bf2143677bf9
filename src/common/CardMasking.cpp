#include "CardMasking.h"

#include "CardDigits.h"
#include "CardFinder.h"

#include <algorithm>

namespace {

const QString kTrackingNumber = QStringLiteral("Tracking Number");

// A text without a card as the masking gives it back: shared, not copied, and never the null
// text, which a driver would store as NULL.
QString unmasked(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Goes over the card's stretch as it is masked: 'keep' is given each character that stays as typed
// (its position and units: the card's last four digits, and the separators when the card's bounds
// are not certain), 'hide' is called for each other digit (of any script), which becomes an "x".
template <typename Keep, typename Hide> void maskStretch(QStringView text, const CardInText& card, Keep keep, Hide hide)
{
    for (qsizetype p = card.maskFirst; p <= card.maskLast;) {
        int units = 1;
        if (DecimalDigitAt(text, p, &units) < 0) {
            units = text.at(p).isHighSurrogate() && p + 1 < text.size() && text.at(p + 1).isLowSurrogate() ? 2 : 1;
            if (!card.certain)
                keep(p, units);
        } else if (p >= card.lastFour && p <= card.last) {
            keep(p, units);
        } else {
            hide();
        }
        p += units;
    }
}

// Writes the card's stretch masked from 'to' on and answers where it ends: an "x" for each digit
// (of any script, and one for a digit of two units) but the card's last four, which are copied as
// typed. Separators stay only when the card's bounds are not certain. Never longer than the stretch.
char16_t* writeMasked(QStringView text, const CardInText& card, char16_t* to)
{
    const bool keepSeparators = !card.certain;
    const char16_t* from = text.utf16();
    const qsizetype end = card.maskLast + 1;
    if (keepSeparators && FindUnitAtOrAbove(from, card.maskFirst, end, kFirstOtherDigit) == end) {
        // A run in "0" to "9" alone, however long, goes at the speed of a copy: one unit a character.
        char16_t* run = to;
        to = std::transform(from + card.maskFirst, from + end, to,
                            [](char16_t c) { return char16_t(c - u'0') < 10 ? u'x' : c; });
        std::copy(from + card.lastFour, from + card.last + 1, run + (card.lastFour - card.maskFirst));
        return to;
    }
    maskStretch(
        text, card, [&](qsizetype p, int units) { to = std::copy(from + p, from + p + units, to); },
        [&] { *to++ = u'x'; });
    return to;
}

// Writes the masked text: the stretches between cards copied, each card masked, in the order of
// the text. The result is made in one piece as long as the text (no mask is longer than what it
// hides) once the first card is met; a text without a card is never copied.
class MaskWriter
{
public:
    explicit MaskWriter(const QString& text) : m_text(text) {}

    void mask(const CardInText& card)
    {
        if (m_out.isNull()) {
            m_out = QString(m_text.size(), Qt::Uninitialized);
            m_to = reinterpret_cast<char16_t*>(m_out.data());
        }
        copyUpTo(card.maskFirst);
        m_to = writeMasked(m_text, card, m_to);
        m_copied = card.maskLast + 1;
    }

    // Copies the text up to where the search stands, while it is still in the cache.
    void passed(qsizetype position)
    {
        if (!m_out.isNull())
            copyUpTo(position);
    }

    QString finish()
    {
        if (m_out.isNull())
            return unmasked(m_text);
        copyUpTo(m_text.size());
        m_out.truncate(m_to - reinterpret_cast<char16_t*>(m_out.data()));
        return m_out;
    }

private:
    void copyUpTo(qsizetype end)
    {
        const char16_t* from = reinterpret_cast<const char16_t*>(m_text.utf16());
        m_to = std::copy(from + m_copied, from + end, m_to);
        m_copied = end;
    }

    const QString& m_text;
    QString m_out;
    char16_t* m_to = nullptr;
    qsizetype m_copied = 0;
};

// Whether the character may stand between a number and the label that names it: blanks and
// punctuation on the same line, never a letter, a digit, a symbol or a line break.
bool isLabelGap(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space || c.isPunct();
}

// Whether nothing but such characters stands in the text from 'from' up to 'to'.
bool onlyGaps(QStringView text, qsizetype from, qsizetype to)
{
    return std::all_of(text.begin() + from, text.begin() + to, isLabelGap);
}

// Whether "Tracking Number" (this case) follows the number ending at 'last' directly.
bool labelFollows(QStringView text, qsizetype last)
{
    qsizetype p = last + 1;
    while (p < text.size() && isLabelGap(text.at(p)))
        ++p;
    return text.sliced(p).startsWith(kTrackingNumber);
}

// Whether the card is the one number a "Tracking Number" label names, a shipment's: one whose
// bounds are certain and that the label follows directly, or, under a field labelled so, the
// whole value. Digits beside it or around it are a card of their own, a card whose bounds are not
// certain is never a shipment's number, nor one that a card's word names.
bool namedByLabel(QStringView text, const CardInText& card, bool valueLabelled)
{
    if (!card.certain || card.named)
        return false;
    if (valueLabelled && onlyGaps(text, 0, card.first) && onlyGaps(text, card.last + 1, text.size()))
        return true;
    return labelFollows(text, card.last);
}

QString maskOutgoing(const QString& text, bool valueLabelled)
{
    MaskWriter writer(text);
    FindCardNumbers(
        text, false,
        [&](const CardInText& card) {
            if (!namedByLabel(text, card, valueLabelled))
                writer.mask(card);
            return true;
        },
        [&writer](qsizetype passed) { writer.passed(passed); });
    return writer.finish();
}

} // namespace

QString MaskCardNumbers(const QString& text)
{
    MaskWriter writer(text);
    FindCardNumbers(
        text, false,
        [&writer](const CardInText& card) {
            writer.mask(card);
            return true;
        },
        [&writer](qsizetype passed) { writer.passed(passed); });
    return writer.finish();
}

QString MaskOutgoingText(const QString& text, const QString& label)
{
    return maskOutgoing(text, label.contains(kTrackingNumber));
}

void FindCardsOtherThanShipments(const QString& text, bool wholeRunsOnly,
                                 const std::function<bool(const CardInText&)>& found)
{
    FindCardNumbers(text, wholeRunsOnly,
                    [&](const CardInText& card) { return namedByLabel(text, card, false) || found(card); });
}

bool IsShipmentNumber(const QString& text, qsizetype last)
{
    if (last < 0 || last >= text.size() || !labelFollows(text, last))
        return false;
    // As either search finds the number: the screen may have looked at whole runs only.
    bool shipment = false;
    for (const bool wholeRunsOnly : {false, true}) {
        FindCardNumbers(text, wholeRunsOnly, [&](const CardInText& card) {
            if (card.maskLast < last)
                return true;
            shipment = shipment || (card.last == last && namedByLabel(text, card, false));
            return false;
        });
    }
    return shipment;
}
