#include "CardContext.h"

#include "CardDigits.h"

#include <QChar>
#include <QString>

#include <algorithm>

namespace {

// How far from the digits a word still stands beside them: blanks and punctuation ("Card No.: ").
constexpr qsizetype kWordGap = 8;
// Longer words are never read whole: none of those below is.
constexpr qsizetype kLongestWord = 24;

// Words that name a card, lower case; a word of one of them, in any letter case, names one.
constexpr const char16_t* kCardWords[] = {
    u"card",        u"cards",        u"cc",
    u"ccn",         u"visa",         u"mastercard",
    u"mc",          u"amex",         u"discover",
    u"diners",      u"jcb",          u"maestro",
    u"unionpay",    u"mir",          u"rupay",
    u"credit",      u"debit",        u"creditcard",
    u"kreditkarte", u"karte",        u"carte",
    u"tarjeta",     u"carta",        u"cartão",
    u"cartao",      u"kaart",        u"karta",
    u"kart",        u"kartı",        u"kredi",
    u"cardnumber",  u"kartennummer", u"kreditkartennummer",
    u"exp",         u"expiry",       u"expires",
    u"expiration",  u"cvv",          u"cvc",
    u"κάρτα",       u"κάρτας",       u"карта",
    u"карты",       u"карту",        u"картой",
    u"картка",      u"картки",       u"بطاقة",
    u"البطاقة",     u"بطاقه",        u"كارت",
    u"כרטיס",       u"कार्ड",
};
// Words of scripts written without blanks between words: a word holding one names a card.
constexpr const char16_t* kCardWordsInside[] = {u"カード", u"卡", u"카드", u"บัตร"};
// Words for "number", which may stand between a card's word and its number.
constexpr const char16_t* kNumberWords[] = {u"no",     u"nr",     u"number", u"num",   u"nummer",
                                            u"numero", u"número", u"numéro", u"номер", u"رقم"};

template <size_t N> bool isOneOf(const QString& word, const char16_t* const (&list)[N])
{
    return std::any_of(std::begin(list), std::end(list),
                       [&word](const char16_t* entry) { return word == QStringView(entry); });
}

bool namesACard(const QString& word)
{
    return isOneOf(word, kCardWords) || std::any_of(std::begin(kCardWordsInside), std::end(kCardWordsInside),
                                                    [&word](const char16_t* entry) { return word.contains(entry); });
}

// The code point at 'p' and how many units it takes.
char32_t codeAt(QStringView text, qsizetype p, int* units)
{
    const QChar c = text.at(p);
    *units = 1;
    if (c.isHighSurrogate() && p + 1 < text.size() && text.at(p + 1).isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text.at(p + 1));
    }
    return c.unicode();
}

// The code point that ends right before 'p' and how many units it takes.
char32_t codeBefore(QStringView text, qsizetype p, int* units)
{
    const QChar c = text.at(p - 1);
    *units = 1;
    if (c.isLowSurrogate() && p >= 2 && text.at(p - 2).isHighSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(text.at(p - 2), c);
    }
    return c.unicode();
}

// Letters of every kind and the marks on them make up a word ("カード" holds a prolonged sound mark).
bool isWordPart(char32_t code)
{
    const QChar::Category category = QChar::category(code);
    return (category >= QChar::Mark_NonSpacing && category <= QChar::Mark_Enclosing) ||
           (category >= QChar::Letter_Uppercase && category <= QChar::Letter_Other);
}

struct Word
{
    QString text; // lower case
    qsizetype start = -1;
};

// The word that ends within a few blanks and punctuation before 'p'; none when a digit or a
// line's worth of other characters comes first.
Word wordBefore(QStringView text, qsizetype p)
{
    qsizetype end = p;
    int units = 1;
    while (end > 0 && p - end <= kWordGap) {
        const char32_t code = codeBefore(text, end, &units);
        if (isWordPart(code))
            break;
        if (DecimalDigitAt(text, end - units) >= 0)
            return {};
        end -= units;
    }
    if (end <= 0 || p - end > kWordGap)
        return {};
    qsizetype start = end;
    while (start > 0 && end - start <= kLongestWord && isWordPart(codeBefore(text, start, &units)))
        start -= units;
    if (end - start > kLongestWord)
        return {};
    return {text.sliced(start, end - start).toString().toLower(), start};
}

Word wordAfter(QStringView text, qsizetype p)
{
    qsizetype start = p;
    int units = 1;
    while (start < text.size() && start - p <= kWordGap) {
        const char32_t code = codeAt(text, start, &units);
        if (isWordPart(code))
            break;
        if (DecimalDigitAt(text, start) >= 0)
            return {};
        start += units;
    }
    if (start >= text.size() || start - p > kWordGap)
        return {};
    qsizetype end = start;
    while (end < text.size() && end - start <= kLongestWord && isWordPart(codeAt(text, end, &units)))
        end += units;
    if (end - start > kLongestWord)
        return {};
    return {text.sliced(start, end - start).toString().toLower(), start};
}

