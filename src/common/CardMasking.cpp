#include "CardMasking.h"

#include "CardDigits.h"
#include "CardFinder.h"

#include <algorithm>
#include <optional>

namespace {

const QString kTrackingNumber = QStringLiteral("Tracking Number");

// A text without a card as the masking gives it back: shared, not copied, and never the null
// text, which a driver would store as NULL.
QString unmasked(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Writes the card's stretch masked from 'to' on and answers where it ends: an "x" for each digit
// (of any script, and one for a digit of two units) but the card's last four, which are copied as
// typed. Separators stay only when the whole run is masked. Never longer than the stretch.
char16_t* writeMasked(QStringView text, const CardInText& card, char16_t* to)
{
    const bool keepSeparators = card.wholeRun();
    const char16_t* from = text.utf16();
    const qsizetype end = card.maskLast + 1;
    if (keepSeparators &&
        SkipWhile(from, card.maskFirst, end, [](char16_t c) { return c < kFirstOtherDigit; }) == end) {
        // A run in "0" to "9" alone, however long, goes at the speed of a copy: one unit a character.
        char16_t* run = to;
        to = std::transform(from + card.maskFirst, from + end, to,
                            [](char16_t c) { return char16_t(c - u'0') < 10 ? u'x' : c; });
        std::copy(from + card.lastFour, from + card.last + 1, run + (card.lastFour - card.maskFirst));
        return to;
    }
    for (qsizetype p = card.maskFirst; p <= card.maskLast;) {
        int units = 1;
        if (DecimalDigitAt(text, p, &units) < 0) {
            if (keepSeparators)
                *to++ = from[p];
        } else if (p >= card.lastFour && p <= card.last) {
            to = std::copy(from + p, from + p + units, to);
        } else {
            *to++ = u'x';
        }
        p += units;
    }
    return to;
}

// Writes the masked text: the stretches between cards copied, each card masked, in the order of
// the text. The result is made in one piece as long as the text (no mask is longer than what it
// hides), so a large text costs one copy, and that only once there is something to write.
class MaskWriter
{
public:
    explicit MaskWriter(const QString& text) : m_text(text) {}

    void copyUpTo(qsizetype end)
    {
        if (m_out.isNull()) {
            m_out = QString(m_text.size(), Qt::Uninitialized);
            m_to = reinterpret_cast<char16_t*>(m_out.data());
        }
        const char16_t* from = reinterpret_cast<const char16_t*>(m_text.utf16());
        m_to = std::copy(from + m_copied, from + end, m_to);
        m_copied = end;
    }

    void mask(const CardInText& card)
    {
        copyUpTo(card.maskFirst);
        m_to = writeMasked(m_text, card, m_to);
        m_copied = card.maskLast + 1;
    }

    QString finish()
    {
        copyUpTo(m_text.size());
        m_out.truncate(m_to - reinterpret_cast<char16_t*>(m_out.data()));
        return m_out;
    }

private:
    const QString& m_text;
    QString m_out;
    char16_t* m_to = nullptr;
    qsizetype m_copied = 0;
};

// The position of the next "Tracking Number" at or after a position, searched for once for
// all the cards of a text.
class TrackingMarks
{
public:
    explicit TrackingMarks(const QString& text) : m_text(text) {}
    qsizetype from(qsizetype position)
    {
        if (m_next >= 0 && m_next < position)
            m_next = m_text.indexOf(kTrackingNumber, position);
        return m_next;
    }

private:
    const QString& m_text;
    qsizetype m_next = 0;
};

// Whether the marker (-1 for none) names the number that ends at 'last': it follows it on its
// line, before the next card begins (at 'nextFirst', -1 for none).
bool namesNumber(const QString& text, qsizetype last, qsizetype marker, qsizetype nextFirst)
{
    if (marker < 0 || (nextFirst >= 0 && marker >= nextFirst))
        return false;
    for (qsizetype i = last + 1; i < marker; ++i) {
        if (text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('\r'))
            return false;
    }
    return true;
}

} // namespace

QString MaskCardNumbers(const QString& text)
{
    MaskWriter writer(text);
    bool masked = false;
    FindCardNumbers(
        text, false,
        [&](const CardInText& card) {
            writer.mask(card);
            masked = true;
            return true;
        },
        // A long text is copied behind the search, while it is still in the cache.
        [&writer](qsizetype passed) { writer.copyUpTo(passed); });
    return masked ? writer.finish() : unmasked(text);
}

QString MaskOutgoingText(const QString& text, const QString& label)
{
    if (label.contains(kTrackingNumber))
        return text;
    MaskWriter writer(text);
    bool masked = false;
    FindCardsOtherThanShipments(text, false, [&](const CardInText& card) {
        writer.mask(card);
        masked = true;
        return true;
    });
    return masked ? writer.finish() : unmasked(text);
}

void FindCardsOtherThanShipments(const QString& text, bool wholeRunsOnly,
                                 const std::function<bool(const CardInText&)>& found)
{
    // A card with a label after it is judged once the next card is known.
    TrackingMarks marks(text);
    std::optional<CardInText> pending;
    bool going = true;
    const auto judge = [&](qsizetype nextFirst) {
        if (!namesNumber(text, pending->maskLast, marks.from(pending->maskLast + 1), nextFirst))
            going = found(*pending);
        pending.reset();
        return going;
    };
    FindCardNumbers(text, wholeRunsOnly, [&](const CardInText& card) {
        if (pending && !judge(card.maskFirst))
            return false;
        // With no label after it, no card from here on is a shipment's.
        if (marks.from(card.maskLast + 1) < 0) {
            going = found(card);
            return going;
        }
        pending = card;
        return true;
    });
    if (going && pending)
        judge(-1);
}

bool IsShipmentNumber(const QString& text, qsizetype last)
{
    const qsizetype marker = text.indexOf(kTrackingNumber, last + 1);
    if (marker < 0)
        return false;
    qsizetype nextFirst = -1;
    FindCardNumbers(text, false, [&](const CardInText& card) {
        if (card.maskFirst <= last)
            return true;
        nextFirst = card.maskFirst;
        return false;
    });
    return namesNumber(text, last, marker, nextFirst);
}
