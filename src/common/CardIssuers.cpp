#include "CardIssuers.h"

#include "CardDigits.h"

#include <QVarLengthArray>

#include <array>

namespace {

constexpr quint32 lengths(int shortest, int longest)
{
    quint32 bits = 0;
    for (int n = shortest; n <= longest; ++n)
        bits |= quint32(1) << n;
    return bits;
}

constexpr quint32 only(int length)
{
    return quint32(1) << length;
}

// One issuer range: numbers whose first 'width' digits (one to eight) read low..high.
struct IssuerRange
{
    const char* brand;
    int width;
    int low;
    int high;
    quint32 lengths;
};

constexpr quint32 kVisaLengths = only(13) | only(16) | only(19);
constexpr quint32 kMaestroLengths = lengths(12, 19);
constexpr quint32 k16And18And19 = only(16) | only(18) | only(19);

// The issuer ranges and lengths the card networks publish, the national networks among them. Ranges
// overlap where networks share them (co-branded and national cards inside a wider range): a number
// is a card when any range that holds it allows its length, and its brand is that of the first such
// row, so the narrower range that names a card comes before the wider one. A network's range that
// lies inside another's with the same lengths (Visa Electron in Visa, Bankcard in Maestro) adds
// nothing and is left out.
constexpr IssuerRange kIssuers[] = {
    {"Verve", 6, 506099, 506198, k16And18And19},
    {"Verve", 6, 507865, 507964, k16And18And19},
    {"Verve", 6, 650002, 650027, k16And18And19},
    {"UkrCard", 8, 60400100, 60420099, lengths(16, 19)},
    {"NPS Pridnestrovie", 7, 6054740, 6054744, only(16)},
    {"LankaPay", 6, 357111, 357111, only(16)},
    {"mada", 6, 968201, 968211, only(16)},
    {"DinaCard", 6, 655670, 655697, only(16)},
    {"DinaCard", 6, 657371, 657398, only(16)},
    {"UzCard", 4, 5614, 5614, only(16)},
    {"Dankort", 4, 5019, 5019, only(16)},
    {"RuPay", 3, 508, 508, only(16)},
    {"Visa", 1, 4, 4, kVisaLengths},
    {"Switch", 4, 4903, 4903, k16And18And19},
    {"Switch", 4, 4905, 4905, k16And18And19},
    {"Switch", 4, 4911, 4911, k16And18And19},
    {"Switch", 4, 4936, 4936, k16And18And19},
    {"MasterCard", 2, 51, 55, only(16)},
    {"MasterCard", 4, 2221, 2720, only(16)},
    {"American Express", 2, 34, 34, only(15)},
    {"American Express", 2, 37, 37, only(15)},
    {"Diners Club", 3, 300, 305, lengths(14, 19)},
    {"Diners Club", 4, 3095, 3095, lengths(14, 19)},
    {"Diners Club", 2, 36, 36, lengths(14, 19)},
    {"Diners Club", 2, 38, 39, lengths(14, 19)},
    {"Discover", 4, 6011, 6011, lengths(16, 19)},
    {"Discover", 3, 644, 649, lengths(16, 19)},
    {"Discover", 2, 65, 65, lengths(16, 19)},
    {"JCB", 4, 3528, 3589, lengths(16, 19)},
    {"UnionPay", 2, 62, 62, lengths(16, 19)},
    {"China T-Union", 2, 31, 31, only(19)},
    {"Maestro", 4, 5018, 5018, kMaestroLengths},
    {"Maestro", 4, 5020, 5020, kMaestroLengths},
    {"Maestro", 4, 5038, 5038, kMaestroLengths},
    {"Maestro", 2, 56, 58, kMaestroLengths},
    {"Maestro", 4, 6304, 6304, kMaestroLengths},
    {"Maestro", 4, 6706, 6706, kMaestroLengths},
    {"Maestro", 4, 6759, 6769, kMaestroLengths},
    {"Laser", 4, 6709, 6709, lengths(16, 19)},
    {"Laser", 4, 6771, 6771, lengths(16, 19)},
    {"Bancontact", 4, 6703, 6703, lengths(16, 19)},
    {"Mir", 4, 2200, 2204, lengths(16, 19)},
    {"BORICA", 4, 2205, 2205, only(16)},
    {"UATP", 1, 1, 1, only(15)},
    {"GPN", 4, 1946, 1946, k16And18And19},
    {"RuPay", 2, 60, 60, only(16)},
    {"RuPay", 2, 65, 65, only(16)},
    {"RuPay", 2, 81, 82, only(16)},
    {"UnionPay", 2, 81, 81, lengths(16, 19)},
    {"InterPayment", 3, 636, 636, lengths(16, 19)},
    {"InstaPayment", 3, 637, 639, only(16)},
    {"Troy", 4, 9792, 9792, only(16)},
    {"UzCard", 4, 8600, 8600, only(16)},
    {"Humo", 4, 9860, 9860, only(16)},
    {"Napas", 4, 9704, 9704, only(16) | only(19)},
    {"Belkart", 4, 9112, 9112, only(16)},
    {"DinaCard", 4, 9891, 9891, only(16)},
    {"Prostir", 4, 9804, 9804, only(16)},
    {"ArCa", 4, 9051, 9051, only(16)},
    {"Elcart", 4, 9417, 9417, only(16)},
    {"Korti Milli", 4, 9762, 9762, only(16)},
    {"GPN", 2, 50, 50, k16And18And19},
    {"GPN", 2, 56, 56, k16And18And19},
    {"GPN", 2, 58, 58, k16And18And19},
    {"GPN", 2, 60, 63, k16And18And19},
};

constexpr int kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

bool holds(const IssuerRange& range, int firstEight)
{
    const int lead = firstEight / kPowers[8 - range.width];
    return lead >= range.low && lead <= range.high;
}

// The screen asks for every start of every long run of digits: one read of a table.
const std::array<quint32, 10000>& lengthsTable()
{
    static const std::array<quint32, 10000> table = [] {
        std::array<quint32, 10000> built{};
        for (const IssuerRange& range : kIssuers) {
            // The four-digit starts the range's numbers have.
            const int first =
                range.width <= 4 ? range.low * kPowers[4 - range.width] : range.low / kPowers[range.width - 4];
            const int last = range.width <= 4 ? (range.high + 1) * kPowers[4 - range.width] - 1
                                              : range.high / kPowers[range.width - 4];
            for (int firstFour = first; firstFour <= last; ++firstFour)
                built[size_t(firstFour)] |= range.lengths;
        }
        // Where a longer issuer number adds a length that the rest of those four digits do not
        // have, the lengths depend on the digits after them.
        for (const IssuerRange& range : kIssuers) {
            if (range.width <= 4)
                continue;
            const int firstFour = range.low / kPowers[range.width - 4];
            for (int start = firstFour; start <= range.high / kPowers[range.width - 4]; ++start) {
                quint32 rest = 0;
                for (const IssuerRange& other : kIssuers) {
                    if (other.width <= 4 && holds(other, start * kPowers[4]))
                        rest |= other.lengths;
                }
                if (range.lengths & ~rest)
                    built[size_t(start)] |= kLengthsNeedMoreDigits;
            }
        }
        return built;
    }();
    return table;
}

// The values of the digits of a text, of any script; false when a character is no decimal digit.
using DigitValues = QVarLengthArray<quint8, 32>;
bool digitValues(QStringView text, DigitValues& values)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        int units = 1;
        const int digit = DecimalDigitAt(text, i, &units);
        if (digit < 0)
            return false;
        values.append(quint8(digit));
        i += units - 1;
    }
    return true;
}

} // namespace

