#include "EventLists.h"

#include "EventStore.h"

#include <common/Clock.h>
#include <common/TextChunkStore.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");

const QString kClearBlankStarts =
    QStringLiteral("UPDATE Event SET StartingDate = NULL, RowVersion = RowVersion + 1 WHERE StartingDate < ?");

const QString kColumns = QStringLiteral(
    "SELECT EventID, Location, EventName, Telephone, Dark, LowPrice, HighPrice, StartingDate, ThroughDate, "
    "EventTime FROM Event");
const QString kContinuous = kColumns + QStringLiteral(" WHERE StartingDate IS NULL AND PrintOnList = ?");
const QString kCurrent = kColumns + QStringLiteral(" WHERE PrintOnList = ? AND ThroughDate >= ? AND StartingDate <= ?");
const QString kFuture = kColumns + QStringLiteral(" WHERE StartingDate >= ? AND PrintOnList = ?");

enum Field { EventId, Location, EventName, Telephone, Dark, LowPrice, HighPrice, StartingDate, ThroughDate, EventTime };

// The site's list style (the print options, on the main database even when the events are on
// the common one) chooses the order of every list; a value outside 0 to 2 orders as 3.
QString orderBy()
{
    switch (GetIntegerValue(QStringLiteral("EventStyle"))) {
    case 0:
        return QStringLiteral(" ORDER BY Location, EventName, EventID");
    case 1:
        return QStringLiteral(" ORDER BY EventName, Location, EventID");
    case 2:
        return QStringLiteral(" ORDER BY StartingDate, Location, EventName, EventID");
    default:
        return QStringLiteral(" ORDER BY StartingDate, EventName, Location, EventID");
    }
}

void reportFailure(const QSqlError& error, const QString& procedure)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), procedure, kModule, error.text());
}

enum class Kind { Continuous, Current, Future };

QList<QStringList> readList(Kind kind, const QString& sql, const QVariantList& values, const QString& procedure)
{
    QList<QStringList> rows;
    QSqlQuery query = Sql::run(EventsConnection(), sql + orderBy(), values);
    if (query.lastError().isValid()) {
        reportFailure(query.lastError(), procedure);
        return rows;
    }
    const QString price = QStringLiteral("#.00");
    const QString shortDate = QStringLiteral("Short Date");
    // The notes of the listed events are read together once the list is in, never one event
    // at a time.
    QList<qint32> noteKeys;
    while (query.next()) {
        auto text = [&query](Field field) { return query.value(field).toString(); };
        QStringList cells(kEventListColumns);
        cells[0] = text(Location);
        cells[1] = text(EventName);
        if (kind == Kind::Future) {
            cells[2] = Vb::Format(text(StartingDate), shortDate);
            cells[3] = Vb::Format(text(ThroughDate), shortDate);
        } else {
            cells[2] = text(Telephone);
            cells[3] = text(Dark);
            cells[4] = Vb::FormatNumber(query.value(LowPrice).toDouble(), price);
            cells[5] = Vb::FormatNumber(query.value(HighPrice).toDouble(), price);
            noteKeys << query.value(EventId).toInt();
            if (kind == Kind::Current) {
                cells[7] = Vb::Format(text(StartingDate), shortDate);
                cells[8] = Vb::Format(text(ThroughDate), shortDate);
            }
            cells[9] = text(EventTime);
        }
        rows.append(cells);
    }
    // A list that breaks off part-way keeps the events read so far; the caller prints them.
    if (query.lastError().isValid())
        reportFailure(query.lastError(), procedure);
    if (!noteKeys.isEmpty()) {
        const auto notes = GetECTs(noteKeys, QStringLiteral("E"));
        for (qsizetype i = 0; notes && i < rows.size(); ++i)
            rows[i][6] = notes->value(noteKeys.at(i));
    }
    return rows;
}

} // namespace

void UpdateEventDates()
{
    Transaction transaction(EventsConnection());
    QSqlError error;
    if (!transaction.isActive() || !Sql::exec(transaction.db(), kClearBlankStarts, {QStringLiteral("1")}, &error) ||
        !transaction.commit()) {
        if (!error.isValid())
            error = transaction.db().lastError();
        // Told once undone, so the box holds no lock.
        transaction.rollback();
        reportFailure(error, QStringLiteral("UpdateEventDates"));
    }
}

QList<QStringList> GetContinuousEvents()
{
    return readList(Kind::Continuous, kContinuous, {true}, QStringLiteral("GetContinuousEvents"));
}

QList<QStringList> GetCurrentEvents(const QDate& from, const QDate& to)
{
    const QDate today = Clock::today();
    const bool chosen = from.isValid() && to.isValid();
    // No check that the window runs forwards: a reversed one simply lists nothing.
    const QDate start = chosen ? from : today.addDays(-7);
    const QDate end = chosen ? to : today.addDays(21);
    return readList(Kind::Current, kCurrent, {true, Vb::dbDate(start), Vb::dbDate(end)},
                    QStringLiteral("GetCurrentEvents"));
}

QList<QStringList> GetFutureEvents()
{
    return readList(Kind::Future, kFuture, {Vb::dbDate(Clock::today().addDays(22)), true},
                    QStringLiteral("GetFutureEvents"));
}
