#pragma once

#include "TestCards.h"

#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <vector>

// The kinds of card numbers a desk may type, kept here, apart from the code they test: the issuer
// ranges the networks publish, the characters people and input methods put between the groups,
// and every set of characters a digit may be written in. The tables are written out from the
// published lists, never taken from the program, so a range or a digit the program does not know
// shows as a card it misses.

// A network's published range: numbers whose first digits read 'low' to 'high' (both of one
// width), of the lengths listed.
struct CardSchemeRange
{
    const char* scheme;
    const char* low;
    const char* high;
    QList<int> lengths;
};

// Lengths of 12 and 13 digits are left out: a card that short is taken only beside a card word.
inline const QList<CardSchemeRange>& CardSchemeRanges()
{
    static const QList<CardSchemeRange> ranges = {
        {"Visa", "4", "4", {16, 19}},
        {"Visa Electron", "4026", "4026", {16}},
        {"Visa Electron", "417500", "417500", {16}},
        {"Visa Electron", "4508", "4508", {16}},
        {"Visa Electron", "4844", "4844", {16}},
        {"Visa Electron", "4913", "4913", {16}},
        {"Visa Electron", "4917", "4917", {16}},
        {"Visa/Dankort", "4571", "4571", {16}},
        {"MasterCard", "51", "55", {16}},
        {"MasterCard", "2221", "2720", {16}},
        {"American Express", "34", "34", {15}},
        {"American Express", "37", "37", {15}},
        {"Diners Club", "300", "305", {14, 15, 16, 17, 18, 19}},
        {"Diners Club", "3095", "3095", {14, 15, 16, 17, 18, 19}},
        {"Diners Club", "36", "36", {14, 15, 16, 17, 18, 19}},
        {"Diners Club", "38", "39", {14, 15, 16, 17, 18, 19}},
        {"Discover", "6011", "6011", {16, 17, 18, 19}},
        {"Discover", "622126", "622925", {16, 17, 18, 19}},
        {"Discover", "644", "649", {16, 17, 18, 19}},
        {"Discover", "65", "65", {16, 17, 18, 19}},
        {"JCB", "3528", "3589", {16, 17, 18, 19}},
        {"UnionPay", "62", "62", {16, 17, 18, 19}},
        {"UnionPay", "81", "81", {16, 17, 18, 19}},
        {"China T-Union", "31", "31", {19}},
        {"Maestro", "5018", "5018", {14, 15, 16, 17, 18, 19}},
        {"Maestro", "5020", "5020", {14, 15, 16, 17, 18, 19}},
        {"Maestro", "5038", "5038", {14, 15, 16, 17, 18, 19}},
        {"Maestro", "5893", "5893", {14, 15, 16, 17, 18, 19}},
        {"Maestro", "6304", "6304", {14, 15, 16, 17, 18, 19}},
        {"Maestro", "6759", "6759", {14, 15, 16, 17, 18, 19}},
        {"Maestro", "6761", "6763", {14, 15, 16, 17, 18, 19}},
        {"Maestro", "676770", "676770", {14, 15, 16, 17, 18, 19}},
        {"Maestro", "676774", "676774", {14, 15, 16, 17, 18, 19}},
        {"Dankort", "5019", "5019", {16}},
        {"Mir", "2200", "2204", {16, 17, 18, 19}},
        {"BORICA", "2205", "2205", {16}},
        {"NPS Pridnestrovie", "6054740", "6054744", {16}},
        {"Troy", "9792", "9792", {16}},
        {"Troy", "65", "65", {16}},
        {"RuPay", "60", "60", {16}},
        {"RuPay", "65", "65", {16}},
        {"RuPay", "81", "82", {16}},
        {"RuPay", "508", "508", {16}},
        {"RuPay", "353", "353", {16}},
        {"RuPay", "356", "356", {16}},
        {"InterPayment", "636", "636", {16, 17, 18, 19}},
        {"InstaPayment", "637", "639", {16}},
        {"UkrCard", "60400100", "60420099", {16, 17, 18, 19}},
        {"Verve", "506099", "506198", {16, 18, 19}},
        {"Verve", "507865", "507964", {16, 18, 19}},
        {"Verve", "650002", "650027", {16, 18, 19}},
        {"LankaPay", "357111", "357111", {16}},
        {"UzCard", "8600", "8600", {16}},
        {"UzCard", "5614", "5614", {16}},
        {"Humo", "9860", "9860", {16}},
        {"GPN", "1946", "1946", {16, 18, 19}},
        {"GPN", "50", "50", {16, 18, 19}},
        {"GPN", "56", "56", {16, 18, 19}},
        {"GPN", "58", "58", {16, 18, 19}},
        {"GPN", "60", "63", {16, 18, 19}},
        {"Napas", "9704", "9704", {16, 19}},
        {"UATP", "1", "1", {15}},
        {"mada", "968201", "968211", {16}},
        {"Belkart", "9112", "9112", {16}},
        {"DinaCard", "9891", "9891", {16}},
        {"DinaCard", "655670", "655697", {16}},
        {"DinaCard", "657371", "657398", {16}},
        {"Prostir", "9804", "9804", {16}},
        {"ArCa", "9051", "9051", {16}},
        {"Elcart", "9417", "9417", {16}},
        {"Korti Milli (Shetab)", "9762", "9762", {16}},
        {"Bancontact", "6703", "6703", {16, 17, 18, 19}},
        {"Laser", "6304", "6304", {16, 17, 18, 19}},
        {"Laser", "6706", "6706", {16, 17, 18, 19}},
        {"Laser", "6709", "6709", {16, 17, 18, 19}},
        {"Laser", "6771", "6771", {16, 17, 18, 19}},
        {"Solo", "6334", "6334", {16, 18, 19}},
        {"Solo", "6767", "6767", {16, 18, 19}},
        {"Switch", "4903", "4903", {16, 18, 19}},
        {"Switch", "4905", "4905", {16, 18, 19}},
        {"Switch", "4911", "4911", {16, 18, 19}},
        {"Switch", "4936", "4936", {16, 18, 19}},
        {"Switch", "564182", "564182", {16, 18, 19}},
        {"Switch", "633110", "633110", {16, 18, 19}},
        {"Switch", "6333", "6333", {16, 18, 19}},
        {"Switch", "6759", "6759", {16, 18, 19}},
        {"Bankcard", "5610", "5610", {16}},
        {"Bankcard", "560221", "560225", {16}},
    };
    return ranges;
}

