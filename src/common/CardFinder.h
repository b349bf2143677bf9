#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// Finding payment-card numbers in free text, for the card screen and for the masking of every
// text that is logged or leaves the program. What a card is, once, for the finder and its test
// (tests/common/CardDefinitionTest.cpp builds its texts from this grammar and checks every one
// against a plain reading of it):
//
// 1. Reading. The text is read as a card reader would read it (ReadCardCharacter, CardDigits.h):
//    - a decimal digit of any script, or a look-alike of "0" to "9", is a digit of its value;
//    - marks (accents, the keycap), variation selectors, format characters and bidi controls are
//      passed over as if they were not there;
//    - blanks, dashes, dots, slashes, underscores, colons, plus signs, tildes, modifier letters
//      (the prolonged sound mark, the tatweel) and the Hangul fillers, of every script, are joiners;
//      a line end (CR LF is one) is a joiner that may stand once in a gap;
//    - everything else parts numbers: a letter of a word, a comma, a semicolon, a bracket, a quote,
//      a symbol.
// 2. Groups and runs. A group is a stretch of digits with nothing but passed-over characters
//    between them. Two groups are joined when no more than four joiners stand between them, at most
//    one of them a line end. A run is a stretch of joined groups.
// 3. Cards. A card is a stretch of whole consecutive groups of one run (never starting or ending
//    inside a group) of 13 to 19 digits, not all zeros, that passes the check digit (Luhn) and
//    a. is of an issuer: its first digits are in a range that a network publishes for that length
//       (CardIssuers.h, 14 digits or more), and every group of it but its last has three digits or
//       more (groups of one or two digits are dates, times, cents and parts of telephone numbers;
//       no card is printed or read out so); or
//    b. is written in a card's groups: two groups or more, each of four to six digits but the last,
//       which has one to six; or
//    c. is named by a word: it begins its run and a card's word stands before the run (CardContext.h:
//       a word for card, credit card or card number in the languages desks write, or a scheme's
//       name, with up to three words for "number", "credit", "bank" or "of" after it: "tarjeta de
//       crédito", "Kreditkarten-Nr.", "카드 번호"), or it ends its run and such a word, or one for a
//       card's expiry or code ("exp", "CVV"), follows the run;
//    and no valid bank account number (IBAN), read the same way, holds it.
// 4. Masking. Cards that share a group make one cluster. A card alone is certain: it is masked as
//    one word, an "x" for each digit but its last four, its joiners and passed-over characters
//    gone ("xxxxxxxxxxxx1111"). In a cluster any of its cards might be the card: every digit from
//    its first to its last becomes an "x" but the last four of its chosen card, the other
//    characters stay. The chosen card is the issuer's card that begins first (the longest of those
//    beginning there), else the card that begins first (the longest). Numbers outside every card
//    stay as typed.
// The search in whole runs only (the screen's option): a run is a card only as a whole.

// A card number found in a text.
struct CardInText
{
    QString digits;         // the card's digits, as "0" to "9" whatever script they were typed in
    qsizetype first = 0;    // position of its first digit in the text
    qsizetype last = 0;     // position of its last digit (of the digit's last unit)
    qsizetype lastFour = 0; // position of the first of its last four digits
    // The stretch masked with it, from its first to its last digit: the card itself, or, when its
    // bounds are not certain, its cluster of overlapping cards from the first digit to the last.
    qsizetype maskFirst = 0;
    qsizetype maskLast = 0;
    bool certain = true; // no other card shares a group with it: it is masked alone, its separators dropped
    bool named = false;  // it begins its run after a card's word ("Card No. 4111 ...")
};

// Calls 'found' with each card of the text in order (one per cluster of overlapping cards)
// until it answers false. With 'wholeRunsOnly' a run is a card only as a whole. One pass over the
// text: the cost grows with its length, not with the cards in it. 'passed', when given, is told
// every few ten thousand characters where the search stands: no card before that position is still
// to come, so a caller can deal with the text behind it while the text is still in the cache.
void FindCardNumbers(QStringView text, bool wholeRunsOnly, const std::function<bool(const CardInText&)>& found,
                     const std::function<void(qsizetype)>& passed = {});
// The first card of the text.
std::optional<CardInText> FindCardNumber(QStringView text, bool wholeRunsOnly);