quint32 CardLengthsOf(int firstFourDigits)
{
    return firstFourDigits >= 0 && firstFourDigits < 10000 ? lengthsTable()[size_t(firstFourDigits)] : 0;
}

quint32 CardLengthsOfIin(int firstEightDigits)
{
    quint32 bits = 0;
    if (firstEightDigits < 0 || firstEightDigits >= kPowers[8])
        return bits;
    for (const IssuerRange& range : kIssuers) {
        if (holds(range, firstEightDigits))
            bits |= range.lengths;
    }
    return bits;
}

QString CardIssuerOf(QStringView digits)
{
    // A length is a bit of 32, so 31 digits at most, of up to two units each.
    constexpr qsizetype kMostDigits = 31;
    DigitValues values;
    if (digits.size() < 8 || digits.size() > 2 * kMostDigits || !digitValues(digits, values))
        return QString();
    if (values.size() < 8 || values.size() > kMostDigits)
        return QString();
    int firstEight = 0;
    for (int i = 0; i < 8; ++i)
        firstEight = firstEight * 10 + values[i];
    for (const IssuerRange& range : kIssuers) {
        if (holds(range, firstEight) && (range.lengths & (quint32(1) << values.size())))
            return QString::fromLatin1(range.brand);
    }
    return QString();
}

bool PassesLuhn(QStringView digits)
{
    DigitValues values;
    if (digits.isEmpty() || !digitValues(digits, values))
        return false;
    int sum = 0;
    bool allZero = true;
    for (qsizetype i = 0; i < values.size(); ++i) {
        int digit = values[values.size() - 1 - i];
        allZero = allZero && digit == 0;
        // Counted from the right, every second digit is doubled; the check digit never is.
        if (i % 2 == 1)
            digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
        sum += digit;
    }
    return !allZero && sum % 10 == 0;
}