// The schemes of the table, in its order, each once.
inline QStringList CardSchemes()
{
    QStringList schemes;
    for (const CardSchemeRange& range : CardSchemeRanges()) {
        if (!schemes.contains(QLatin1String(range.scheme)))
            schemes << QLatin1String(range.scheme);
    }
    return schemes;
}

// A Luhn-valid number of one of the scheme's ranges and lengths, chosen at random.
inline QString SchemeCardNumber(const QString& scheme, QRandomGenerator& random)
{
    QList<const CardSchemeRange*> ranges;
    for (const CardSchemeRange& range : CardSchemeRanges()) {
        if (scheme == QLatin1String(range.scheme))
            ranges << &range;
    }
    const CardSchemeRange& range = *ranges.at(random.bounded(int(ranges.size())));
    const qint64 low = QByteArray(range.low).toLongLong();
    const qint64 high = QByteArray(range.high).toLongLong();
    const QString prefix = QString::number(low + qint64(random.bounded(quint32(high - low + 1))))
                               .rightJustified(int(qstrlen(range.low)), QLatin1Char('0'));
    const int length = range.lengths.at(random.bounded(int(range.lengths.size())));
    QString digits = prefix;
    while (digits.size() < length - 1)
        digits += QChar(u'0' + random.bounded(10));
    return digits + LuhnCheckDigit(digits);
}

// Ten characters standing for the digits 0 to 9.
struct DigitSet
{
    const char* name;
    char32_t digits[10];
};

