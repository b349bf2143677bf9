#pragma once

#include <QStringView>

// What stands around a run of digits and tells whether it is a card: a word beside it that names
// a card ("card", "Visa", "CC", "exp", "カード", ...), or the bank account number (IBAN) that the
// digits belong to, which is no card however its digits fall.

// Whether a word naming a card stands right before the character at 'first' (blanks and
// punctuation between, or a word for "number": "Card No. 4111 ...").
bool CardWordBefore(QStringView text, qsizetype first);
// Whether a word naming a card starts right after the character before 'after' ("... 1111 exp").
bool CardWordAfter(QStringView text, qsizetype after);

// The first and last position of the bank account number (IBAN: a country's code, its check digits
// and the country's count of letters and digits, written whole or in groups of four, that passes its
// check) that holds the character at 'at'; {-1, -1} when none does.
struct TextSpan
{
    qsizetype first = -1;
    qsizetype last = -1;
    bool holds(qsizetype from, qsizetype to) const { return first >= 0 && from >= first && to <= last; }
};
TextSpan BankAccountAround(QStringView text, qsizetype at);
