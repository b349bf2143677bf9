#pragma once

#include <QString>

// The card-number test (Luhn) and the brand of payment cards, by the issuer table of
// common/CardIssuers.h. A digit is a decimal digit of any script (common/CardDigits.h), counted
// as its value.

// The digits of the text, in order, as "0" to "9".
QString StripToDigits(const QString& text);
// The value of the digit at the 1-based position; 0 past the end or for a non-digit.
int DigitAt(const QString& text, qsizetype position);
// The sum of the decimal digits of a small non-negative number.
int DigitSum(int n);
// True when the text's digits form a 13- to 16-digit number, not all zeros, that passes Luhn.
bool IsValidCCNumber(const QString& text);
// The issuer of a card number of 13 to 19 digits that passes Luhn ("Visa", "MasterCard",
// "American Express", "Diners Club", "Discover", "JCB", "UnionPay", "Maestro"), or "" when the
// text is no such number of a known issuer.
QString GetCCType(const QString& text);
