/*
 * Reads the locations that offer a category or a service, and the list of providers available for
 * a date and time. The location lookups share one helper, which turns ids into names and sorts
 * them. The availability list first selects services and then asks the schedule store for the
 * providers of each. Results come back as lists, while success or failure goes to the caller's
 * status.
 */
#include "TSCalendarData.h"

#include "ScheduleStore.h"

#include <common/modDatabaseOther.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <algorithm>

namespace {

// Collects the ids first and looks up the names afterwards. The sort ignores case, and equal names
// keep the query's order.
QList<NamedId> readLocations(const QString& sql, qint32 id, const QString& procedure, TSStoreStatus* status)
{
    QSqlQuery query = Sql::run(Db::main(), sql, {id});
    QList<qint32> ids;
    while (query.next())
        ids.append(query.value(0).toInt());
    // next() returns false both at the end of the rows and on an error, so the error has to be
    // checked after the loop.
    if (query.lastError().isValid()) {
        SetTSStoreStatus(status, TSStoreStatus::failed(procedure, query.lastError()));
        return {};
    }
    QList<NamedId> locations;
    for (qint32 locationId : ids)
        locations.append({GetOtherValue(locationId), locationId});
    std::stable_sort(locations.begin(), locations.end(), [](const NamedId& a, const NamedId& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    SetTSStoreStatus(status, TSStoreStatus());
    return locations;
}

} // namespace

// DISTINCT is needed because several services of a category can share a location.
QList<NamedId> GetLocationsByC(qint32 categoryId, TSStoreStatus* status)
{
    return readLocations(QStringLiteral("SELECT DISTINCT LocationID FROM Services WHERE CategoryID = ?"), categoryId,
                         QStringLiteral("GetLocationsByC"), status);
}

QList<NamedId> GetLocationsByS(qint32 serviceId, TSStoreStatus* status)
{
    return readLocations(QStringLiteral("SELECT LocationID FROM Services WHERE ServicesID = ?"), serviceId,
                         QStringLiteral("GetLocationsByS"), status);
}

// An id of 0 means not chosen: without a category the location selects the services, without a
// service the category does, and otherwise all three ids must match.
QList<AvailabilityRow> GetAvailability(qint32 locationId, qint32 categoryId, qint32 serviceId, const QDate& date,
                                       const QString& time, TSStoreStatus* status)
{
    const QString procedure = QStringLiteral("GetAvailability");
    const QString select = QStringLiteral("SELECT CategoryID, ServicesID, ServiceName FROM Services WHERE ");
    const QString order = QStringLiteral(" ORDER BY CategoryID, ServiceName, ServicesID");
    QSqlQuery query;
    if (categoryId == 0)
        query = Sql::run(Db::main(), select + QStringLiteral("LocationID = ?") + order, {locationId});
    else if (serviceId == 0)
        query = Sql::run(Db::main(), select + QStringLiteral("CategoryID = ?") + order, {categoryId});
    else
        query = Sql::run(Db::main(),
                         select + QStringLiteral("CategoryID = ? AND ServicesID = ? AND LocationID = ?") + order,
                         {categoryId, serviceId, locationId});
    struct Service
    {
        qint32 categoryId;
        qint32 serviceId;
        QString name;
    };
    QList<Service> services;
    while (query.next())
        services.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString()});
    if (query.lastError().isValid()) {
        SetTSStoreStatus(status, TSStoreStatus::failed(procedure, query.lastError()));
        return {};
    }
    QList<AvailabilityRow> rows;
    for (const Service& service : services) {
        TSStoreStatus read;
        QList<NamedId> providers = GetProvidersByST(date, time, service.name, &read);
        // Stops at the first failed lookup and returns the rows gathered so far, so the caller
        // must check the status to know the list is incomplete.
        if (!read) {
            SetTSStoreStatus(status, TSStoreStatus::failed(procedure, read.error));
            return rows;
        }
        std::stable_sort(providers.begin(), providers.end(), [](const NamedId& a, const NamedId& b) {
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
        const QString category = GetOtherValue(service.categoryId);
        // A service without providers adds no row.
        for (const NamedId& provider : providers)
            rows.append({category, service.name, provider.name, service.categoryId, service.serviceId, provider.id});
    }
    SetTSStoreStatus(status, TSStoreStatus());
    return rows;
}
