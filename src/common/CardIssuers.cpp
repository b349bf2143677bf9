#include "CardIssuers.h"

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

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

quint32 CardLengthsOf(int firstFourDigits)
{
    return firstFourDigits >= 0 && firstFourDigits < 10000 ? lengthsTable()[size_t(firstFourDigits)] : 0;
}

QString CardIssuerOf(QStringView digits)
{
    if (digits.size() < 4 || digits.size() > 31)
        return QString();
    int firstFour = 0;
    for (qsizetype i = 0; i < 4; ++i) {
        if (!isDigit(digits.at(i)))
            return QString();
        firstFour = firstFour * 10 + (digits.at(i).unicode() - u'0');
    }
    const IssuerRange* range = issuerOf(firstFour);
    if (!range || !(range->lengths & (quint32(1) << digits.size())))
        return QString();
    return QString::fromLatin1(range->brand);
}

bool PassesLuhn(QStringView digits)
{
    int sum = 0;
    bool allZero = true;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const QChar c = digits.at(digits.size() - 1 - i);
        if (!isDigit(c))
            return false;
        int digit = c.unicode() - u'0';
        allZero = allZero && digit == 0;
        // Counted from the right, every second digit is doubled; the check digit never is.
        if (i % 2 == 1)
            digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
        sum += digit;
    }
    return !digits.isEmpty() && !allZero && sum % 10 == 0;
}
