#include "CardContext.h"

#include "CardDigits.h"

#include <QChar>
#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>

namespace {

// How far from the digits a word still stands beside them: blanks and punctuation ("Card No.: ").
constexpr qsizetype kWordGap = 8;
// Longer words are never read whole: none of those below is.
constexpr qsizetype kLongestWord = 24;
// How many words for "number", "credit", "bank" or "of" may stand between a card's word and its
// number ("número de tarjeta de crédito" has two after "tarjeta").
constexpr int kMostQualifiers = 3;

// Words that name a card, lower case, in the languages desks write (the twenty most spoken and the
// other languages of Europe), and the names of the card schemes; a word of one of them, in any
// letter case, names one.
constexpr const char16_t* kCardWords[] = {
    // English, and the schemes' names
    u"card", u"cards", u"cc", u"ccn", u"cardnumber", u"cardno", u"creditcard", u"debitcard", u"chargecard",
    u"visa", u"mastercard", u"mc", u"amex", u"american", u"discover", u"diners", u"dinersclub", u"jcb", u"maestro",
    u"unionpay", u"mir", u"rupay", u"elo", u"hipercard", u"troy", u"verve", u"dankort", u"bancontact",
    u"girocard", u"interac", u"eftpos", u"uatp", u"cb", u"mada", u"meeza", u"humo", u"uzcard", u"belkart",
    u"napas", u"prostir", u"dinacard", u"borica",
    // Spanish, French, Italian, Portuguese
    u"tarjeta", u"tarjetas", u"tdc", u"carte", u"cartes", u"carta", u"cartão", u"cartao", u"cartões", u"cartoes",
    // German, Dutch, the Nordic languages
    u"karte", u"karten", u"kreditkarte", u"kreditkarten", u"kartennummer", u"kartennr", u"kreditkartennummer",
    u"kreditkartennr", u"bankkarte", u"girokarte", u"debitkarte", u"kaart", u"kaartnummer", u"creditcardnummer",
    u"pinpas", u"bankpas", u"betaalpas", u"betaalkaart", u"kort", u"kortet", u"kortnummer", u"kortnr",
    u"kreditkort", u"betalkort", u"bankkort", u"kortti", u"kortin", u"luottokortti", u"luottokortin",
    u"korttinumero", u"pankkikortti",
    // Polish, Czech, Slovak, Hungarian, Romanian, Croatian, Serbian, Turkish
    u"karta", u"karty", u"kartą", u"karcie", u"kartę", u"kartou", u"kartě", u"kartu", u"kártya", u"kártyát",
    u"kártyaszám", u"bankkártya", u"hitelkártya", u"cardul", u"cardului", u"kartica", u"kartice", u"kart",
    u"kartı", u"karti", u"kartın", u"kartin", u"kartno", u"kredikartı", u"kredikarti",
    // Russian, Ukrainian, Bulgarian, Serbian, Greek
    u"карта", u"карты", u"карту", u"картой", u"карте", u"карточка", u"карточки", u"карточку", u"картка",
    u"картки", u"картку", u"карткою", u"картці", u"картица", u"κάρτα", u"κάρτας", u"κάρτες", u"καρτα",
    // Arabic, Hebrew, Persian, Urdu
    u"بطاقة", u"البطاقة", u"بطاقه", u"البطاقه", u"بطاقات", u"كارت", u"الكارت", u"فيزا", u"ماستركارد", u"כרטיס",
    u"הכרטיס", u"ויזה", u"کارت", u"کارڈ",
    // Hindi, Marathi, Bengali, Punjabi, Gujarati, Telugu, Tamil, Kannada, Malayalam
    u"कार्ड", u"কার্ড", u"ਕਾਰਡ", u"કાર્ડ", u"కార్డు", u"కార్డ్", u"அட்டை", u"கார்டு", u"ಕಾರ್ಡ್", u"കാർഡ്",
    // Vietnamese, Indonesian, Malay, Tagalog, Swahili, Hausa, Javanese, Yoruba, Amharic
    u"thẻ", u"kartu", u"kad", u"kard", u"kadi", u"kati", u"kertu", u"kaadi", u"ካርድ",
    // A card's expiry and its code
    u"exp", u"expiry", u"expires", u"expiration", u"cvv", u"cvc", u"cvv2", u"cvc2",
};
// Words of scripts written without blanks between words: a word holding one names a card
// ("カード番号", "信用卡", "카드번호").
constexpr const char16_t* kCardWordsInside[] = {u"カード", u"卡", u"카드", u"บัตร"};
// Words that may stand between a card's word and its number: "number", "credit", "debit", "bank",
// "payment", the second word of a scheme's name, and "of".
constexpr const char16_t* kQualifiers[] = {
    // number
    u"no", u"nr", u"nro", u"n", u"nº", u"num", u"núm", u"number", u"numbers", u"nummer", u"numero", u"número",
    u"numéro", u"numer", u"numeru", u"numara", u"numarası", u"numarasi", u"nomor", u"nombor", u"nomer", u"szám",
    u"číslo", u"čísla", u"αριθμός", u"αριθμό", u"номер", u"номера", u"رقم", u"מספר", u"شماره", u"نمبر", u"संख्या",
    u"नंबर", u"क्रमांक", u"নম্বর", u"ਨੰਬਰ", u"નંબર", u"సంఖ్య", u"நம்பர்", u"எண்", u"ಸಂಖ್ಯೆ", u"നമ്പർ", u"번호",
    u"番号", u"号码", u"號碼", u"号", u"số", u"nambari", u"lambar",
    // credit, debit, bank, payment
    u"credit", u"crédito", u"credito", u"crédit", u"kredit", u"kredi", u"kredyt", u"kredytowa", u"kredytowej",
    u"kredytowy", u"kreditní", u"kreditna", u"кредитная", u"кредитной", u"кредитную", u"кредитна", u"кредитної",
    u"πιστωτική", u"πιστωτικής", u"ائتمان", u"الائتمان", u"إئتمان", u"אשראי", u"اعتباری", u"کریڈٹ", u"क्रेडिट",
    u"ক্রেডিট", u"ਕ੍ਰੈਡਿਟ", u"ક્રેડિટ", u"క్రెడిట్", u"கிரெடிட்", u"ಕ್ರೆಡಿಟ್", u"ക്രെഡിറ്റ്", u"신용", u"クレジット",
    u"信用", u"tín", u"dụng", u"mkopo", u"debit", u"débito", u"debito", u"débit", u"дебетовая", u"дебетова",
    u"bancaire", u"bancaires", u"bancaria", u"bancario", u"bancária", u"bancário", u"bank", u"banco", u"bankowa",
    u"банковская", u"банківська", u"payment", u"paiement", u"pago", u"pagamento", u"platební", u"płatnicza",
    u"express", u"club", u"electron", u"bleue",
    // of
    u"of", u"de", u"di", u"da", u"do", u"du", u"del", u"della", u"des", u"der", u"ya",
};

template <size_t N> QSet<QString> setOf(const char16_t* const (&list)[N])
{
    QSet<QString> set;
    for (const char16_t* entry : list)
        set.insert(QString::fromUtf16(entry));
    return set;
}

bool namesACard(const QString& word)
{
    static const QSet<QString> words = setOf(kCardWords);
    return words.contains(word) || std::any_of(std::begin(kCardWordsInside), std::end(kCardWordsInside),
                                               [&word](const char16_t* entry) { return word.contains(entry); });
}

bool isQualifier(const QString& word)
{
    static const QSet<QString> words = setOf(kQualifiers);
    return words.contains(word);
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

// Letters of every kind and the marks on them make up a word ("カード" holds a prolonged sound mark,
// "कार्ड" a virama).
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


bool isAsciiLetter(char16_t c)
{
    return char16_t((c | 0x20) - u'a') < 26;
}
bool isAsciiUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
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

// A letter or digit of an account number as read: "0" to "9" for a digit of any script, where it
// stands, and whether a word begins with it (a gap or anything that parts stands before it).
struct AccountCharacter
{
    QChar c;
    qsizetype first = 0;
    qsizetype last = 0;
    bool beginsWord = true;
    int stretch = 0; // characters of one stretch are joined, as groups of digits are in a run
};

// The letters and digits read from 'from' on, up to the end of the stretch that holds 'at' or the
// longest account number's count of characters after it, whichever comes first.
QList<AccountCharacter> accountCharacters(QStringView text, qsizetype from, qsizetype at)
{
    QList<AccountCharacter> read;
    const char16_t* chars = text.utf16();
    const qsizetype size = text.size();
    int joiners = 0;
    int lineEnds = 0;
    int stretch = 0;
    int after = 0; // characters read after 'at'
    bool gap = true;
    for (qsizetype p = from; p < size && after <= kLongestIban;) {
        const CardCharacter c = ReadCardCharacter(chars, p, size);
        const bool letter = c.reading == CardReading::Parting && c.units == 1 && isAsciiLetter(chars[p]);
        if (c.reading == CardReading::Digit || letter) {
            read.append({c.reading == CardReading::Digit ? QChar(u'0' + c.value) : QChar(chars[p]), p,
                         p + c.units - 1, gap, stretch});
            gap = false;
            joiners = lineEnds = 0;
            after += p > at ? 1 : 0;
        } else if (c.reading != CardReading::Ignored) {
            gap = true;
            lineEnds += c.reading == CardReading::LineEnd ? 1 : 0;
            if (c.reading == CardReading::Parting || ++joiners > kMostJoinersInGap || lineEnds > kMostLineEndsInGap) {
                if (p > at)
                    break;
                ++stretch;
            }
        }
        p += c.units;
    }
    return read;
}

} // namespace

int BankAccountLength(QStringView countryCode)
{
    if (countryCode.size() != 2)
        return 0;
    for (const IbanCountry& country : kIbanCountries) {
        if (countryCode.at(0) == QLatin1Char(country.code[0]) && countryCode.at(1) == QLatin1Char(country.code[1]))
            return country.length;
    }
    return 0;
}

bool CardWordBefore(QStringView text, qsizetype first)
{
    Word word = wordBefore(text, first);
    for (int qualifiers = 0; !word.text.isEmpty(); ++qualifiers) {
        if (namesACard(word.text))
            return true;
        if (qualifiers == kMostQualifiers || !isQualifier(word.text))
            return false;
        word = wordBefore(text, word.start);
    }
    return false;
}

bool CardWordAfter(QStringView text, qsizetype after)
{
    const Word word = wordAfter(text, after);
    return !word.text.isEmpty() && namesACard(word.text);
}

TextSpan BankAccountAround(QStringView text, qsizetype at)
{
    // Read from far enough back that the longest account number, its characters each of two units
    // and a few joiners apart, is read whole; the word cut there is passed over.
    constexpr qsizetype kReach = kLongestIban * 2 + kLongestIban / 4 * 4 + 8;
    const qsizetype from = qMax<qsizetype>(0, at - kReach);
    QList<AccountCharacter> read = accountCharacters(text, from, at);
    qsizetype k = 0;
    if (from > 0) {
        while (k < read.size() && !read.at(k).beginsWord)
            ++k;
    }
    for (; k + 4 <= read.size() && read.at(k).first <= at; ++k) {
        const AccountCharacter& head = read.at(k);
        if (!head.beginsWord || !isAsciiUpper(head.c) || !isAsciiUpper(read.at(k + 1).c) ||
            !isAsciiDigit(read.at(k + 2).c) || !isAsciiDigit(read.at(k + 3).c))
            continue;
        const QChar code[] = {head.c, read.at(k + 1).c};
        const int length = BankAccountLength(QStringView(code, 2));
        if (length == 0 || k + length > read.size())
            continue;
        const AccountCharacter& tail = read.at(k + length - 1);
        if (tail.stretch != head.stretch || tail.last < at ||
            (k + length < read.size() && !read.at(k + length).beginsWord))
            continue;
        QString account;
        for (qsizetype i = k; i < k + length; ++i)
            account += read.at(i).c;
        if (passesIbanCheck(account))
            return {head.first, tail.last};
    }
    return {};
}
