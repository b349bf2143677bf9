#pragma once

#include <QString>

#include <functional>

struct CardInText;

// The one masking helper for what the desk typed: every copy of it that is logged, kept in an
// audit record or leaves the program goes through here, so no more than the last four digits of
// a card are ever readable outside the program.

// The text with every card number that the screen would find (CardFinder.h, every stretch of
// whole groups of a run tried) masked. A card whose bounds are certain becomes one word: an "x" for each digit but
// the last four, then those four, its separators gone ("xxxxxxxxxxxx1111"). Cards that overlap,
// whose bounds are therefore not certain, keep only the chosen card's last four digits readable:
// every other digit from the first of them to the last becomes an "x", the separators stay. The four digits shown stay
// in the script they were typed in. A text without a card comes back as it is (never a null text).
QString MaskCardNumbers(const QString& text);
// Text as it leaves the program (print, PDF, RTF, e-mail, files, message pages): masked as
// MaskCardNumbers masks it, whatever the screening option says, but for a shipment's number
// (FindCardsOtherThanShipments), which stays as typed, as the card screen keeps it. Under a field
// whose label holds "Tracking Number" the value's number stays when it is the whole value; any
// other card in the value is masked.
QString MaskOutgoingText(const QString& text, const QString& label = QString());

// Calls 'found' with each card of the text, as FindCardNumbers finds them, that is no shipment's
// number, in order, until it answers false. A shipment's number is the one number that "Tracking
// Number" (this case) directly names: it follows the number with nothing but blanks and
// punctuation between them on its line, the number's bounds are certain and no card's word stands
// before it ("Card 4111 1111 1111 1111 Tracking Number" is a card). A card beside it
// (another number between them, a word, a line break) or inside a longer run of digits is found.
void FindCardsOtherThanShipments(const QString& text, bool wholeRunsOnly,
                                 const std::function<bool(const CardInText&)>& found);
// Whether the number of the text that ends at 'last' is a shipment's, as
// FindCardsOtherThanShipments judges one.
bool IsShipmentNumber(const QString& text, qsizetype last);