// Ten digits from 'zero' on.
constexpr DigitSet DigitRun(const char* name, char32_t zero)
{
    DigitSet set{name, {}};
    for (int d = 0; d < 10; ++d)
        set.digits[d] = zero + char32_t(d);
    return set;
}

// Every set of decimal digits of Unicode 16.0 (what its data calls Nd), and the look-alikes of
// "0" to "9" a desk may paste: superscript, subscript and the circled ones.
inline const std::vector<DigitSet>& DigitSets()
{
    static const std::vector<DigitSet> sets = {
        DigitRun("ASCII", U'0'),
        DigitRun("Arabic-Indic", 0x0660),
        DigitRun("Extended Arabic-Indic", 0x06F0),
        DigitRun("NKo", 0x07C0),
        DigitRun("Devanagari", 0x0966),
        DigitRun("Bengali", 0x09E6),
        DigitRun("Gurmukhi", 0x0A66),
        DigitRun("Gujarati", 0x0AE6),
        DigitRun("Oriya", 0x0B66),
        DigitRun("Tamil", 0x0BE6),
        DigitRun("Telugu", 0x0C66),
        DigitRun("Kannada", 0x0CE6),
        DigitRun("Malayalam", 0x0D66),
        DigitRun("Sinhala Lith", 0x0DE6),
        DigitRun("Thai", 0x0E50),
        DigitRun("Lao", 0x0ED0),
        DigitRun("Tibetan", 0x0F20),
        DigitRun("Myanmar", 0x1040),
        DigitRun("Myanmar Shan", 0x1090),
        DigitRun("Khmer", 0x17E0),
        DigitRun("Mongolian", 0x1810),
        DigitRun("Limbu", 0x1946),
        DigitRun("New Tai Lue", 0x19D0),
        DigitRun("Tai Tham Hora", 0x1A80),
        DigitRun("Tai Tham Tham", 0x1A90),
        DigitRun("Balinese", 0x1B50),
        DigitRun("Sundanese", 0x1BB0),
        DigitRun("Lepcha", 0x1C40),
        DigitRun("Ol Chiki", 0x1C50),
        DigitRun("Vai", 0xA620),
        DigitRun("Saurashtra", 0xA8D0),
        DigitRun("Kayah Li", 0xA900),
        DigitRun("Javanese", 0xA9D0),
        DigitRun("Myanmar Tai Laing", 0xA9F0),
        DigitRun("Cham", 0xAA50),
        DigitRun("Meetei Mayek", 0xABF0),
        DigitRun("full-width", 0xFF10),
        DigitRun("Osmanya", 0x104A0),
        DigitRun("Hanifi Rohingya", 0x10D30),
        DigitRun("Garay", 0x10D40),
        DigitRun("Brahmi", 0x11066),
        DigitRun("Sora Sompeng", 0x110F0),
        DigitRun("Chakma", 0x11136),
        DigitRun("Sharada", 0x111D0),
        DigitRun("Khudawadi", 0x112F0),
        DigitRun("Newa", 0x11450),
        DigitRun("Tirhuta", 0x114D0),
        DigitRun("Modi", 0x11650),
        DigitRun("Takri", 0x116C0),
        DigitRun("Myanmar Pao", 0x116D0),
        DigitRun("Myanmar Eastern Pwo Karen", 0x116DA),
        DigitRun("Ahom", 0x11730),
        DigitRun("Warang Citi", 0x118E0),
        DigitRun("Dives Akuru", 0x11950),
        DigitRun("Sunuwar", 0x11BF0),
        DigitRun("Bhaiksuki", 0x11C50),
        DigitRun("Masaram Gondi", 0x11D50),
        DigitRun("Gunjala Gondi", 0x11DA0),
        DigitRun("Kawi", 0x11F50),
        DigitRun("Gurung Khema", 0x16130),
        DigitRun("Mro", 0x16A60),
        DigitRun("Tangsa", 0x16AC0),
        DigitRun("Pahawh Hmong", 0x16B50),
        DigitRun("Kirat Rai", 0x16D70),
        DigitRun("Outlined", 0x1CCF0),
        DigitRun("mathematical bold", 0x1D7CE),
        DigitRun("mathematical double-struck", 0x1D7D8),
        DigitRun("mathematical sans-serif", 0x1D7E2),
        DigitRun("mathematical sans-serif bold", 0x1D7EC),
        DigitRun("mathematical monospace", 0x1D7F6),
        DigitRun("Nyiakeng Puachue Hmong", 0x1E140),
        DigitRun("Wancho", 0x1E2F0),
        DigitRun("Nag Mundari", 0x1E4F0),
        DigitRun("Ol Onal", 0x1E5F1),
        DigitRun("Adlam", 0x1E950),
        DigitRun("segmented", 0x1FBF0),
        {"superscript", {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079}},
        DigitRun("subscript", 0x2080),
        {"circled", {0x24EA, 0x2460, 0x2461, 0x2462, 0x2463, 0x2464, 0x2465, 0x2466, 0x2467, 0x2468}},
        {"negative circled", {0x24FF, 0x2776, 0x2777, 0x2778, 0x2779, 0x277A, 0x277B, 0x277C, 0x277D, 0x277E}},
        {"circled sans-serif", {0x1F10B, 0x2780, 0x2781, 0x2782, 0x2783, 0x2784, 0x2785, 0x2786, 0x2787, 0x2788}},
        {"negative circled sans-serif",
         {0x1F10C, 0x278A, 0x278B, 0x278C, 0x278D, 0x278E, 0x278F, 0x2790, 0x2791, 0x2792}},
        {"double circled", {0x24EA, 0x24F5, 0x24F6, 0x24F7, 0x24F8, 0x24F9, 0x24FA, 0x24FB, 0x24FC, 0x24FD}},
        {"parenthesized", {0x24EA, 0x2474, 0x2475, 0x2476, 0x2477, 0x2478, 0x2479, 0x247A, 0x247B, 0x247C}},
        {"digit full stop", {0x1F100, 0x2488, 0x2489, 0x248A, 0x248B, 0x248C, 0x248D, 0x248E, 0x248F, 0x2490}},
        DigitRun("digit comma", 0x1F101),
    };
    return sets;
}

