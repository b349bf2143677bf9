#pragma once

#include <common/CardMasking.h>

#include <QString>

#include <optional>

// Finding a payment-card number in free text and taking it out again. Screening is two
// steps: CheckForCCNumber answers the number it found, and CreditCardInString / CreditCardISM
// work on that number.

// A card number CheckForCCNumber found.
struct FoundCard
{
    // Its digits, as "0" to "9" whatever script they were typed in; a masking CreditCardISM
    // leaves the masked form here.
    QString number;
    // When the number's bounds inside its run of digits were not certain: the text checked
    // (shared, not copied) and where the cluster of overlapping cards and the number's last four
    // digits stand in it, all of which goes with the number. 'runText' is empty otherwise, and
    // once a masking replacement has masked the number.
    QString runText;
    qsizetype runFirst = 0;
    qsizetype runLast = 0;
    qsizetype runLastFour = 0;
};

// Trims blanks off 'text' (written back) and looks for the first card number in it, as the
// masking finds cards (common/CardFinder.h, digits of any script), passing over a shipment's
// number (common/CardMasking.h: "Tracking Number" after it on its line), which is no card. With
// 'anyLength' a run of digits counts only as a whole and is never searched inside. One pass over
// the text: a long text costs time in proportion to its length.
std::optional<FoundCard> CheckForCCNumber(QString& text, bool anyLength);
// Whether the number found stands in the text (separators ignored, digits by their value).
bool CreditCardInString(const FoundCard& card, const QString& text);
// The text with the first occurrence of the number found replaced by "DELETED CC#"
// or, without 'deleteIt', by the masked number, its last four digits in the script they were
// typed in. When the number's bounds inside its run of digits were not certain, every card that
// overlaps it goes with it (or keeps only the number's last four digits), so a neighbour's digits
// never leave part of the card readable. An occurrence that a "Tracking Number" label names (on its line, before any
// further card) is a shipment's and stays; the next occurrence is replaced, and with none the
// text comes back unchanged.
QString CreditCardISM(FoundCard& card, const QString& text, bool deleteIt);
// The screen without a question: every card of the text (searching inside long runs) is
// replaced as CreditCardISM replaces one; only a shipment's number stays. Masking gives what
// MaskOutgoingText gives.
QString ScreenOutEveryCard(const QString& text, bool deleteIt);
// Checks one typed card number; trims it (written back) and, for 15 digits starting with 3
// or 16 digits starting otherwise, writes it back grouped with dashes, its digits as typed.
bool EditCreditCardNumber(QString& cardText, bool required);
