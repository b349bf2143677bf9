#pragma once

#include <QString>

// Finding a payment-card number in free text and taking it out again. Screening is two
// steps over shared state: CheckForCCNumber remembers the number it found, and
// CreditCardInString / CreditCardISM work on that number until the next check.

// The digits of the number found by the last CheckForCCNumber ("" when it found none);
// a masking CreditCardISM leaves the masked form here.
inline QString gFoundCardNumber;

// Trims blanks off 'text' (written back) and looks for the first card number in it. Blanks,
// dashes and other separators do not break a run of digits, letters do. Runs longer than 16
// digits are searched for a number inside them unless 'anyLength' is set. One pass over the
// text: a long text costs time in proportion to its length.
bool CheckForCCNumber(QString& text, bool anyLength);
// The text with every card number that CheckForCCNumber would find (searching inside long
// runs) masked as CreditCardISM masks it: all digits but the last four become "x" and the
// separators between them go. For copies of screened text kept in audit records and logs;
// leaves gFoundCardNumber alone.
QString MaskCardNumbers(const QString& text);
// Text as it leaves the program (print, PDF, RTF, e-mail): every card number masked as
// MaskCardNumbers masks it, whatever the screening option says. A number followed on its own
// line by "Tracking Number" (before any further number) is a shipment and stays as typed, as the
// card screen keeps it; so does a value whose label holds "Tracking Number". Every text the desk
// typed that a printout or message carries goes through here.
QString MaskOutgoingText(const QString& text, const QString& label = QString());
// Whether the number last found stands in the text (separators ignored).
bool CreditCardInString(const QString& text);
// The text with the first occurrence of the number last found replaced by "DELETED CC#"
// or, without 'deleteIt', by the masked number. A number followed later by "Tracking
// Number" is a shipment, and the text comes back unchanged.
QString CreditCardISM(const QString& text, bool deleteIt);
// Checks one typed card number; trims it (written back) and, for 15 digits starting with 3
// or 16 digits starting otherwise, writes it back grouped with dashes.
bool EditCreditCardNumber(QString& cardText, bool required);
