#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// The texts that tie slots, bookings and row limits together: times of day "hh:mm AM" and the
// three-letter weekday names of ResType.DayOfWeek. Always English, whatever the user's locale,
// because rows are matched by comparing these texts exactly.
namespace ResTime {

// "09:30 AM", "12:00 PM": two-digit hour on the 12-hour clock, two-digit minute, AM or PM.
QString text(const QTime& time);
// The time of an "hh:mm AM" text (exactly that form, 8 characters); nothing for any other text.
std::optional<QTime> parse(const QString& text);
// Minutes of an interval code 0..4 (6, 10, 15, 30, 60); 0 for any other code.
int intervalMinutes(int code);
// The slot times from 'first' to 'last' in steps of the interval code, both ends included; empty
// for an interval code outside 0..4 or a text that is not a time.
QStringList slots(const QString& first, const QString& last, int intervalCode);

// The row labels of the booking calendar: as slots, but the count of rows with the header is
// rounded half to even (09:00 AM to 05:15 PM by 30 minutes ends at 05:00 PM).
QStringList calendarSlots(const QString& first, const QString& last, int intervalCode);

// "Sun" .. "Sat".
QString dayAbbreviation(const QDate& date);
// "Sunday" .. "Saturday".
QString dayName(const QDate& date);

} // namespace ResTime