// The set by its name.
inline const DigitSet& DigitSetNamed(const char* name)
{
    for (const DigitSet& set : DigitSets()) {
        if (qstrcmp(set.name, name) == 0)
            return set;
    }
    return DigitSets().front();
}

// The text with its digits "0" to "9" written in the set.
inline QString InDigitSet(const QString& text, const DigitSet& set)
{
    QString written;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            written += QString::fromUcs4(&set.digits[c.unicode() - '0'], 1);
        else
            written += c;
    }
    return written;
}

// The value of the character as a digit of any set above, or -1.
inline int DigitSetValue(char32_t c)
{
    static const QHash<char32_t, int> values = [] {
        QHash<char32_t, int> all;
        for (const DigitSet& set : DigitSets()) {
            for (int d = 0; d < 10; ++d)
                all.insert(set.digits[d], d);
        }
        return all;
    }();
    return values.value(c, -1);
}

// The digits of the text, of every set, as "0" to "9", in order.
inline QString DigitSetDigits(const QString& text)
{
    QString digits;
    for (const char32_t c : text.toUcs4()) {
        const int value = DigitSetValue(c);
        if (value >= 0)
            digits += QChar(u'0' + value);
    }
    return digits;
}

// What people and input methods put between the groups of a card: blanks, dashes and dots of
// every kind, joiners and marks, and the letters that are no letters of a word (the Japanese
// prolonged sound mark, the Arabic tatweel, modifier letters, the Hangul fillers). Commas of every
// script (",", "、", "،") part numbers: they stand between the items of a list.
struct GroupSeparator
{
    const char* name;
    const char16_t* text;
};

