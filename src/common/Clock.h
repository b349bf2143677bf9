#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>

#include <functional>

// The desk's idea of "now": every date and time the program stamps or compares with today
// comes from here, so that tests can stand on a fixed day.
namespace Clock {

QDateTime now();
QDate today();
// Now by the clock every desk of the database shares (SharedClock::nowForStamp), in this desk's time
// zone: the stamp of a record every desk reads (an entry's creation, its notes and history, a
// contact's or an event's). The desk's own clock where the database cannot tell; the save that
// follows then fails as well.
QDateTime sharedNow(const QSqlDatabase& db);
// Replaces the clock; an empty function restores the system clock.
void setNow(std::function<QDateTime()> source);

} // namespace Clock
