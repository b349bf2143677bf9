#pragma once

#include <QStringView>

// What stands around a run of digits and tells whether it is a card (CardFinder.h): a word before
// it that names a card ("card", "Visa", "tarjeta de crédito", "Kreditkarten-Nr.", "カード番号", ...),
// a word after it that names a card or its expiry or code ("exp", "CVV"), or the bank account
// number (IBAN) that the digits belong to, which is no card however its digits fall.

// Whether a card's word stands right before the character at 'first': within a few blanks and
// punctuation, no digit between, followed by up to three words for "number", "credit", "bank" or
// "of" ("Card No. 4111 ...", "numéro de carte bancaire 4111 ...", "카드 번호 4111 ...").
bool CardWordBefore(QStringView text, qsizetype first);
// Whether a word naming a card, its expiry or its code starts right after the character before
// 'after' ("... 1111 exp 12/27").
bool CardWordAfter(QStringView text, qsizetype after);

// The first and last position of the bank account number that holds the character at 'at';
// {-1, -1} when none does. An account number (IBAN) is a country's code, its check digits and the
// country's count of letters and digits, that passes its check; it is read as a card is (digits of
// any script, marks and format characters passed over, its characters joined by short stretches of
// blanks and their kin: CardFinder.h), and begins and ends a word.
struct TextSpan
{
    qsizetype first = -1;
    qsizetype last = -1;
    bool holds(qsizetype from, qsizetype to) const { return first >= 0 && from >= first && to <= last; }
};
TextSpan BankAccountAround(QStringView text, qsizetype at);
// The count of letters and digits of the account numbers of the country whose code is given ("DE":
// 22), or 0 for a country without them.
int BankAccountLength(QStringView countryCode);