inline const QList<GroupSeparator>& GroupSeparators()
{
    static const QList<GroupSeparator> separators = {
        {"blank", u" "},
        {"two blanks", u"  "},
        {"dash", u"-"},
        {"blank dash blank", u" - "},
        {"dot", u"."},
        {"slash", u"/"},
        {"backslash", u"\\"},
        {"underscore", u"_"},
        {"colon", u":"},
        {"plus", u"+"},
        {"tab", u"\t"},
        {"no-break space", u"\u00A0"},
        {"en quad", u"\u2000"},
        {"figure space", u"\u2007"},
        {"thin space", u"\u2009"},
        {"narrow no-break space", u"\u202F"},
        {"ideographic space", u"\u3000"},
        {"zero width space", u"\u200B"},
        {"zero width non-joiner", u"\u200C"},
        {"zero width joiner", u"\u200D"},
        {"word joiner", u"\u2060"},
        {"byte order mark", u"\uFEFF"},
        {"soft hyphen", u"\u00AD"},
        {"left-to-right mark", u"\u200E"},
        {"right-to-left mark", u"\u200F"},
        {"Arabic letter mark", u"\u061C"},
        {"hyphen", u"\u2010"},
        {"non-breaking hyphen", u"\u2011"},
        {"figure dash", u"\u2012"},
        {"en dash", u"\u2013"},
        {"em dash", u"\u2014"},
        {"minus sign", u"\u2212"},
        {"full-width hyphen-minus", u"\uFF0D"},
        {"full-width full stop", u"\uFF0E"},
        {"full-width solidus", u"\uFF0F"},
        {"middle dot", u"\u00B7"},
        {"bullet", u"\u2022"},
        {"katakana middle dot", u"\u30FB"},
        {"half-width katakana middle dot", u"\uFF65"},
        {"wave dash", u"\u301C"},
        {"full-width tilde", u"\uFF5E"},
        {"Armenian hyphen", u"\u058A"},
        {"Hebrew maqaf", u"\u05BE"},
        {"Arabic thousands separator", u"\u066C"},
        {"combining grave accent", u"\u0300"},
        {"combining acute accent", u"\u0301"},
        {"combining grapheme joiner", u"\u034F"},
        {"variation selector 16", u"\uFE0F"},
        {"Mongolian free variation selector", u"\u180B"},
        {"Khmer vowel inherent aq", u"\u17B4"},
        {"katakana prolonged sound mark", u"\u30FC"},
        {"half-width prolonged sound mark", u"\uFF70"},
        {"Arabic tatweel", u"\u0640"},
        {"modifier apostrophe", u"\u02BC"},
        {"modifier prime", u"\u02B9"},
        {"modifier double prime", u"\u02BA"},
        {"modifier colon", u"\uA789"},
        {"modifier turned comma", u"\u02BB"},
        {"ideographic iteration mark", u"\u3005"},
        {"Thai maiyamok", u"\u0E46"},
        {"Hangul filler", u"\u3164"},
        {"half-width Hangul filler", u"\uFFA0"},
        {"Hangul choseong filler", u"\u115F"},
        {"Hangul jungseong filler", u"\u1160"},
        {"prolonged sound mark and blank", u"\u30FC "},
        {"blank and tatweel", u" \u0640"},
    };
    return separators;
}

// The digits written in groups of the sizes given (the last group takes what is left), joined by
// the separator.
inline QString GroupedDigits(const QString& digits, const QList<int>& sizes, const QString& separator)
{
    QStringList parts;
    qsizetype at = 0;
    for (qsizetype i = 0; i < sizes.size() && at < digits.size(); ++i) {
        const qsizetype size = i + 1 == sizes.size() ? digits.size() - at : sizes.at(i);
        parts << digits.mid(at, size);
        at += size;
    }
    return parts.join(separator);
}

