#include "TSChanges.h"

#include <platform/db/ChangeSteps.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

std::optional<qint32> CountBookings(const QSqlDatabase& db, BookedBy by, qint32 id, QSqlError* error)
{
    const QString sql = by == BookedBy::Provider
                            ? QStringLiteral("SELECT COUNT(*) FROM TimedService WHERE ProviderID = ?")
                            : QStringLiteral("SELECT COUNT(*) FROM TimedService WHERE ServicesID = ?");
    const auto count = Sql::scalar(db, sql, {id}, error);
    if (!count)
        return std::nullopt;
    return count->toInt();
}

TSDeleteResult DeleteUnlessBooked(BookedBy by, qint32 id, const QString& countProcedure, const QString& procedure,
                                  const std::function<bool(Transaction&, QSqlError*)>& removal)
{
    TSDeleteResult result;
    ChangeSteps change(Db::main(), kTimedServiceLock);
    change.step(countProcedure, [&](Transaction& transaction, QSqlError* error) {
        const auto count = CountBookings(transaction.db(), by, id, error);
        result.bookings = count.value_or(0);
        return count.has_value();
    });
    if (!change.failed() && result.bookings == 0)
        change.step(procedure, removal) && change.commit();
    result.status = TSStoreStatus::of(change);
    return result;
}

QList<NamedId> ReadNamedIds(const QString& sql, const QString& procedure, TSStoreStatus* status)
{
    QSqlQuery query = Sql::run(Db::main(), sql);
    QList<NamedId> entries;
    while (query.next())
        entries.append({query.value(1).toString(), query.value(0).toInt()});
    SetTSStoreStatus(status, query.lastError().isValid() ? TSStoreStatus::failed(procedure, query.lastError())
                                                         : TSStoreStatus());
    return entries;
}
