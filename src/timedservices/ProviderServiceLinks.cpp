#include "ProviderServiceLinks.h"

#include <platform/db/ChangeSteps.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

namespace {

const QString kInsertLink =
    QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) VALUES (?, ?, 1, ?)");

std::optional<bool> otherServiceKeepsName(const QSqlDatabase& db, qint32 serviceId, const QString& name,
                                          QSqlError* error)
{
    const auto count = Sql::scalar(db,
                                   QStringLiteral("SELECT COUNT(*) FROM Services WHERE ServiceName = ? AND "
                                                  "ServicesID <> ?"),
                                   {name, serviceId}, error);
    if (!count)
        return std::nullopt;
    return count->toInt() > 0;
}

} // namespace

std::optional<bool> GetProviderAllServices(qint32 providerId)
{
    const auto flag = Sql::scalar(Db::main(), QStringLiteral("SELECT AllServices FROM Providers WHERE ProvidersID = ?"),
                                  {providerId});
    if (!flag)
        return std::nullopt;
    return flag->toInt() != 0;
}

QStringList GetServicesByP(qint32 providerId, TSStoreStatus* status)
{
    QSqlQuery query = Sql::run(Db::main(),
                               QStringLiteral("SELECT NoteField FROM EvConText WHERE EvConKey = ? AND EvConType = ? "
                                              "ORDER BY EvConTextID"),
                               {providerId, kServiceLinkKind});
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    SetTSStoreStatus(status, query.lastError().isValid()
                                 ? TSStoreStatus::failed(QStringLiteral("GetServicesByP"), query.lastError())
                                 : TSStoreStatus());
    return names;
}

void MoveLinkedServices(QStringList& available, QStringList& selected, const QStringList& links)
{
    for (const QString& link : links) {
        const qsizetype count = available.size();
        for (qsizetype i = 0; i < count && i < available.size(); ++i) {
            if (available.at(i).compare(link, Qt::CaseInsensitive) == 0) {
                selected << available.takeAt(i);
                // The entry after it now stands at i and is passed over.
            }
        }
    }
}

TSStoreStatus UpdateProviderServices(qint32 providerId, bool allServices, const QStringList& services)
{
    if (providerId == 0)
        return {};
    const QString procedure = QStringLiteral("UpdateProviderServices");
    ChangeSteps change(Db::main(), kTimedServiceLock);
    change.step(procedure,
                [&](Transaction& transaction, QSqlError* error) {
                    if (!DeleteProviderServices(transaction, providerId, error))
                        return false;
                    QSqlQuery update = Sql::run(
                        transaction.db(), QStringLiteral("UPDATE Providers SET AllServices = ? WHERE ProvidersID = ?"),
                        {allServices, providerId});
                    if (update.lastError().isValid()) {
                        *error = update.lastError();
                        return false;
                    }
                    if (update.numRowsAffected() != 1) {
                        *error = TSRecordGone(QStringLiteral("provider"));
                        return false;
                    }
                    if (allServices)
                        return true;
                    for (const QString& service : services) {
                        if (!Sql::exec(transaction.db(), kInsertLink, {providerId, kServiceLinkKind, service}, error))
                            return false;
                    }
                    return true;
                }) &&
        change.commit();
    return TSStoreStatus::of(change);
}

bool DeleteProviderServices(Transaction& transaction, qint32 providerId, QSqlError* error)
{
    return Sql::exec(transaction.db(), QStringLiteral("DELETE FROM EvConText WHERE EvConKey = ? AND EvConType = ?"),
                     {providerId, kServiceLinkKind}, error);
}

bool DeleteServiceProviders(Transaction& transaction, qint32 serviceId, const QString& serviceName, QSqlError* error)
{
    const auto shared = otherServiceKeepsName(transaction.db(), serviceId, serviceName, error);
    if (!shared)
        return false;
    if (*shared)
        return true;
    return Sql::exec(transaction.db(), QStringLiteral("DELETE FROM EvConText WHERE EvConType = ? AND NoteField = ?"),
                     {kServiceLinkKind, serviceName}, error);
}

bool RenameServiceProviders(Transaction& transaction, qint32 serviceId, const QString& oldName, const QString& newName,
                            QSqlError* error)
{
    if (oldName == newName)
        return true;
    const auto shared = otherServiceKeepsName(transaction.db(), serviceId, oldName, error);
    if (!shared)
        return false;
    const QSqlDatabase db = transaction.db();
    if (*shared) {
        // The other service keeps the old links; the renamed one gets copies under its new name.
        return Sql::exec(db,
                         QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                        "SELECT DISTINCT o.EvConKey, o.EvConType, 1, ? FROM EvConText o "
                                        "WHERE o.EvConType = ? AND o.NoteField = ? AND NOT EXISTS (SELECT 1 FROM "
                                        "EvConText n WHERE n.EvConKey = o.EvConKey AND n.EvConType = o.EvConType "
                                        "AND n.NoteField = ?)"),
                         {newName, kServiceLinkKind, oldName, newName}, error);
    }
    // A provider linked to both names keeps one link of the new name, the first stored.
    return Sql::exec(db, QStringLiteral("UPDATE EvConText SET NoteField = ? WHERE EvConType = ? AND NoteField = ?"),
                     {newName, kServiceLinkKind, oldName}, error) &&
           Sql::exec(db,
                     QStringLiteral("DELETE FROM EvConText WHERE EvConType = ? AND NoteField = ? AND EXISTS "
                                    "(SELECT 1 FROM EvConText d WHERE d.EvConType = EvConText.EvConType AND "
                                    "d.EvConKey = EvConText.EvConKey AND d.NoteField = EvConText.NoteField AND "
                                    "d.EvConTextID < EvConText.EvConTextID)"),
                     {kServiceLinkKind, newName}, error);
}
