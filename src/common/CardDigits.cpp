#include "CardDigits.h"

int OtherDigitAt(QStringView text, qsizetype at, int* units)
{
    const QChar c = text.at(at);
    if (c.isHighSurrogate()) {
        if (at + 1 >= text.size() || !text.at(at + 1).isLowSurrogate())
            return -1;
        const char32_t code = QChar::surrogateToUcs4(c, text.at(at + 1));
        if (!QChar::isDigit(code))
            return -1;
        if (units)
            *units = 2;
        return QChar::digitValue(code);
    }
    return c.isDigit() ? c.digitValue() : -1;
}

bool HasOtherDigits(QStringView text)
{
    const char16_t* chars = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0;; ++i) {
        i = SkipWhile(chars, i, size, [](char16_t c) { return c < kFirstOtherDigit; });
        if (i >= size)
            return false;
        if (OtherDigitAt(text, i, nullptr) >= 0)
            return true;
    }
}

QString WithPlainDigits(QStringView text)
{
    QString plain = text.toString();
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (plain.at(i).unicode() < kFirstOtherDigit)
            continue;
        int units = 1;
        const int digit = OtherDigitAt(text, i, &units);
        if (digit >= 0)
            plain[i] = QChar(u'0' + digit);
        i += units - 1;
    }
    return plain;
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
