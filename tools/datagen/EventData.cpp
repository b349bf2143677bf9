/*
 * Writes random events, together with the rows that hang on them, through the events connection.
 * addTypes runs first and commits the event types, leaving a weight list parallel to kTypes from
 * which GenerateEvents draws a type for each event. Within a batch each event is inserted before
 * its notes, EventSE exceptions and ContactDocs links, because they need its generated EventID.
 * All of these share the batch's transaction, so an event and its dependents are committed
 * together.
 */
#include "EventData.h"

#include "Vocabulary.h"

#include <common/TextChunkStore.h>
#include <events/EventStore.h>
#include <platform/VbCompat.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <platform/db/WriteWait.h>
#include <toolkit/ToolDatabase.h>

#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace {

// One event type with its relative frequency. The weights in kTypes add up to 47, so a Concert at
// weight 8 comes up in about 17 percent of events and the single reserved type, Holiday, in about
// 2 percent.
struct TypeSpec
{
    const char* name;
    int weight;
    bool reserved;
};
const TypeSpec kTypes[] = {
    {"Concert", 8, false},  {"Theatre", 7, false},      {"Exhibition", 5, false}, {"Festival", 4, false},   {"Sports", 5, false},    {"Opera", 2, false},
    {"Ballet", 2, false},   {"Comedy", 3, false},       {"Tour", 4, false},       {"Food & Wine", 3, false}, {"Family", 3, false},   {"Holiday", 1, true},
};

const QStringList& Adjectives()
{
    static const QStringList words = {
        QStringLiteral("Summer"),   QStringLiteral("Winter"),   QStringLiteral("Grand"),    QStringLiteral("Harbor"),
        QStringLiteral("Midnight"), QStringLiteral("Spring"),   QStringLiteral("Royal"),    QStringLiteral("Classic"),
        QStringLiteral("Jazz"),     QStringLiteral("Autumn"),   QStringLiteral("Riverside"), QStringLiteral("Children's"),
    };
    return words;
}

const QStringList& Venues()
{
    static const QStringList venues = {
        QStringLiteral("Civic Center"),      QStringLiteral("Orpheum Theatre"), QStringLiteral("Harbor Pavilion"),
        QStringLiteral("City Museum of Art"), QStringLiteral("Memorial Stadium"), QStringLiteral("Opera House"),
        QStringLiteral("Botanical Garden"),   QStringLiteral("O'Brien Hall"),     QStringLiteral("Convention Center"),
        QStringLiteral("Riverside Park"),     QStringLiteral("Grand Ballroom"),   QStringLiteral("Old Town Square"),
    };
    return venues;
}

const QStringList& Exceptions()
{
    static const QStringList texts = {QStringLiteral("No performance"), QStringLiteral("Matinee only"),
                                      QStringLiteral("Private event"), QStringLiteral("Sold out"),
                                      QStringLiteral("Late show added")};
    return texts;
}

const QStringList& Weekdays()
{
    static const QStringList days = {QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Sunday")};
    return days;
}

bool fail(const QSqlError& error)
{
    std::fprintf(stderr, "Events: %s\n", qPrintable(error.text()));
    return false;
}

// Adds the types the table lacks and appends one weight per type. The weight is appended whether
// or not a row was inserted, which keeps index i in weights equal to index i in kTypes. A type
// already present keeps its row and its IsReserved value, so a second run adds no duplicates.
bool addTypes(QList<int>& weights)
{
    Transaction transaction(EventsConnection());
    for (const TypeSpec& type : kTypes) {
        QSqlError error;
        if (!Sql::exec(transaction.db(),
                       QStringLiteral("INSERT INTO EventType (EventType, IsReserved) SELECT ?, ? WHERE NOT EXISTS "
                                      "(SELECT 1 FROM EventType WHERE EventType = ?)"),
                       {QLatin1String(type.name), type.reserved, QLatin1String(type.name)}, &error))
            return fail(error);
        weights << type.weight;
    }
    return transaction.commit() || fail(transaction.db().lastError());
}

} // namespace

