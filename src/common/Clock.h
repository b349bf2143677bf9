#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

// The desk's idea of "now": every date and time the program stamps or compares with today
// comes from here, so that tests can stand on a fixed day.
namespace Clock {

QDateTime now();
QDate today();
// Replaces the clock; an empty function restores the system clock.
void setNow(std::function<QDateTime()> source);

} // namespace Clock
