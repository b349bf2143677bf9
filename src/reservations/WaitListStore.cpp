/*
 * Stores and reads wait list requests and counts the requests that found no free slot. Each call
 * is a single statement on the main connection, so no transaction is opened here; where a result
 * is needed from a write, RETURNING delivers it in the same step. Typed names and contacts pass
 * through WaitListText before they are stored. The list has one definition, WaitListReading, which
 * GetWaitList reads at once and which other callers can read in their own way.
 */
#include "WaitListStore.h"

#include "BookingStore.h"

#include <common/SqlText.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

namespace {

const QString kInsert = QStringLiteral("INSERT INTO ResWaitList (ResTypeID, RequestedDate, RequestedBy, HowToContact) "
                                       "VALUES (?, ?, ?, ?) RETURNING WaitListID");
// Returns a row only if one was deleted, which is how DeleteWaitList tells a removal from a
// request already gone.
const QString kDelete = QStringLiteral("DELETE FROM ResWaitList WHERE WaitListID = ? RETURNING WaitListID");
// Both ends of the range are included, and WaitListID orders the requests within one date.
const QString kSelect =
    QStringLiteral("SELECT WaitListID, RequestedDate, RequestedBy, HowToContact FROM ResWaitList WHERE ResTypeID = ? "
                   "AND RequestedDate >= ? AND RequestedDate <= ? ORDER BY RequestedDate, WaitListID");
const QString kOldest = QStringLiteral(
    "SELECT WaitListID, RequestedDate, RequestedBy, HowToContact FROM ResWaitList WHERE ResTypeID = ? "
    "AND RequestedDate = ? ORDER BY WaitListID LIMIT 1");
// One statement: two desks counting at once never lose a request nor make a second row.
const QString kCount = QStringLiteral(
    "INSERT INTO ResTrackUn (ResTypeID, RequestedDate, RequestCount) VALUES (?, ?, 1) "
    "ON CONFLICT (ResTypeID, RequestedDate) DO UPDATE SET RequestCount = ResTrackUn.RequestCount + 1 "
    "RETURNING RequestCount");

// Reads by position, so kSelect and kOldest must keep the same four columns in this order.
WaitListEntry entry(const QSqlQuery& query)
{
    return {query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(), query.value(3).toString()};
}

} // namespace

// The apostrophes are reduced last, on the text PrepareSQLText has already worked over.
QString WaitListText(const QString& typed)
{
    QString text = typed;
    return SingleApostrophes(PrepareSQLText(text, false));
}

std::optional<qint32> InsertWaitList(qint32 resTypeId, const QDate& date, const QString& requestedBy,
                                     const QString& howToContact, ResStoreStatus* status)
{
    QSqlError error;
    const auto id = Sql::insertId(
        Db::main(), kInsert,
        {resTypeId, ResDateText(date), WaitListText(requestedBy), WaitListText(howToContact)}, &error);
    if (!id) {
        SetResStoreStatus(status, ResStoreStatus::failed(QStringLiteral("InsertWaitList"), error));
        return std::nullopt;
    }
    SetResStoreStatus(status, {});
    return qint32(*id);
}

std::optional<bool> DeleteWaitList(qint32 waitListId, ResStoreStatus* status)
{
    QSqlError error;
    // Three results: a returned id means removed (true), no id and no error means it was not there
    // (false), and an error gives nothing.
    const auto gone = Sql::scalar(Db::main(), kDelete, {waitListId}, &error);
    if (!gone && error.isValid()) {
        SetResStoreStatus(status, ResStoreStatus::failed(QStringLiteral("DeleteWaitList"), error));
        return std::nullopt;
    }
    SetResStoreStatus(status, {});
    return gone.has_value();
}

// Joins connection, statement and row conversion in one place, so every reader of the list gets
// the same filter and order. The conversion returns an entry for each row it is given.
ListReading<WaitListEntry> WaitListReading(const UnavailabilityFilter& filter)
{
    ListReading<WaitListEntry> reading;
    reading.db = Db::main();
    reading.read = StatementRows<WaitListEntry>(
        kSelect, {filter.resTypeId, ResDateText(filter.from), ResDateText(filter.through)},
        [](const QSqlQuery& query) { return std::optional<WaitListEntry>(entry(query)); });
    return reading;
}

QList<WaitListEntry> GetWaitList(const UnavailabilityFilter& filter, ResStoreStatus* status)
{
    // The condition of the conditional runs first, so ReadListAtOnce has filled the error before
    // WaitListFailure uses it.
    QList<WaitListEntry> entries;
    QSqlError error;
    // On a failure the requests read before it are kept with it.
    SetResStoreStatus(status, ReadListAtOnce(WaitListReading(filter), 0, entries, &error)
                                  ? ResStoreStatus{}
                                  : WaitListFailure(error));
    return entries;
}

// Fixes the procedure name, so a failure reads the same whichever way the list was read.
ResStoreStatus WaitListFailure(const QSqlError& error)
{
    return ResStoreStatus::failed(QStringLiteral("GetWaitList"), error);
}

std::optional<WaitListEntry> GetNextWaitListEntry(qint32 resTypeId, const QDate& date)
{
    // next() is false both for no request and for a failed query; with no status to fill, the two
    // look alike to the caller.
    QSqlQuery query = Sql::run(Db::main(), kOldest, {resTypeId, ResDateText(date)});
    if (!query.next())
        return std::nullopt;
    return entry(query);
}

std::optional<qint64> TrackResUnAvail(qint32 resTypeId, const QDate& date, ResStoreStatus* status)
{
    QSqlError error;
    // The first request for a type and date inserts a row and returns 1; the second hits the
    // conflict and returns 2. The statement yields a count whenever it succeeds, so a missing one
    // is reported as a failure even without a database error.
    const auto count = Sql::scalar(Db::main(), kCount, {resTypeId, ResDateText(date)}, &error);
    if (!count) {
        SetResStoreStatus(status, ResStoreStatus::failed(QStringLiteral("TrackResUnAvail"),
                                                 error.isValid() ? error : QSqlError(QString(), QStringLiteral("No count returned."))));
        return std::nullopt;
    }
    SetResStoreStatus(status, {});
    return count->toLongLong();
}