// How a card of that many digits is written on it: fours, American Express's 4-6-5, Diners
// Club's 4-6-4, a nineteen-digit card's 4-4-4-4-3.
inline QList<int> CardGroups(qsizetype length)
{
    if (length == 15)
        return {4, 6, 5};
    if (length == 14)
        return {4, 6, 4};
    return {4, 4, 4, 4, 4};
}

// One of the list, chosen at random.
template <typename T> const T& PickOne(QRandomGenerator& random, const QList<T>& list)
{
    return list.at(random.bounded(int(list.size())));
}

// Whether more of the card than its last four digits is readable in the text (digits of any set).
inline bool LeaksCard(const QString& text, const QString& card)
{
    return DigitSetDigits(text).contains(card.chopped(4));
}

// Digits "0" to "9" chosen at random.
inline QString RandomDigits(QRandomGenerator& random, int count)
{
    QString digits;
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + random.bounded(10));
    return digits;
}

// A telephone number as desks write them, in one of several countries' ways.
inline QString PhoneNumber(QRandomGenerator& random)
{
    const auto d = [&random](int count) { return RandomDigits(random, count); };
    switch (random.bounded(12)) {
    case 0:
        return QStringLiteral("(%1) %2-%3").arg(d(3), d(3), d(4));
    case 1:
        return QStringLiteral("%1-%2-%3").arg(d(3), d(3), d(4));
    case 2:
        return QStringLiteral("+1 %1 %2 %3").arg(d(3), d(3), d(4));
    case 3:
        return QStringLiteral("%1.%2.%3").arg(d(3), d(3), d(4));
    case 4:
        return QStringLiteral("+44 20 %1 %2").arg(d(4), d(4));
    case 5:
        return QStringLiteral("07%1 %2").arg(d(3), d(6));
    case 6:
        return QStringLiteral("+49 30 %1").arg(d(7));
    case 7:
        return QStringLiteral("01 %1 %2 %3 %4").arg(d(2), d(2), d(2), d(2));
    case 8:
        return QStringLiteral("+33 1 %1 %2 %3 %4").arg(d(2), d(2), d(2), d(2));
    case 9:
        return QStringLiteral("03-%1-%2").arg(d(4), d(4));
    case 10:
        return QStringLiteral("090-%1-%2").arg(d(4), d(4));
    default:
        return QStringLiteral("+971 4 %1 %2").arg(d(3), d(4));
    }
}

// The remainder of the number the text's digits and letters stand for (A = 10 ... Z = 35) by 97.
inline int Mod97(const QString& text)
{
    int rest = 0;
    for (const QChar c : text) {
        const int value = c.isDigit() ? c.unicode() - '0' : c.unicode() - 'A' + 10;
        rest = (rest * (value >= 10 ? 100 : 10) + value) % 97;
    }
    return rest;
}

// A bank account number (IBAN) with its right check digits, of one of several countries.
inline QString BankAccountNumber(QRandomGenerator& random, bool grouped = true)
{
    struct Country
    {
        const char* code;
        const char* bankLetters; // letters of the bank code, where the country has them
        int digits;
    };
    static const Country countries[] = {
        {"DE", "", 18}, {"FR", "", 23}, {"ES", "", 20}, {"AT", "", 16}, {"CH", "", 17},     {"BE", "", 12},
        {"PL", "", 24}, {"PT", "", 21}, {"SA", "", 20}, {"AE", "", 19}, {"NL", "ABNA", 10}, {"GB", "NWBK", 14},
    };
    const Country& country = countries[random.bounded(int(std::size(countries)))];
    const QString bban = QLatin1String(country.bankLetters) + RandomDigits(random, country.digits);
    const int check = 98 - Mod97(bban + QLatin1String(country.code) + QStringLiteral("00"));
    const QString number =
        QLatin1String(country.code) + QString::number(check).rightJustified(2, QLatin1Char('0')) + bban;
    if (!grouped || random.bounded(3) == 0)
        return number;
    QStringList groups;
    for (qsizetype at = 0; at < number.size(); at += 4)
        groups << number.mid(at, 4);
    return groups.join(QLatin1Char(' '));
}
