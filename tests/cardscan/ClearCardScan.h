#pragma once

#include <QString>
#include <QStringList>

// The check that no card number is left in the clear in what the tests write: every database
// and file under a folder is searched for Luhn-valid numbers of 13 to 19 digits, and for masked
// cards that show more than their last four digits.
//
// A number is a run of digit groups joined by single blanks, dashes, slashes or dots
// ("4111 1111 1111 1111", "4111-1111-1111-1111", "1204/4111111111111111"), standing apart from
// letters and digits (so the digits inside cipher text and hashes never count); every stretch
// of whole groups with 13 to 19 digits is tested, and so is every stretch of 14 to 19 digits
// that cuts into a group (a card glued to a neighbouring number), as a card of an issuer's range.
// A long stretch of "x"s followed by other than four digits is a card masked in the wrong place.
// GUIDs (8-4-4-4-12 hex digits) are ids, never searched.
// A database value or a line of a file that holds the marker below is not searched: a test that
// stores a card number in the clear on purpose puts the marker into the same value or line.
namespace ClearCardScan {

inline const QString kMarker = QStringLiteral("TESTCARD");

// The clear card numbers in one text, as they stand there, their digits (of any script) written
// "0" to "9".
QStringList numbersIn(const QString& text);
// What was found under the folder, one line each: where, and the number with all but its last
// four digits hidden. SQLite databases are read table by table, every other file as text lines,
// except documents and pictures (PDF, PNG, GIF, JPEG, BMP, ICO).
QStringList scanFolder(const QString& folder);

} // namespace ClearCardScan