// The lengths of the bank account numbers of the countries that have them, by country code.
struct IbanCountry
{
    char code[3];
    int length;
};
constexpr IbanCountry kIbanCountries[] = {
    {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22}, {"BH", 22},
    {"BI", 27}, {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24}, {"DE", 22}, {"DJ", 27},
    {"DK", 18}, {"DO", 28}, {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18}, {"FK", 18}, {"FO", 18}, {"FR", 27},
    {"GB", 22}, {"GE", 22}, {"GI", 23}, {"GL", 18}, {"GR", 27}, {"GT", 28}, {"HN", 28}, {"HR", 21}, {"HU", 28},
    {"IE", 22}, {"IL", 23}, {"IQ", 23}, {"IS", 26}, {"IT", 27}, {"JO", 30}, {"KW", 30}, {"KZ", 20}, {"LB", 28},
    {"LC", 32}, {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"LY", 25}, {"MC", 27}, {"MD", 24}, {"ME", 22},
    {"MK", 19}, {"MN", 20}, {"MR", 27}, {"MT", 31}, {"MU", 30}, {"NI", 28}, {"NL", 18}, {"NO", 15}, {"OM", 23},
    {"PK", 24}, {"PL", 28}, {"PS", 29}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"RS", 22}, {"RU", 33}, {"SA", 24},
    {"SC", 31}, {"SD", 18}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"SO", 23}, {"ST", 25}, {"SV", 28},
    {"TL", 23}, {"TN", 24}, {"TR", 26}, {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20}, {"YE", 30},
};
constexpr int kLongestIban = 34;

int ibanLength(QChar first, QChar second)
{
    for (const IbanCountry& country : kIbanCountries) {
        if (first == QLatin1Char(country.code[0]) && second == QLatin1Char(country.code[1]))
            return country.length;
    }
    return 0;
}

bool isAsciiUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isAsciiAlnum(QChar c)
{
    return isAsciiDigit(c) || isAsciiUpper(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The check of an account number: its first four characters moved to its end, each letter read as
// 10 (A) to 35 (Z), the number leaves 1 divided by 97.
bool passesIbanCheck(const QString& account)
{
    const QString moved = account.mid(4) + account.left(4);
    int rest = 0;
    for (const QChar c : moved) {
        const int value = isAsciiDigit(c) ? c.unicode() - '0' : c.toUpper().unicode() - 'A' + 10;
        rest = (rest * (value >= 10 ? 100 : 10) + value) % 97;
    }
    return rest == 1;
}

} // namespace

bool CardWordBefore(QStringView text, qsizetype first)
{
    Word word = wordBefore(text, first);
    if (!word.text.isEmpty() && isOneOf(word.text, kNumberWords))
        word = wordBefore(text, word.start);
    return !word.text.isEmpty() && namesACard(word.text);
}

bool CardWordAfter(QStringView text, qsizetype after)
{
    const Word word = wordAfter(text, after);
    return !word.text.isEmpty() && namesACard(word.text);
}

TextSpan BankAccountAround(QStringView text, qsizetype at)
{
    // Back to where the letters and digits around it begin, over single blanks between groups.
    qsizetype from = at;
    while (from > 0 && at - from < kLongestIban + kLongestIban / 4) {
        if (isAsciiAlnum(text.at(from - 1)))
            --from;
        else if (text.at(from - 1) == QLatin1Char(' ') && from >= 2 && isAsciiAlnum(text.at(from - 2)))
            --from;
        else
            break;
    }
    // An account number begins a word with its country's code and two check digits.
    for (qsizetype start = from; start + 4 <= text.size() && start <= at; ++start) {
        if ((start > 0 && isAsciiAlnum(text.at(start - 1))) || !isAsciiUpper(text.at(start)) ||
            !isAsciiUpper(text.at(start + 1)) || !isAsciiDigit(text.at(start + 2)) || !isAsciiDigit(text.at(start + 3)))
            continue;
        const int length = ibanLength(text.at(start), text.at(start + 1));
        if (length == 0)
            continue;
        QString account;
        qsizetype last = start;
        for (qsizetype q = start; q < text.size() && account.size() < length; ++q) {
            if (isAsciiAlnum(text.at(q))) {
                account += text.at(q);
                last = q;
            } else if (text.at(q) != QLatin1Char(' ') || q + 1 >= text.size() || !isAsciiAlnum(text.at(q + 1))) {
                break;
            }
        }
        if (account.size() == length && last >= at && (last + 1 >= text.size() || !isAsciiAlnum(text.at(last + 1))) &&
            passesIbanCheck(account))
            return {start, last};
    }
    return {};
}
