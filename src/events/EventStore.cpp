#include "EventStore.h"

#include <common/TextFormat.h>
#include <common/Clock.h>
#include <common/TextChunkStore.h>
#include <platform/Prompt.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/ChangeSteps.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/StoreStatus.h>

#include <QSqlQuery>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");
const QString kNotesKind = QStringLiteral("E");
// New events of all workstations are stored one after the other, so a duplicate is seen.
const QString kEventLock = QStringLiteral("Event");

const QString kSelect = QStringLiteral(
    "SELECT EventID, EventName, StartingDate, ThroughDate, EventTime, Location, Telephone, LowPrice, HighPrice, "
    "Dark, PrintOnList, EventType, EnteredBy, EntryDate, EntryTime, LUInitials, UpdateDate, RowVersion FROM Event "
    "WHERE EventID = ?");
const QString kInsert = QStringLiteral(
    "INSERT INTO Event (EventName, StartingDate, ThroughDate, EventTime, Location, Telephone, LowPrice, HighPrice, "
    "Dark, PrintOnList, EventType, EnteredBy, EntryDate, EntryTime, LUInitials, UpdateDate) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING EventID");
const QString kUpdate =
    QStringLiteral("UPDATE Event SET EventName = ?, LUInitials = ?, UpdateDate = ?, StartingDate = ?, ThroughDate = ?, "
                   "EventTime = ?, Location = ?, Telephone = ?, Dark = ?, LowPrice = ?, HighPrice = ?, EventType = ?, "
                   "PrintOnList = ?, RowVersion = RowVersion + 1 WHERE EventID = ? AND RowVersion = ?");
const QString kStored = QStringLiteral("SELECT 1 FROM Event WHERE EventID = ?");
const QString kDuplicate = QStringLiteral("SELECT EventID FROM Event WHERE EventName = ? AND StartingDate = ?");
const QString kDelete = QStringLiteral("DELETE FROM Event WHERE EventID = ?");
const QString kDeleteExceptions = QStringLiteral("DELETE FROM EventSE WHERE EventID = ?");

// A text as the column gets it: trimmed.
QString columnText(const QString& text)
{
    return text.trimmed();
}

// The texts of a save, trimmed and in their stored form, with the first that does not fit.
struct SavedTexts
{
    QString name, starting, through, time, location, telephone, dark, type;
    QString tooLong;
};

SavedTexts savedTexts(const EventRecord& e)
{
    SavedTexts t{columnText(e.eventName), EventStoredDate(e.startingDate), EventStoredDate(e.throughDate),
                 columnText(e.eventTime), columnText(e.location),          columnText(e.telephone),
                 columnText(e.dark),      columnText(e.eventType),         {}};
    const struct
    {
        const char* column;
        const QString& text;
        int width;
    } widths[] = {{"EventName", t.name, 100}, {"StartingDate", t.starting, 10}, {"ThroughDate", t.through, 10},
                  {"EventTime", t.time, 50},  {"Location", t.location, 100},    {"Telephone", t.telephone, 50},
                  {"Dark", t.dark, 50},       {"EventType", t.type, 50}};
    for (const auto& column : widths) {
        if (column.text.size() > column.width) {
            t.tooLong = QLatin1String(column.column) + QStringLiteral(" holds more than ") +
                        CountOf(column.width, QStringLiteral("character"), QStringLiteral("characters")) +
                        QLatin1Char('.');
            break;
        }
    }
    return t;
}

QString nullableText(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

bool failWith(QSqlError* error, const QString& text)
{
    *error = QSqlError(QString(), text, QSqlError::StatementError);
    return false;
}

bool writeNotes(Transaction& transaction, qint32 eventId, const QString& notes, bool replace, QSqlError* error)
{
    if (replace && !DeleteECT(transaction, eventId, kNotesKind, error))
        return false;
    return notes.trimmed().isEmpty() || InsertECT(transaction, eventId, kNotesKind, notes, error);
}

void reportFailure(const ChangeSteps& change)
{
    Prompt::errorBoxProcedure(Db::errorNumber(change.error()), change.error().text(), change.failedProcedure(),
                              kModule);
}

} // namespace

QSqlDatabase EventsConnection()
{
    return Db::mainOrCommon(gCommonEvents);
}

std::optional<EventRecord> GetTheEvent(qint32 eventId)
{
    QSqlQuery query = Sql::run(EventsConnection(), kSelect, {eventId});
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("GetTheEvent"), kModule,
                                   query.lastError().text());
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    int at = 0;
    auto next = [&query, &at] { return query.value(at++); };
    EventRecord e;
    e.eventId = next().toInt();
    e.eventName = nullableText(next());
    e.startingDate = nullableText(next());
    e.throughDate = nullableText(next());
    e.eventTime = nullableText(next());
    e.location = nullableText(next());
    e.telephone = nullableText(next());
    e.lowPrice = next().toDouble();
    e.highPrice = next().toDouble();
    e.dark = nullableText(next());
    e.printOnList = next().toInt() != 0;
    e.eventType = nullableText(next());
    e.enteredBy = nullableText(next());
    e.entryDate = nullableText(next());
    e.entryTime = nullableText(next());
    e.luInitials = nullableText(next());
    e.updateDate = nullableText(next());
    e.rowVersion = next().toInt();
    query.finish();
    e.notes = GetECT(e.eventId, kNotesKind);
    return e;
}

