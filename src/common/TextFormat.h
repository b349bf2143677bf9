#pragma once

#include "Clock.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Tidying, testing and formatting of what users type; no database access. The helpers
// that take a text by reference rewrite the caller's variable as well as returning.

// With defaultCountry exactly "USA" or "Canada", strips "()-." and blanks from 'text' and
// lays out 7 digits as defaultAreaCode + " 000-0000" and 10 digits as "(000) 000-0000";
// any other country leaves 'text' untouched. The option-reading form lives with the
// option readers (startup/PhoneNumberOption.h).
QString FormatPhoneNumber(QString& text, const QString& defaultCountry, const QString& defaultAreaCode);
// The time as "hh:mm AM/PM", or "Oops" for a text that is not a plain time of day.
QString FormatTimeText(const QString& text);
// Proper case plus the name rules (O'Hara, Smith-Jones, McDonald, M/M, "and", III/II/IV).
QString ProperCaseText(QString& text);

// A weekday mask holds 7 characters, Sunday first; "1" selects the day.
QString DaysToText(const QString& mask);
bool IsTodaySelected(const QString& mask, const QDate& today = Clock::today());

bool IsValidDate(const QString& text);
QDate FirstOfMonth(const QDate& date);
QDate FirstOfPreviousMonth(const QDate& date);
// The Sunday on or before the date; the time of day is kept.
QDateTime StartOfWeek(const QDateTime& date);
QDate StartOfWeek(const QDate& date);
int DaysInMonth(int month, int year);

// Every character up to the last blank (or all but the last four when there is no blank)
// becomes "x", blanks and hyphens excepted.
QString MaskCardDigits(QString& text);
// A count and its noun, agreeing in number: "1 record", "0 records", "1,250 records" (the count
// grouped by thousands with ",", as the desk's counts are written).
QString CountOf(qint64 count, const QString& one, const QString& many);
// What a letter's closing line begins with: the valediction and ", ", or nothing when the site
// has no valediction, so that no closing opens on a lone comma.
QString ValedictionOpening(const QString& valediction);
// The "City, State" of an address: the comma only between a city and a state, so that an
// address without one of them shows no lone comma.
QString CityAndState(const QString& city, const QString& state);
// The same followed by the postal code after 'gap'; nothing but what is there when a part is blank.
QString CityStatePostal(const QString& city, const QString& state, const QString& postal, const QString& gap);
// Query-string encoding of the text's ANSI bytes: letters and digits stay, a blank is "+",
// every other byte "%XX". A blank text gives "%20".
QString URLEncode(const QString& text);

// Cuts the text into pieces of at most 'maxUnits' UTF-16 units, in order, so that joining
// them gives the text back. A piece never ends between the two halves of a surrogate pair:
// it ends one unit earlier and the pair starts the next piece. 'maxUnits' is at least 2.
QStringList SplitTextChunks(const QString& text, qsizetype maxUnits);
// The rule of every cut of a stored text: the end of the piece [start, end), moved back one
// unit when it falls between the two halves of a surrogate pair (unless the piece would be
// left without a whole character).
qsizetype WholeCharacterCut(const QString& text, qsizetype start, qsizetype end);

// The upper bound of a list, or -1 when it is empty or the bound does not fit 16 bits.
template <typename List> qint16 SafeUBound(const List& list)
{
    const auto upper = static_cast<qint64>(list.size()) - 1;
    return upper > 32767 ? qint16(-1) : static_cast<qint16>(upper);
}

bool IsEmailAddress(const QString& text);
bool IsWebAddress(const QString& text);
