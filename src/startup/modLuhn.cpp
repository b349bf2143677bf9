#include "modLuhn.h"

#include <common/CardDigits.h>
#include <common/CardIssuers.h>

QString StripToDigits(const QString& text)
{
    return PlainDigits(text);
}

int DigitAt(const QString& text, qsizetype position)
{
    if (position < 1 || position > text.size())
        return 0;
    return qMax(DecimalDigitAt(text, position - 1), 0);
}

int DigitSum(int n)
{
    int sum = 0;
    for (; n > 0; n /= 10)
        sum += n % 10;
    return sum;
}

bool IsValidCCNumber(const QString& text)
{
    const QString digits = StripToDigits(text);
    if (digits.count(QLatin1Char('0')) == digits.size()) // no digits, or all zeros
        return false;
    if (digits.size() < 13 || digits.size() > 16)
        return false;
    // Padded to 16, the odd positions from the left are the doubled ones: the check digit never is.
    const QString padded = digits.rightJustified(16, QLatin1Char('0'));
    int total = 0;
    for (int position = 16; position >= 1; --position)
        total += DigitSum(DigitAt(padded, position) * (position % 2 == 1 ? 2 : 1));
    return total % 10 == 0;
}

QString GetCCType(const QString& text)
{
    // Today's issuers give cards of up to 19 digits, beyond what IsValidCCNumber takes.
    const QString digits = StripToDigits(text);
    if (digits.size() < 13 || digits.size() > 19 || !PassesLuhn(digits))
        return QString();
    return CardIssuerOf(digits);
}
