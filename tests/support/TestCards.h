#pragma once

#include <QString>

// Made-up card numbers for tests: the check digit is worked out here, the plain way, so a test
// never takes it from the code it checks.

// The Luhn check digit that completes the digits.
inline QChar LuhnCheckDigit(const QString& digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counted from the right once the check digit stands behind them, the last of these is doubled.
        int digit = digits.at(digits.size() - 1 - i).unicode() - '0';
        if (i % 2 == 0)
            digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
        sum += digit;
    }
    return QChar(u'0' + (10 - sum % 10) % 10);
}

// A Luhn-valid number of 'length' digits beginning with 'prefix'; 'seed' varies the digits between.
inline QString TestCardNumber(const QString& prefix, int length, int seed = 0)
{
    QString digits = prefix;
    quint32 state = 2166136261u ^ quint32(seed);
    while (digits.size() < length - 1) {
        state = state * 1664525u + 1013904223u;
        digits += QChar(u'0' + (state >> 16) % 10);
    }
    return digits + LuhnCheckDigit(digits);
}

// The same number with a check digit that fails.
inline QString WithWrongCheckDigit(const QString& number)
{
    const int last = number.back().unicode() - '0';
    return number.left(number.size() - 1) + QChar(u'0' + (last + 1) % 10);
}

// The decimal digits a desk may type a card in besides "0" to "9": each script by its zero.
struct DigitScript
{
    const char* name;
    char32_t zero;
};
inline constexpr DigitScript kDigitScripts[] = {
    {"full-width", U'\uFF10'}, {"Arabic-Indic", U'\u0660'}, {"Devanagari", U'\u0966'},
    {"Bengali", U'\u09E6'},    {"Thai", U'\u0E50'},         {"mathematical bold", U'\U0001D7CE'},
};

// The text with its digits "0" to "9" written in the digits of the script whose zero is given.
inline QString InDigits(const QString& text, char32_t zero)
{
    QString written;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            const char32_t digit = zero + char32_t(c.unicode() - '0');
            written += QString::fromUcs4(&digit, 1);
        } else {
            written += c;
        }
    }
    return written;
}
