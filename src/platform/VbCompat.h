#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// The conversions and formats of the original language runtime that the system's
// texts and stored values depend on. Later areas extend this module rather than
// writing their own.
namespace Vb {

// Banker's rounding (half to even), as CInt and CLng convert.
int CInt(double value);
qint32 CLng(double value);
// Whether CInt / CLng can hold the value after rounding (otherwise the conversion overflows).
bool FitsCInt(double value);
bool FitsCLng(double value);
// CDbl of a typed text; nothing for a text that is no number or a number beyond the range of a
// double ("1e309"), where the runtime fails with a type mismatch or an overflow.
std::optional<double> CDbl(const QString& text);
// CLng of a typed text (a decimal rounded half to even); nothing for a text that is no number
// or a number beyond 32 bits, where the runtime fails with a type mismatch or an overflow.
std::optional<qint32> CLng(const QString& text);

// IsNumeric: blanks around, a sign, one decimal point, "," grouping, a leading
// currency symbol and an exponent are accepted.
bool IsNumeric(const QString& text);
// Val-like parse of an IsNumeric text; 0 for anything else.
double toNumber(const QString& text);
// CBool of a text: "True" or "False" in any letter case, or a number (true unless 0), blanks
// around allowed; nothing for any other text (the runtime's type mismatch).
std::optional<bool> CBool(const QString& text);

// The short and long date formats of the desk (the Windows US defaults).
QString shortDateFormat(); // "M/d/yyyy"
QString longDateFormat();  // "dddd, MMMM d, yyyy"

// IsDate / CDate: the short date format, the database form "yyyy/mm/dd", ISO dates and month names.
// A month and day without a year ("1/5") lie in the year of 'today' (the desk's date unless a valid one is given).
bool IsDate(const QString& text);
std::optional<QDate> CDate(const QString& text);
std::optional<QDate> CDate(const QString& text, const QDate& today);
QString shortDate(const QDate& date);
// Where the desk's date comes from when a caller gives none (the desk clock installs itself
// here); an empty function restores the system date.
void setTodaySource(std::function<QDate()> source);

// The day the runtime counts dates from: a time of day without a date lies on it.
QDate zeroDate(); // 1899-12-30
// CDate of a text holding a date, a time of day ("2:30 pm", "14:30", "9 AM") or both;
// a time alone lies on zeroDate(). Plain numbers are not dates here.
std::optional<QDateTime> CDateTime(const QString& text);
QString longDate(const QDate& date);

// Format with the language's date/time patterns: d dd ddd dddd m mm mmm mmmm yy yyyy
// h hh n nn s ss, "mm" after an hour meaning minutes, "am/pm" and "AM/PM", "Long Date", "Short Date".
// Letters compare without regard to case, as in the original patterns ("MM/DD/YYYY").
QString Format(const QDateTime& value, const QString& pattern);
QString Format(const QDate& value, const QString& pattern);
// Format of a text: a text holding a date in the date pattern, any other text unchanged.
QString Format(const QString& value, const QString& pattern);
// Format of numbers with "0", "#", "," and "." patterns ("000", "#.0", "#,##0.00").
QString FormatNumber(double value, const QString& pattern);

// The text's bytes in the Windows ANSI code page (1252); characters outside it become "?".
QByteArray toAnsi(const QString& text);
// The byte of one character in code page 1252, or -1 when the code page has none for it.
int ansiByte(char32_t codePoint);
// Bytes of code page 1252 as text; the five unused bytes keep their own value, so every byte
// string reads and writes back unchanged.
QString fromAnsi(const QByteArray& bytes);

// "yyyy/mm/dd", the form every date is stored in.
QString dbDate(const QDate& date);
// The audit stamp "dddd, MM/DD/YYYY at hh:mm am/pm".
QString auditDateText(const QDateTime& when);

} // namespace Vb
