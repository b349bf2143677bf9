#include "ReservationSearch.h"

#include "BookingStore.h"

#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

namespace {

const QString kColumns = QStringLiteral("SELECT r.ReservationDate, r.ReservationFor, r.ListItem, r.AvailableHere, "
                                        "r.Price, t.Category FROM Reservation r "
                                        "LEFT JOIN ResType t ON t.ResTypeID = r.ResTypeID WHERE ");
const QString kByType = QStringLiteral("r.ReservationDate >= ? AND r.ReservationDate <= ? AND r.ResTypeID = ? "
                                       "ORDER BY r.ReservationDate DESC, r.ReservationID");
const QString kInRange = QStringLiteral("r.ReservationDate >= ? AND r.ReservationDate <= ? AND ");
const QString kByDate = QStringLiteral(" ORDER BY r.ReservationDate, r.ReservationID");
const QString kUnavailable =
    QStringLiteral("SELECT RequestedDate, RequestCount FROM ResTrackUn WHERE RequestedDate >= ? AND "
                   "RequestedDate <= ? AND ResTypeID = ? ORDER BY RequestedDate");
const QString kSchedule = QStringLiteral("SELECT ColumnHeader, Option4 FROM ResType WHERE ResTypeID = ?");

std::optional<ReservationListRow> listRow(const QSqlQuery& query)
{
    ReservationListRow row;
    row.reservationDate = Vb::Format(query.value(0).toString(), QStringLiteral("yyyy/mm/dd"));
    row.reservationFor = query.value(1).toString();
    row.listItem = query.value(2).toString();
    row.availableHere = query.value(3).toString();
    row.price = query.value(4).toDouble();
    row.category = query.value(5).toString();
    return row;
}

// The typed text as a "contains" pattern: its own wildcards kept.
QString containsPattern(const QString& name)
{
    return Dialect::likePattern(QLatin1Char('%') + name + QLatin1Char('%'));
}

} // namespace

ListReading<ReservationListRow> ReportWriterReading(const ReportWriterFilter& filter)
{
    ListReading<ReservationListRow> reading;
    reading.db = Db::main();
    reading.read = StatementRows<ReservationListRow>(
        kColumns + kByType, {ResDateText(filter.from), ResDateText(filter.through), filter.resTypeId}, listRow);
    return reading;
}

ListReading<ReservationListRow> NameSearchReading(const NameFilter& filter)
{
    ListReading<ReservationListRow> reading;
    reading.db = Db::main();
    const QString like = Dialect::of(reading.db).likeSql(QStringLiteral("r.ReservationFor"));
    reading.read =
        filter.dated()
            ? StatementRows<ReservationListRow>(
                  kColumns + kInRange + like + kByDate,
                  {ResDateText(filter.from), ResDateText(filter.through), containsPattern(filter.name)}, listRow)
            : StatementRows<ReservationListRow>(kColumns + like + kByDate, {containsPattern(filter.name)}, listRow);
    return reading;
}

QList<UnavailabilityRow> GetResUnAvail(const UnavailabilityFilter& filter, ResStoreStatus* status)
{
    QSqlQuery query =
        Sql::run(Db::main(), kUnavailable, {ResDateText(filter.from), ResDateText(filter.through), filter.resTypeId});
    QList<UnavailabilityRow> rows;
    while (query.next())
        rows << UnavailabilityRow{query.value(0).toString(), query.value(1).toLongLong()};
    SetResStoreStatus(status, query.lastError().isValid()
                                  ? ResStoreStatus::failed(QStringLiteral("GetResUnAvail"), query.lastError())
                                  : ResStoreStatus{});
    return rows;
}

std::optional<ResScheduleRW> GetResScheduleRW(qint32 resTypeId, ResStoreStatus* status)
{
    QSqlQuery query = Sql::run(Db::main(), kSchedule, {resTypeId});
    if (query.lastError().isValid()) {
        SetResStoreStatus(status, ResStoreStatus::failed(QStringLiteral("GetResScheduleRW"), query.lastError()));
        return std::nullopt;
    }
    SetResStoreStatus(status, {});
    if (!query.next())
        return std::nullopt;
    return ResScheduleRW{query.value(0).toString(), query.value(1).toBool()};
}
