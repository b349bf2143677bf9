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

// One issuer range: numbers whose first 'width' digits read low..high.
struct IssuerRange
{
    const char* brand;
    int width;
    int low;
    int high;
    quint32 lengths;
};

// No two rows share a leading digit string, so a number has at most one brand.
constexpr quint32 kVisaLengths = (quint32(1) << 13) | (quint32(1) << 16) | (quint32(1) << 19);
constexpr IssuerRange kIssuers[] = {
    {"Visa", 1, 4, 4, kVisaLengths},
    {"MasterCard", 2, 51, 55, lengths(16, 16)},
    {"MasterCard", 4, 2221, 2720, lengths(16, 16)},
    {"American Express", 2, 34, 34, lengths(15, 15)},
    {"American Express", 2, 37, 37, lengths(15, 15)},
    {"Diners Club", 3, 300, 305, lengths(14, 19)},
    {"Diners Club", 4, 3095, 3095, lengths(14, 19)},
    {"Diners Club", 2, 36, 36, lengths(14, 19)},
    {"Diners Club", 2, 38, 39, lengths(14, 19)},
    {"Discover", 4, 6011, 6011, lengths(16, 19)},
    {"Discover", 3, 644, 649, lengths(16, 19)},
    {"Discover", 2, 65, 65, lengths(16, 19)},
    {"JCB", 4, 3528, 3589, lengths(16, 19)},
    {"UnionPay", 2, 62, 62, lengths(16, 19)},
    {"Maestro", 4, 5018, 5018, lengths(12, 19)},
    {"Maestro", 4, 5020, 5020, lengths(12, 19)},
    {"Maestro", 4, 5038, 5038, lengths(12, 19)},
    {"Maestro", 4, 5893, 5893, lengths(12, 19)},
    {"Maestro", 4, 6304, 6304, lengths(12, 19)},
    {"Maestro", 4, 6759, 6759, lengths(12, 19)},
    {"Maestro", 4, 6761, 6763, lengths(12, 19)},
};

constexpr int kPowers[] = {1, 10, 100, 1000, 10000};

const IssuerRange* issuerOf(int firstFour)
{
    for (const IssuerRange& range : kIssuers) {
        const int lead = firstFour / kPowers[4 - range.width];
        if (lead >= range.low && lead <= range.high)
            return &range;
    }
    return nullptr;
}

// The screen asks for every start of every long run of digits: one read of a table.
const std::array<quint32, 10000>& lengthsTable()
{
    static const std::array<quint32, 10000> table = [] {
        std::array<quint32, 10000> built{};
        for (int firstFour = 0; firstFour < 10000; ++firstFour) {
            const IssuerRange* range = issuerOf(firstFour);
            built[size_t(firstFour)] = range ? range->lengths : 0;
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

QString CardIssuerOf(QStringView digits)
{
    // A length is a bit of 32, so 31 digits at most, of up to two units each.
    constexpr qsizetype kMostDigits = 31;
    DigitValues values;
    if (digits.size() < 4 || digits.size() > 2 * kMostDigits || !digitValues(digits, values))
        return QString();
    if (values.size() < 4 || values.size() > kMostDigits)
        return QString();
    const int firstFour = values[0] * 1000 + values[1] * 100 + values[2] * 10 + values[3];
    const IssuerRange* range = issuerOf(firstFour);
    if (!range || !(range->lengths & (quint32(1) << values.size())))
        return QString();
    return QString::fromLatin1(range->brand);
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
