#include "CardDigits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Blocks of letters other than "A" to "Z" that prose of the common scripts is written in: Latin
// with accents, Greek, Cyrillic, Hebrew, Arabic, Devanagari, Thai, kana, Chinese and Korean. Every
// unit of each block is a letter of a word (the Arabic tatweel and the Thai repetition mark, which
// stretch and repeat, stay outside); a letter outside them is read as parting by ReadCardCharacter.
constexpr std::pair<char16_t, char16_t> kLetterBlocks[] = {
    {u'\u00C0', u'\u00D6'}, {u'\u00D8', u'\u00F6'}, {u'\u00F8', u'\u024F'}, {u'\u0391', u'\u03A1'},
    {u'\u03A3', u'\u03F5'}, {u'\u0400', u'\u0481'}, {u'\u048A', u'\u052F'}, {u'\u05D0', u'\u05EA'},
    {u'\u0620', u'\u063F'}, {u'\u0641', u'\u064A'}, {u'\u0671', u'\u06D3'}, {u'\u0904', u'\u0939'},
    {u'\u0E01', u'\u0E30'}, {u'\u0E40', u'\u0E45'}, {u'\u3041', u'\u3096'}, {u'\u30A1', u'\u30FA'},
    {u'\u4E00', u'\u9FA5'}, {u'\uAC00', u'\uD7A3'},
};

// The characters that stand for a digit: from 'first' to 'last', the digits 'value', value + 1, ...
// (counted modulo 10, so two sets of ten in a row are one range). Every decimal digit of Unicode
// 16.0 and the look-alikes of "0" to "9": superscript, subscript, circled, parenthesized and with a
// full stop or a comma. Sorted by code point.
struct DigitRange
{
    char32_t first;
    char32_t last;
    int value;
};

constexpr DigitRange kDigitRanges[] = {
    {0x00B2, 0x00B3, 2},   {0x00B9, 0x00B9, 1},   {0x0660, 0x0669, 0},   {0x06F0, 0x06F9, 0},   {0x07C0, 0x07C9, 0},
    {0x0966, 0x096F, 0},   {0x09E6, 0x09EF, 0},   {0x0A66, 0x0A6F, 0},   {0x0AE6, 0x0AEF, 0},   {0x0B66, 0x0B6F, 0},
    {0x0BE6, 0x0BEF, 0},   {0x0C66, 0x0C6F, 0},   {0x0CE6, 0x0CEF, 0},   {0x0D66, 0x0D6F, 0},   {0x0DE6, 0x0DEF, 0},
    {0x0E50, 0x0E59, 0},   {0x0ED0, 0x0ED9, 0},   {0x0F20, 0x0F29, 0},   {0x1040, 0x1049, 0},   {0x1090, 0x1099, 0},
    {0x17E0, 0x17E9, 0},   {0x1810, 0x1819, 0},   {0x1946, 0x194F, 0},   {0x19D0, 0x19D9, 0},   {0x1A80, 0x1A89, 0},
    {0x1A90, 0x1A99, 0},   {0x1B50, 0x1B59, 0},   {0x1BB0, 0x1BB9, 0},   {0x1C40, 0x1C49, 0},   {0x1C50, 0x1C59, 0},
    {0x2070, 0x2070, 0},   {0x2074, 0x2079, 4},   {0x2080, 0x2089, 0},   {0x2460, 0x2468, 1},   {0x2474, 0x247C, 1},
    {0x2488, 0x2490, 1},   {0x24EA, 0x24EA, 0},   {0x24F5, 0x24FD, 1},   {0x24FF, 0x24FF, 0},   {0x2776, 0x277E, 1},
    {0x2780, 0x2788, 1},   {0x278A, 0x2792, 1},   {0xA620, 0xA629, 0},   {0xA8D0, 0xA8D9, 0},   {0xA900, 0xA909, 0},
    {0xA9D0, 0xA9D9, 0},   {0xA9F0, 0xA9F9, 0},   {0xAA50, 0xAA59, 0},   {0xABF0, 0xABF9, 0},   {0xFF10, 0xFF19, 0},
    {0x104A0, 0x104A9, 0}, {0x10D30, 0x10D39, 0}, {0x10D40, 0x10D49, 0}, {0x11066, 0x1106F, 0}, {0x110F0, 0x110F9, 0},
    {0x11136, 0x1113F, 0}, {0x111D0, 0x111D9, 0}, {0x112F0, 0x112F9, 0}, {0x11450, 0x11459, 0}, {0x114D0, 0x114D9, 0},
    {0x11650, 0x11659, 0}, {0x116C0, 0x116C9, 0}, {0x116D0, 0x116E3, 0}, {0x11730, 0x11739, 0}, {0x118E0, 0x118E9, 0},
    {0x11950, 0x11959, 0}, {0x11BF0, 0x11BF9, 0}, {0x11C50, 0x11C59, 0}, {0x11D50, 0x11D59, 0}, {0x11DA0, 0x11DA9, 0},
    {0x11F50, 0x11F59, 0}, {0x16130, 0x16139, 0}, {0x16A60, 0x16A69, 0}, {0x16AC0, 0x16AC9, 0}, {0x16B50, 0x16B59, 0},
    {0x16D70, 0x16D79, 0}, {0x1CCF0, 0x1CCF9, 0}, {0x1D7CE, 0x1D7FF, 0}, {0x1E140, 0x1E149, 0}, {0x1E2F0, 0x1E2F9, 0},
    {0x1E4F0, 0x1E4F9, 0}, {0x1E5F1, 0x1E5FA, 0}, {0x1E950, 0x1E959, 0}, {0x1F100, 0x1F100, 0}, {0x1F101, 0x1F10A, 0},
    {0x1F10B, 0x1F10B, 0}, {0x1F10C, 0x1F10C, 0}, {0x1FBF0, 0x1FBF9, 0},
};

