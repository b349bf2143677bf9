#pragma once

#include <QString>
#include <QStringView>

// Today's payment-card issuer ranges and number lengths: the one table behind the brand test,
// the card screen and every masking of typed text, so what the screen treats as a card and what
// leaves the program masked are the same numbers.

// Set in CardLengthsOf's answer when some range beginning with those four digits reaches further
// (an issuer number of six to eight digits): CardLengthsOfIin then tells the lengths exactly.
inline constexpr quint32 kLengthsNeedMoreDigits = 1;

// The lengths (bit 1 << n for n digits) that a card number beginning with these four digits
// (0000 to 9999) may have, over every range that may hold such a number; 0 when no issuer's
// range begins so.
quint32 CardLengthsOf(int firstFourDigits);
// The lengths a card number beginning with these eight digits (00000000 to 99999999) may have.
quint32 CardLengthsOfIin(int firstEightDigits);
// The brand of a number by its leading digits and its count of digits ("Visa", "MasterCard",
// "American Express", "Diners Club", "Discover", "JCB", "UnionPay", "Maestro", "Mir", "RuPay",
// ...), or "" when no issuer has it. The check digit is not looked at. The digits may be of any
// script (CardDigits.h); a text with anything but digits has no brand.
QString CardIssuerOf(QStringView digits);
// The check-digit test (Luhn) of a text of digits of any script; all zeros never pass, nor does
// a text with anything but digits.
bool PassesLuhn(QStringView digits);
