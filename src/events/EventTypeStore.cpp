#include "EventTypeStore.h"

#include <platform/Prompt.h>
#include <platform/db/ChangeSteps.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/Globals.h>

#include <QSqlQuery>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");
// Event type changes of all workstations run one after the other, so a name is added once.
const QString kEventTypeLock = QStringLiteral("EventType");

const QString kSelectMaintained =
    QStringLiteral("SELECT TypeID, EventType FROM EventType WHERE IsReserved = ? ORDER BY EventType");
const QString kSelectByName = QStringLiteral("SELECT TypeID FROM EventType WHERE EventType = ?");
const QString kSelectName = QStringLiteral("SELECT EventType FROM EventType WHERE EventType = ?");
const QString kInsert = QStringLiteral("INSERT INTO EventType (EventType, IsReserved) VALUES (?, ?)");
const QString kCount = QStringLiteral("SELECT COUNT(*) FROM Event WHERE EventType = ?");
const QString kDelete = QStringLiteral("DELETE FROM EventType WHERE EventType = ?");
const QString kRename = QStringLiteral("UPDATE EventType SET EventType = ? WHERE EventType = ?");
const QString kRefileEvents = QStringLiteral("UPDATE Event SET EventType = ? WHERE EventType = ?");

QSqlDatabase eventsDb()
{
    return Db::mainOrCommon(gCommonEvents);
}

void showFailure(const QString& procedure, const QSqlError& error)
{
    Prompt::errorBoxProcedure(Db::errorNumber(error), error.text(), procedure, kModule);
}

QList<EventTypeItem> readTypes(QSqlQuery& query)
{
    QList<EventTypeItem> types;
    while (query.next())
        types.append({query.value(0).toInt(), query.value(1).toString()});
    return types;
}

} // namespace

QList<EventTypeItem> GetAllEventTypes()
{
    QSqlQuery query =
        Sql::run(eventsDb(), QStringLiteral("SELECT TypeID, EventType FROM EventType ORDER BY EventType"));
    return readTypes(query);
}

std::optional<QList<EventTypeItem>> GetMntEventTypes()
{
    QSqlQuery query = Sql::run(eventsDb(), kSelectMaintained, {false});
    if (query.lastError().isValid()) {
        showFailure(QStringLiteral("GetMntEventTypes"), query.lastError());
        return std::nullopt;
    }
    return readTypes(query);
}

qint32 GetTheType(const QString& name)
{
    QSqlQuery query = Sql::run(eventsDb(), kSelectByName, {name.trimmed()});
    if (query.lastError().isValid()) {
        showFailure(QStringLiteral("GetTheType"), query.lastError());
        return 1;
    }
    return query.next() ? 0 : 1;
}

bool InsertEventType(Transaction& transaction, const QString& name, QSqlError* error)
{
    return Sql::exec(transaction.db(), kInsert, {name.trimmed(), false}, error);
}

bool InsertEventType(const QString& name)
{
    ChangeSteps change(eventsDb(), kEventTypeLock);
    change.step(QStringLiteral("InsertEventType"),
                [&](Transaction& transaction, QSqlError* error) {
                    // A type another workstation has just added is not added twice.
                    QSqlQuery query = Sql::run(transaction.db(), kSelectByName, {name.trimmed()});
                    *error = query.lastError();
                    return !error->isValid() && (query.next() || InsertEventType(transaction, name, error));
                }) &&
        change.commit();
    if (!change.failed())
        return true;
    showFailure(change.failedProcedure(), change.error());
    return false;
}

qint32 CountTypes(const QString& name)
{
    QSqlError error;
    const auto count = Sql::scalar(eventsDb(), kCount, {name.trimmed()}, &error);
    if (error.isValid()) {
        showFailure(QStringLiteral("CountTypes"), error);
        return 0;
    }
    return count ? count->toInt() : 0;
}

qint32 DeleteTypeByCategory(const QString& name)
{
    QSqlError error;
    if (Sql::exec(eventsDb(), kDelete, {name.trimmed()}, &error))
        return 0;
    showFailure(QStringLiteral("DeleteTypeByCategory"), error);
    return Db::errorNumber(error);
}

bool ReplaceTypeInEvents(Transaction& transaction, const QString& oldName, const QString& newName, QSqlError* error)
{
    return Sql::exec(transaction.db(), kRefileEvents, {newName.trimmed(), oldName.trimmed()}, error);
}

EventTypeChange ReplaceEventType(const QString& oldName, const QString& newName)
{
    const QString from = oldName.trimmed();
    // Another letter case of the same name is the same type: it is renamed, never deleted.
    const bool sameType = from.compare(newName.trimmed(), Qt::CaseInsensitive) == 0;
    QString target = newName.trimmed(); // an existing type's name as stored
    bool targetExists = false;
    bool found = true;
    ChangeSteps change(eventsDb(), kEventTypeLock);
    change.step(QStringLiteral("GetTheType"),
                [&](Transaction& transaction, QSqlError* error) {
                    QSqlQuery query = Sql::run(transaction.db(), kSelectName, {from});
                    // No such type: the change ends without a box, nothing of it stays.
                    found = !query.lastError().isValid() && query.next();
                    if (found && !sameType) {
                        query = Sql::run(transaction.db(), kSelectName, {target});
                        targetExists = !query.lastError().isValid() && query.next();
                        if (targetExists)
                            target = query.value(0).toString();
                    }
                    *error = query.lastError();
                    return found && !error->isValid();
                }) &&
        change.step(QStringLiteral("ReplaceTypeInEvents"),
                    [&](Transaction& transaction, QSqlError* error) {
                        return ReplaceTypeInEvents(transaction, from, target, error);
                    }) &&
        change.step(QStringLiteral("InsertEventType"),
                    [&](Transaction& transaction, QSqlError* error) {
                        if (sameType)
                            return Sql::exec(transaction.db(), kRename, {target, from}, error);
                        return targetExists || InsertEventType(transaction, target, error);
                    }) &&
        change.step(QStringLiteral("DeleteTypeByCategory"),
                    [&](Transaction& transaction, QSqlError* error) {
                        return sameType || Sql::exec(transaction.db(), kDelete, {from}, error);
                    }) &&
        change.commit();
    if (!found && !change.error().isValid())
        return EventTypeChange::NotFound;
    if (!change.failed())
        return EventTypeChange::Done;
    showFailure(change.failedProcedure(), change.error());
    return EventTypeChange::Failed;
}
