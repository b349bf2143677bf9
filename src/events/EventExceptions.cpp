#include "EventExceptions.h"

#include "EventStore.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");

const QString kSelect = QStringLiteral(
    "SELECT EventSEID, SEFrom, SEThrough, SEDescription FROM EventSE WHERE EventID = ? ORDER BY SEFrom, EventSEID");
const QString kInsert =
    QStringLiteral("INSERT INTO EventSE (EventID, SEFrom, SEThrough, SEDescription) VALUES (?, ?, ?, ?)");
const QString kUpdate = QStringLiteral(
    "UPDATE EventSE SET SEFrom = ?, SEThrough = ?, SEDescription = ? WHERE EventSEID = ? AND EventID = ?");
const QString kDelete = QStringLiteral("DELETE FROM EventSE WHERE EventSEID = ? AND EventID = ?");

bool report(const QSqlError& error, const char* procedure)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), QLatin1String(procedure), kModule, error.text());
    return false;
}

} // namespace

QList<EventException> GetEventSEs(qint32 eventId)
{
    QList<EventException> exceptions;
    QSqlQuery query = Sql::run(EventsConnection(), kSelect, {eventId});
    while (!query.lastError().isValid() && query.next()) {
        exceptions.append(
            {query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(), query.value(3).toString()});
    }
    if (query.lastError().isValid())
        report(query.lastError(), "GetEventSEs");
    return exceptions;
}

bool InsertEventSE(qint32 eventId, const QString& from, const QString& through, const QString& description)
{
    QSqlError error;
    if (!Sql::exec(EventsConnection(), kInsert, {eventId, from, through, description}, &error))
        return report(error, "InsertEventSE");
    return true;
}

bool UpdateEventSE(qint32 eventId, qint32 exceptionId, const QString& from, const QString& through,
                   const QString& description)
{
    QSqlError error;
    if (!Sql::exec(EventsConnection(), kUpdate, {from, through, description, exceptionId, eventId}, &error))
        return report(error, "UpdateEventSE");
    return true;
}

qint32 DeleteEventSE(qint32 eventId, qint32 exceptionId)
{
    QSqlError error;
    if (!Sql::exec(EventsConnection(), kDelete, {exceptionId, eventId}, &error)) {
        report(error, "DeleteEventSE");
        return Db::errorNumber(error);
    }
    return 0;
}