bool GenerateEvents(GenContext& context, const EventDataOptions& options)
{
    Tool::say(QStringLiteral("Events: %1").arg(options.events));
    QList<int> weights;
    if (!addTypes(weights))
        return false;
    Random& random = context.random;
    const int days = 365 * context.years;
    Progress progress(QStringLiteral("events"), options.events);
    for (qint64 from = 0; from < options.events; from += context.batch) {
        Transaction transaction(EventsConnection());
        // The queries belong to this transaction's connection, so they are prepared anew in each
        // batch and rebound for each row.
        QSqlQuery insert(transaction.db());
        QSqlQuery exception(transaction.db());
        QSqlQuery link(transaction.db());
        if (!insert.prepare(QStringLiteral(
                "INSERT INTO Event (EventName, StartingDate, ThroughDate, EventTime, Location, Telephone, LowPrice, "
                "HighPrice, Dark, PrintOnList, EventType, EnteredBy, EntryDate, EntryTime, LUInitials, UpdateDate) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING EventID")) ||
            !exception.prepare(QStringLiteral(
                "INSERT INTO EventSE (EventID, SEFrom, SEThrough, SEDescription) VALUES (?, ?, ?, ?)")) ||
            !link.prepare(QStringLiteral("INSERT INTO ContactDocs (ContactID, SourceType, Description, FileName) "
                                         "VALUES (?, 'E', ?, ?)")))
            return fail(insert.lastError().isValid() ? insert.lastError() : exception.lastError());
        const qint64 to = qMin(options.events, from + context.batch);
        for (qint64 i = from; i < to; ++i) {
            const TypeSpec& type = kTypes[random.weighted(weights)];
            // The 60 moves the window past today: with five years, starts fall between 1765 days
            // ago and 60 days ahead, so there are upcoming events too.
            const QDate start = context.today.addDays(-random.between(0, days) + 60);
            const QDate through = start.addDays(random.chance(0.4) ? 0 : random.between(1, 90));
            // Entry precedes the start by at least 5 days; the update falls on the entry day or up
            // to 30 days later.
            const QDate entered = start.addDays(-random.between(5, 120));
            const QDate updated = entered.addDays(random.between(0, 30));
            const Concierge& who = random.pick(Concierges());
            // A few on-going events: no starting date given, or one the guest lists cleared.
            QVariant starting = Vb::dbDate(start);
            // Only the stored starting date changes; start itself stays real, since the through
            // date, entry date and exceptions are computed from it. The second chance is drawn
            // only when the first fails, so NULL dates come to about 1.9 percent.
            if (random.chance(0.03))
                starting = QStringLiteral(" ");
            else if (random.chance(0.02))
                starting = QVariant(QMetaType(QMetaType::QString));
            const double low = random.chance(0.2) ? 0.0 : double(random.between(5, 80));
            // Matched by position to the sixteen columns of the insert. HighPrice is built on top
            // of low, so it cannot fall below LowPrice: low 20 plus 35 plus one half gives 55.5.
            const QVariantList values{
                QString(random.pick(Adjectives()) + QLatin1Char(' ') + QLatin1String(type.name) + QLatin1Char(' ') +
                        random.pick(LastNames())),
                starting,
                Vb::dbDate(through),
                random.chance(0.5) ? QStringLiteral("8:00 pm") : QStringLiteral("2:00 pm & 7:30 pm"),
                random.pick(Venues()),
                QStringLiteral("555-%1").arg(random.between(1000, 9999)),
                low,
                low + double(random.between(0, 250)) + 0.5 * double(random.between(0, 1)),
                random.chance(0.3) ? QStringLiteral("Mondays") : QStringLiteral(""),
                random.chance(0.3),
                QLatin1String(type.name),
                who.name,
                Vb::dbDate(entered),
                QStringLiteral("%1:%2").arg(random.between(7, 22), 2, 10, QLatin1Char('0')).arg(random.between(0, 59), 2, 10,
                                                                                              QLatin1Char('0')),
                who.initials,
                Vb::dbDate(updated),
            };
            // PrintOnList is the one bool in the list; it is bound as 1 or 0 instead of as a bool.
            for (qsizetype v = 0; v < values.size(); ++v)
                insert.bindValue(int(v), values.at(v).typeId() == QMetaType::Bool ? QVariant(values.at(v).toBool() ? 1 : 0)
                                                                                   : values.at(v));
            if (!insert.exec() || !insert.next())
                return fail(insert.lastError());
            const qint32 id = insert.value(0).toInt();
            // The id has been read, so the result set is closed and the prepared insert can serve
            // the next event.
            insert.finish();
            // Notes of one to several chunks on a share of the events.
            QSqlError error;
            if (random.chance(0.4) && !InsertECT(transaction, id, QStringLiteral("E"),
                                                 NoteText(random, random.chance(0.5)), &error))
                return fail(error);
            // n is both the counter and the day offset, so dated exceptions of one event differ: n
            // = 2 covers start + 2 to start + 3. Weekly ones store "Every" and a weekday in the
            // same two columns.
            for (qint64 n = random.chance(0.15) ? random.between(1, 3) : 0; n > 0; --n) {
                const bool weekly = random.chance(0.5);
                exception.bindValue(0, id);
                exception.bindValue(1, weekly ? QStringLiteral("Every") : Vb::shortDate(start.addDays(n)));
                exception.bindValue(2, weekly ? random.pick(Weekdays()) : Vb::shortDate(start.addDays(n + 1)));
                exception.bindValue(3, random.pick(Exceptions()));
                if (!exception.exec())
                    return fail(exception.lastError());
            }
            // Counts down, so a single link is a Poster and a pair adds a Seating plan. The
            // ContactID column holds the event id here, with SourceType 'E'. Event 17 with n = 2
            // gets 17-2.pdf.
            for (qint64 n = random.chance(0.1) ? random.between(1, 2) : 0; n > 0; --n) {
                link.bindValue(0, id);
                link.bindValue(1, n == 1 ? QStringLiteral("Poster") : QStringLiteral("Seating plan"));
                link.bindValue(2, QStringLiteral("/shared/events/%1-%2.pdf").arg(id).arg(n));
                if (!link.exec())
                    return fail(link.lastError());
            }
        }
        if (!transaction.commit())
            return fail(transaction.db().lastError());
        WriteWait::letOthersIn(transaction.db());
        progress.step(to);
    }
    progress.finish();
    return true;
}
