#include "modLuhn.h"

QString StripToDigits(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

int DigitAt(const QString& text, qsizetype position)
{
    if (position < 1 || position > text.size())
        return 0;
    const QChar c = text.at(position - 1);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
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
    if (!IsValidCCNumber(text))
        return QString();
    const QString digits = StripToDigits(text);
    const qsizetype count = digits.size();
    const int two = digits.left(2).toInt();
    const int three = digits.left(3).toInt();
    QString brand;
    if (count == 16 && two >= 51 && two <= 55)
        brand = QStringLiteral("MasterCard");
    if (count >= 13 && count <= 16 && digits.startsWith(QLatin1Char('4')))
        brand = QStringLiteral("Visa");
    if (count == 15 && (two == 34 || two == 37))
        brand = QStringLiteral("American Express");
    if (count == 14 && (two == 36 || two == 38 || (three >= 300 && three <= 305)))
        brand = QStringLiteral("Diners Club");
    if (count == 16 && digits.startsWith(QLatin1String("6011")))
        brand = QStringLiteral("Discover");
    return brand;
}