// The value of the character as a digit, or -1: by the ranges, for a character beyond the Basic
// Multilingual Plane.
int digitValue(char32_t code)
{
    const auto* end = std::end(kDigitRanges);
    const auto* range = std::upper_bound(std::begin(kDigitRanges), end, code,
                                         [](char32_t c, const DigitRange& r) { return c < r.first; });
    if (range == std::begin(kDigitRanges))
        return -1;
    --range;
    return code <= range->last ? int((char32_t(range->value) + code - range->first) % 10) : -1;
}

// The value of each unit of the Basic Multilingual Plane as a digit, or -1: one read for the
// Arabic-Indic, Devanagari or full-width digits of a text, which are met at every unit of theirs.
const std::array<qint8, 0x10000>& unitDigits()
{
    static const std::array<qint8, 0x10000> table = [] {
        std::array<qint8, 0x10000> values;
        values.fill(-1);
        for (const DigitRange& range : kDigitRanges) {
            for (char32_t code = range.first; code <= range.last && code < 0x10000; ++code)
                values[code] = qint8((char32_t(range.value) + code - range.first) % 10);
        }
        return values;
    }();
    return table;
}

constexpr qsizetype kBlock = 64;

// Bit i set when units i to i + length - 1 are all set in 'bits'.
quint64 stretchesOf(quint64 bits, qsizetype length)
{
    for (qsizetype have = 1; have < length;) {
        const qsizetype step = std::min(have, length - have);
        bits &= bits >> step;
        have += step;
    }
    return bits;
}

#if defined(__SSE2__)

// 0xFFFF in each lane whose unit lies in low..high.
__m128i inRange(__m128i units, char16_t low, char16_t high)
{
    const __m128i offset = _mm_sub_epi16(units, _mm_set1_epi16(short(low)));
    return _mm_cmpeq_epi16(_mm_subs_epu16(offset, _mm_set1_epi16(short(high - low))), _mm_setzero_si128());
}

// What the passing-over functions keep, told of eight units at once: all bits of a lane set for
// a unit kept.
struct BelowLanes
{
    char16_t bound;
    __m128i operator()(__m128i units) const
    {
        // Below the bound, taking bound - 1 away saturates at zero.
        const __m128i over = _mm_subs_epu16(units, _mm_set1_epi16(short(bound - 1)));
        return _mm_cmpeq_epi16(over, _mm_setzero_si128());
    }
};

struct DigitLanes
{
    __m128i operator()(__m128i units) const { return inRange(units, u'0', u'9'); }
};

struct NonDigitLanes
{
    __m128i operator()(__m128i units) const { return _mm_cmpeq_epi16(inRange(units, u'0', u'9'), _mm_setzero_si128()); }
};

// Bit i set when unit i of the 64 is a letter of a common script.
quint64 letterBits(const char16_t* chars)
{
    __m128i units[8];
    __m128i letters[8];
    __m128i any = _mm_setzero_si128();
    for (int k = 0; k < 8; ++k) {
        units[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + 8 * k));
        any = _mm_or_si128(any, units[k]);
        letters[k] = inRange(_mm_or_si128(units[k], _mm_set1_epi16(0x20)), u'a', u'z');
    }
    const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(any, _mm_set1_epi16(short(0xFF80))), _mm_setzero_si128());
    if (_mm_movemask_epi8(ascii) != 0xFFFF) {
        for (int k = 0; k < 8; ++k) {
            for (const auto& [low, high] : kLetterBlocks)
                letters[k] = _mm_or_si128(letters[k], inRange(units[k], low, high));
        }
    }
    quint64 bits = 0;
    for (int k = 0; k < 8; k += 2) {
        const auto pair = quint32(_mm_movemask_epi8(_mm_packs_epi16(letters[k], letters[k + 1])));
        bits |= quint64(pair) << (8 * k);
    }
    return bits;
}

