#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// Finding payment-card numbers in free text, for the card screen and for the masking of every
// text that is logged or leaves the program.
//
// Digits form runs: blanks, dashes, dots, "/", marks, modifier letters, fillers and every other
// character but a letter of a word are skipped, so a number written in groups is one run, and a
// letter of a word, of any script, ends it. A digit is any decimal digit of Unicode or a
// look-alike of one, counted as its value (CardDigits.h), so a card may be typed in any script,
// or in several. In a run of 13 digits or more, a card is a stretch of 13 to 19 digits that
// passes the check digit, is written as one number (one group of digits, or groups of four or more
// but for its last; or the whole run) and is either of an issuer's range and length
// (CardIssuers.h; 14 digits or more) or, whatever its first digits, starts and ends groups and is
// written in a card's groups (4-4-4-4, 4-6-5, 4-4-4-4-3) or stands beside a word naming a card at
// the start or the end of its run (CardContext.h). The digits of a bank account number (IBAN) are
// no card. A card that begins at the start of a group of digits and ends at the end of one,
// overlapping no other card, has certain bounds and is masked alone. Cards that overlap make one
// cluster: any of them might be the card, so the cluster, from its first digit to its last, is
// masked but for the last four digits of its chosen card; no digit outside every card can be one
// of a card's, so the numbers beside the cluster stay. The chosen card is the first met with
// certain-looking bounds (starting a group and ending one) that is an issuer's, else the first with
// such bounds, else the first; cards are met in the order of their last digits, the longest first.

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
    bool certain = true; // its bounds are certain: it is masked alone, its separators dropped
};

// Calls 'found' with each card of the text in order (one per cluster of overlapping cards)
// until it answers false. With 'wholeRunsOnly' a run is a card only as a whole (of an issuer, in a
// card's groups or beside a card's word), never searched inside. One pass over the text: the cost grows with its
// length, not with the cards in it. 'passed', when given, is told every few ten thousand characters where the search
// stands: no card before that position is still to come, so a caller can deal with the text behind it while the text is
// still in the cache.
void FindCardNumbers(QStringView text, bool wholeRunsOnly, const std::function<bool(const CardInText&)>& found,
                     const std::function<void(qsizetype)>& passed = {});
// The first card of the text.
std::optional<CardInText> FindCardNumber(QStringView text, bool wholeRunsOnly);
