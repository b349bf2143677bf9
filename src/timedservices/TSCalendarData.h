#pragma once

#include "TSStoreStatus.h"
#include "TimedServiceRecords.h"

#include <QDate>
#include <QList>
#include <QString>

// What the availability calendar reads besides its grids: the locations its filters leave and
// the services and providers free at a chosen time.

// The locations of the category's services, or of the one service, by name; the name is the
// location's pick-list value (empty when that is gone).
QList<NamedId> GetLocationsByC(qint32 categoryId, TSStoreStatus* status = nullptr);
QList<NamedId> GetLocationsByS(qint32 serviceId, TSStoreStatus* status = nullptr);

// A row of the availability list.
struct AvailabilityRow
{
    QString category;
    QString service;
    QString provider;
    qint32 categoryId = 0;
    qint32 serviceId = 0;
    qint32 providerId = 0;
};

// The services the filters leave (no category: those at the location; a category alone: every
// service of the category wherever it is; a category and a service: that service at the location),
// each with the providers who perform it and work at the time ("HH:MM") of the date, ordered by
// category id, service name and provider. Bookings play no part.
QList<AvailabilityRow> GetAvailability(qint32 locationId, qint32 categoryId, qint32 serviceId, const QDate& date,
                                       const QString& time, TSStoreStatus* status = nullptr);
