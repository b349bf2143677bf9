#pragma once

#include "ResStoreStatus.h"

#include <QDate>

// Removes, for every reservation type, the bookings, unavailability counts, wait-list requests
// and row limits dated before the day; rows dated on the day itself stay. The four deletes are
// one transaction under the lock "Reservation", with the activity-log lines of a batch around its
// commit (common/BatchLog.h): a failure deletes nothing.
ResStoreStatus DeleteReservations(const QDate& before);
