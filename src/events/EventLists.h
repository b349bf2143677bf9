#pragma once

#include <QDate>
#include <QList>
#include <QStringList>

// The guest events lists printed from the main window's Events tab. Each list gives the
// events marked "Print on Guest Events List", one row of 10 cells per event in the column
// positions the printouts read; cells a list does not use stay empty. Events live on the
// common connection when the site shares its events (gCommonEvents). A failure shows the
// error box and leaves the rows read so far.

inline constexpr int kEventListColumns = 10;

// Clears every starting date that sorts before "1" (blank ones), so those events count as on-going.
void UpdateEventDates();

// Events without a starting date: location, name, telephone, dark, prices, notes and time.
QList<QStringList> GetContinuousEvents();

// Events running between 'from' and 'to' (today minus 7 to today plus 21 days unless both are
// valid): the on-going cells and the starting and through dates.
QList<QStringList> GetCurrentEvents(const QDate& from = QDate(), const QDate& to = QDate());

// Events starting 22 days or more after today: location, name, starting and through dates.
QList<QStringList> GetFutureEvents();
