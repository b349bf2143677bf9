#pragma once

#include <QDate>
#include <QList>

// The dates of a recurring series of contacts from a Starting date S to a Through date T.

enum class RecurrencePattern { Daily, Weekly, BiWeekly, Monthly };

// The number of steps after S: whole days (Daily), Sundays after S up to and including T
// (Weekly), half of those rounded half to even (BiWeekly), calendar months (Monthly).
qint64 RecurrenceSteps(RecurrencePattern pattern, const QDate& start, const QDate& through);
// The longest series a window stores: this many steps after the Starting date.
inline constexpr qint64 kMostRecurrenceSteps = 32767;
// The date of every step 0..N: S plus i days, 7 i days, 14 i days or i calendar months (a day
// the month lacks becomes its last day). Weekly, BiWeekly and Monthly may end after T.
QList<QDate> RecurringContactDates(RecurrencePattern pattern, const QDate& start, const QDate& through);