#else

// Without eight-unit compares the passing-over functions go one unit at a time.
struct BelowLanes
{
    char16_t bound;
};
struct DigitLanes
{
};
struct NonDigitLanes
{
};

quint64 letterBits(const char16_t* chars)
{
    quint64 bits = 0;
    for (int k = 0; k < kBlock; ++k)
        bits |= quint64(IsLetterOfCommonScript(chars[k])) << k;
    return bits;
}

#endif

// The first letter of a common script at or after 'from', or 'size'.
qsizetype nextLetter(const char16_t* chars, qsizetype from, qsizetype size)
{
    for (; size - from >= kBlock; from += kBlock) {
        if (const quint64 letters = letterBits(chars + from))
            return from + std::countr_zero(letters);
    }
    while (from < size && !IsLetterOfCommonScript(chars[from]))
        ++from;
    return from;
}

// Passes over the units that 'unit' keeps; 'lanes' tells the same of eight units at once (all
// bits of a lane set for a unit kept).
template <typename Lanes, typename Unit>
qsizetype skip(const char16_t* chars, qsizetype i, qsizetype size, [[maybe_unused]] Lanes lanes, Unit unit)
{
#if defined(__SSE2__)
    for (; size - i >= 8; i += 8) {
        const auto kept =
            unsigned(_mm_movemask_epi8(lanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i)))));
        if (kept != 0xFFFF)
            return i + std::countr_one(kept) / 2;
    }
#endif
    while (i < size && unit(chars[i]))
        ++i;
    return i;
}

// Joiners that Unicode files among other punctuation and symbols: dots, slashes, colons, plus and
// minus signs, tildes and the Arabic separators of a number's digits.
constexpr char32_t kOtherJoiners[] = {
    0x00B7, 0x02D0, 0x02DC, 0x066B, 0x066C, 0x2022, 0x2024, 0x2027, 0x2044, 0x2212, 0x2215, 0x2216, 0x2219,
    0x2236, 0x223C, 0x22C5, 0x2795, 0x2796, 0x29F8, 0x29F9, 0x2E31, 0x3002, 0x30FB, 0xA789, 0xFE52, 0xFE55,
    0xFE62, 0xFE68, 0xFF0B, 0xFF0E, 0xFF0F, 0xFF1A, 0xFF3C, 0xFF5E, 0xFF61, 0xFF65,
};
static_assert(std::is_sorted(std::begin(kOtherJoiners), std::end(kOtherJoiners)));

constexpr CardReading asciiReadingOf(char32_t code)
{
    if (char32_t(code - U'0') < 10)
        return CardReading::Digit;
    switch (code) {
    case U' ': case U'\t': case U'-': case U'.': case U'/': case U'\\': case U'_': case U':': case U'+': case U'~':
        return CardReading::Joiner;
    case U'\n': case U'\r': case U'\v': case U'\f':
        return CardReading::LineEnd;
    default:
        return CardReading::Parting;
    }
}

CardReading readingOf(char32_t code)
{
    if (code < 0x80)
        return asciiReadingOf(code);
    if (digitValue(code) >= 0)
        return CardReading::Digit;
    if (code == 0x0085 || code == 0x2028 || code == 0x2029)
        return CardReading::LineEnd;
    switch (QChar::category(code)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
        return CardReading::Ignored;
    case QChar::Separator_Space:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Connector:
    case QChar::Letter_Modifier:
        return CardReading::Joiner;
    default:
        break;
    }
    // The Hangul fillers stand for nothing.
    if (code == 0x115F || code == 0x1160 || code == 0x3164 || code == 0xFFA0)
        return CardReading::Joiner;
    return std::binary_search(std::begin(kOtherJoiners), std::end(kOtherJoiners), code) ? CardReading::Joiner
                                                                                         : CardReading::Parting;
}

// The reading of every unit of the Basic Multilingual Plane (a surrogate reads as parting here).
const std::array<CardReading, 0x10000>& unitReadings()
{
    static const std::array<CardReading, 0x10000> table = [] {
        std::array<CardReading, 0x10000> readings;
        for (char32_t code = 0; code < 0x10000; ++code)
            readings[code] = QChar::isSurrogate(code) ? CardReading::Parting : readingOf(code);
        return readings;
    }();
    return table;
}

} // namespace

CardReading CardReadingOf(char32_t code)
{
    return code < 0x10000 ? unitReadings()[code] : readingOf(code);
}

const std::array<CardReading, 128> kAsciiCardReadings = [] {
    std::array<CardReading, 128> readings{};
    for (char32_t code = 0; code < 128; ++code)
        readings[code] = asciiReadingOf(code);
    return readings;
}();