EventInsertResult InsertEvent(const EventRecord& event)
{
    const QString procedure = QStringLiteral("InsertEvent");
    const SavedTexts t = savedTexts(event);
    // Stamped by the clock every desk shares, as every desk lists the events.
    const QDateTime now = Clock::sharedNow(EventsConnection());
    const QString today = Vb::dbDate(now.date());
    const QVariantList values = {t.name,
                                 t.starting,
                                 t.through,
                                 t.time,
                                 t.location,
                                 t.telephone,
                                 event.lowPrice,
                                 event.highPrice,
                                 t.dark,
                                 event.printOnList,
                                 t.type,
                                 columnText(gConciergeName),
                                 today,
                                 now.toString(QStringLiteral("HH:mm")),
                                 columnText(gConciergeInitials),
                                 today};

    EventInsertResult result;
    bool duplicate = false;
    ChangeSteps change(EventsConnection(), kEventLock);
    if (!t.tooLong.isEmpty())
        change.refuse(procedure, t.tooLong);
    else if (const auto refusal = AmountsRefusal({{event.lowPrice, kLowPriceBox}, {event.highPrice, kHighPriceBox}}))
        change.refuse(procedure, refusal->text());
    change.step(procedure,
                [&](Transaction& transaction, QSqlError* error) {
                    QSqlQuery same = Sql::run(transaction.db(), kDuplicate, {t.name, t.starting});
                    if (same.lastError().isValid()) {
                        *error = same.lastError();
                        return false;
                    }
                    duplicate = same.next();
                    if (duplicate)
                        return true;
                    const auto id = Sql::insertId(transaction.db(), kInsert, values, error);
                    result.eventId = id ? static_cast<qint32>(*id) : 0;
                    return id.has_value() && writeNotes(transaction, result.eventId, event.notes, false, error);
                }) &&
        change.commit();
    if (change.failed()) {
        reportFailure(change);
        return {EventInsertResult::Outcome::Failed, 0};
    }
    if (duplicate)
        return {EventInsertResult::Outcome::Duplicate, 0};
    result.outcome = EventInsertResult::Outcome::Inserted;
    return result;
}

bool UpdateEvent(EventRecord& event, QSqlError* failure)
{
    const QString procedure = QStringLiteral("UpdateEvent");
    const SavedTexts t = savedTexts(event);
    const QVariantList values = {t.name,
                                 columnText(gConciergeInitials),
                                 Vb::dbDate(Clock::sharedNow(EventsConnection()).date()),
                                 t.starting,
                                 t.through,
                                 t.time,
                                 t.location,
                                 t.telephone,
                                 t.dark,
                                 event.lowPrice,
                                 event.highPrice,
                                 t.type,
                                 event.printOnList,
                                 event.eventId,
                                 event.rowVersion};
    ChangeSteps change(EventsConnection());
    if (!t.tooLong.isEmpty())
        change.refuse(procedure, t.tooLong);
    else if (const auto refusal = AmountsRefusal({{event.lowPrice, kLowPriceBox}, {event.highPrice, kHighPriceBox}}))
        change.refuse(procedure, refusal->text());
    change.step(procedure,
                [&](Transaction& transaction, QSqlError* error) {
                    const RowVersion::Write written =
                        RowVersion::update(transaction.db(), kUpdate, values, kStored, event.eventId, error);
                    // An event deleted meanwhile gets no notes of its own again.
                    if (written == RowVersion::Write::Gone)
                        return failWith(error, QStringLiteral("The event no longer exists."));
                    return written == RowVersion::Write::Saved &&
                           writeNotes(transaction, event.eventId, event.notes, true, error);
                }) &&
        change.commit();
    if (failure)
        *failure = change.error();
    if (change.failed()) {
        if (!RecordChanged(change.error()))
            reportFailure(change);
        return false;
    }
    ++event.rowVersion;
    return true;
}

qint32 DeleteEvent(qint32 eventId, QString* errorText)
{
    ChangeSteps change(EventsConnection());
    change.step(QStringLiteral("DeleteEvent"),
                [&](Transaction& transaction, QSqlError* error) {
                    return Sql::exec(transaction.db(), kDelete, {eventId}, error) &&
                           DeleteECT(transaction, eventId, kNotesKind, error) &&
                           Sql::exec(transaction.db(), kDeleteExceptions, {eventId}, error);
                }) &&
        change.commit();
    if (!change.failed())
        return 0;
    if (errorText)
        *errorText = change.error().text();
    return Db::errorNumber(change.error());
}

bool CheckForEvent(const QString& name, const QString& startingDate)
{
    QSqlQuery query = Sql::run(EventsConnection(), kDuplicate, {columnText(name), EventStoredDate(startingDate)});
    return !query.lastError().isValid() && query.next();
}