CardCharacter ReadOtherCardCharacter(const char16_t* chars, qsizetype at, qsizetype size)
{
    const char16_t c = chars[at];
    if (char16_t(c - u'0') < 10)
        return {CardReading::Digit, 1, qint8(c - u'0')};
    if (QChar::isHighSurrogate(c) && at + 1 < size && QChar::isLowSurrogate(chars[at + 1])) {
        const char32_t code = QChar::surrogateToUcs4(c, chars[at + 1]);
        const CardReading reading = readingOf(code);
        return {reading, 2, qint8(reading == CardReading::Digit ? digitValue(code) : -1)};
    }
    const CardReading reading = unitReadings()[c];
    if (reading == CardReading::Digit)
        return {reading, 1, unitDigits()[c]};
    if (c == u'\r' && at + 1 < size && chars[at + 1] == u'\n')
        return {CardReading::LineEnd, 2, -1};
    return {reading, 1, -1};
}

int OtherDigitAt(QStringView text, qsizetype at, int* units)
{
    const char16_t c = text.utf16()[at];
    if (QChar::isHighSurrogate(c)) {
        if (at + 1 >= text.size() || !QChar::isLowSurrogate(text.utf16()[at + 1]))
            return -1;
        const int digit = digitValue(QChar::surrogateToUcs4(c, text.utf16()[at + 1]));
        if (digit >= 0 && units)
            *units = 2;
        return digit;
    }
    return unitDigits()[c];
}

bool IsLetterOfCommonScript(char16_t unit)
{
    if (unit < 0x80)
        return char16_t((unit | 0x20) - u'a') < 26;
    for (const auto& [low, high] : kLetterBlocks) {
        if (unit >= low && unit <= high)
            return true;
    }
    return false;
}

qsizetype FindUnitAtOrAbove(const char16_t* chars, qsizetype i, qsizetype size, char16_t bound)
{
    return skip(chars, i, size, BelowLanes{bound}, [bound](char16_t unit) { return unit < bound; });
}

qsizetype SkipDigits(const char16_t* chars, qsizetype i, qsizetype size)
{
    return skip(chars, i, size, DigitLanes{}, [](char16_t unit) { return char16_t(unit - u'0') < 10; });
}

qsizetype SkipNonDigits(const char16_t* chars, qsizetype i, qsizetype size)
{
    return skip(chars, i, size, NonDigitLanes{}, [](char16_t unit) { return char16_t(unit - u'0') >= 10; });
}

qsizetype FindStretchWithoutLetters(const char16_t* chars, qsizetype from, qsizetype size, qsizetype length,
                                    qsizetype* end)
{
    qsizetype freeFrom = from; // the first unit after the last letter met
    qsizetype p = from;
    for (; size - p >= kBlock; p += kBlock) {
        const quint64 letters = letterBits(chars + p);
        if (letters == 0)
            continue;
        const int first = std::countr_zero(letters);
        if (p + first - freeFrom >= length) {
            *end = p + first;
            return freeFrom;
        }
        // A stretch wholly inside the block begins just after a letter, which ends it on the left.
        if (const quint64 inside = stretchesOf(~letters, length)) {
            const int start = std::countr_zero(inside);
            const quint64 after = letters >> start;
            *end = after ? p + start + std::countr_zero(after) : nextLetter(chars, p + kBlock, size);
            return p + start;
        }
        freeFrom = p + kBlock - std::countl_zero(letters);
    }
    for (; p < size; ++p) {
        if (!IsLetterOfCommonScript(chars[p]))
            continue;
        if (p - freeFrom >= length) {
            *end = p;
            return freeFrom;
        }
        freeFrom = p + 1;
    }
    *end = size;
    return size - freeFrom >= length ? freeFrom : size;
}

bool HasOtherDigits(QStringView text)
{
    const char16_t* chars = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0;; ++i) {
        i = FindUnitAtOrAbove(chars, i, size, kFirstOtherDigit);
        if (i >= size)
            return false;
        if (OtherDigitAt(text, i, nullptr) >= 0)
            return true;
    }
}

QString WithPlainDigits(QStringView text)
{
    QString plain = text.toString();
    const char16_t* chars = text.utf16();
    for (qsizetype i = 0;; ++i) {
        i = FindUnitAtOrAbove(chars, i, text.size(), kFirstOtherDigit);
        if (i >= text.size())
            return plain;
        int units = 1;
        const int digit = OtherDigitAt(text, i, &units);
        if (digit >= 0)
            plain[i] = QChar(u'0' + digit);
        i += units - 1;
    }
}

QString PlainDigits(QStringView text)
{
    QString digits;
    for (qsizetype i = 0; i < text.size(); ++i) {
        int units = 1;
        const int digit = DecimalDigitAt(text, i, &units);
        if (digit >= 0)
            digits += QChar(u'0' + digit);
        i += units - 1;
    }
    return digits;
}
