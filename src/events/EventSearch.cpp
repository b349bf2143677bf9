#include "EventSearch.h"

#include "EventStore.h"

#include <common/GridColors.h>
#include <common/SearchStatus.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

namespace {

// The statement is put together from these fixed pieces only; every value is bound.
const QString kSelect = QStringLiteral(
    "SELECT EventName, Telephone, StartingDate, ThroughDate, EventTime, LowPrice, HighPrice, Location, Dark, "
    "EventType, EventID FROM Event");
enum Column { EventName, Telephone, StartingDate, ThroughDate, EventTime, LowPrice, HighPrice, Location, Dark,
              EventType, EventID };

QString orderBy(int sortCode)
{
    // Events without a starting date come first on every engine; the id keeps equal keys in
    // one order.
    switch (sortCode) {
    case 21:
        return QStringLiteral(" ORDER BY StartingDate NULLS FIRST, EventName, EventID");
    case 22:
        return QStringLiteral(" ORDER BY Location, EventName, EventID");
    case 23:
        return QStringLiteral(" ORDER BY EventType, EventName, EventID");
    case 24:
        return QStringLiteral(" ORDER BY LowPrice, EventName, EventID");
    case 25:
        return QStringLiteral(" ORDER BY HighPrice, EventName, EventID");
    default:
        return QStringLiteral(" ORDER BY EventName, EventID");
    }
}

EventSearchResult refused(EventSearchResult::Focus focus, const QString& message)
{
    Prompt::msgBox(message, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    EventSearchResult result;
    result.outcome = EventSearchResult::Outcome::Refused;
    result.focus = focus;
    return result;
}

} // namespace

qint32 GetEventCount()
{
    const auto count = Sql::scalar(EventsConnection(), QStringLiteral("SELECT COUNT(*) AS RecordCount FROM Event"));
    return count ? count->toInt() : 0;
}

EventSearchResult GetTheEventsSQL(const EventSearch& search)
{
    EventSearchResult result;
    const QSqlDatabase db = EventsConnection();
    QStringList where;
    QVariantList values;
    if (!search.eventType.isEmpty()) {
        where << QStringLiteral("EventType = ?");
        values << search.eventType;
    }
    switch (search.criterion) {
    case 20:
    case 23: {
        QDate to = search.to;
        if (!search.from.isValid() || !to.isValid()) {
            if (to.isValid() || !search.from.isValid())
                return refused(search.from.isValid() ? EventSearchResult::Focus::To : EventSearchResult::Focus::From,
                               QStringLiteral("Please enter a valid date."));
            // A From date alone is a window of one day.
            to = search.from;
            result.filledTo = to;
        }
        if (search.criterion == 20) {
            // Running in the window: ends on or after its start and starts by its end, or is
            // on-going (no starting date).
            where << QStringLiteral("ThroughDate >= ?") << QStringLiteral("(StartingDate <= ? OR StartingDate IS NULL)");
        } else {
            where << QStringLiteral("UpdateDate >= ?") << QStringLiteral("UpdateDate <= ?");
        }
        values << Vb::dbDate(search.from) << Vb::dbDate(to);
        break;
    }
    case 21:
    case 22: {
        const QString keyword = search.text.trimmed();
        if (keyword.isEmpty())
            return refused(EventSearchResult::Focus::Keyword,
                           QStringLiteral("Please select the keyword you wish to use to filter your selections."));
        where << Dialect::of(db).likeSql(search.criterion == 21 ? QStringLiteral("EventName")
                                                                : QStringLiteral("Location"));
        values << QString(QLatin1Char('%') + keyword + QLatin1Char('%'));
        break;
    }
    default:
        break;
    }
    QString sql = kSelect;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += orderBy(search.sortCode);

    QSqlQuery query = Sql::run(db, sql, values);
    if (query.lastError().isValid()) {
        Prompt::errorBoxProcedure(Db::errorNumber(query.lastError()), query.lastError().text(),
                                  QStringLiteral("GetTheEventsSQL"), QStringLiteral("Module modDatabase"));
        result.outcome = EventSearchResult::Outcome::Failed;
        return result;
    }
    const QString price = QStringLiteral("#.00");
    while (query.next()) {
        auto text = [&query](int column) { return query.value(column).toString(); };
        // The database matched the type without regard to case; the list keeps exact matches.
        if (!search.eventType.isEmpty() && text(EventType) != search.eventType)
            continue;
        EventSearchRow row;
        row.texts = {text(EventName),
                     text(Telephone),
                     Vb::Format(text(StartingDate), QStringLiteral("Short Date")),
                     Vb::Format(text(ThroughDate), QStringLiteral("Short Date")),
                     text(EventTime),
                     Vb::FormatNumber(query.value(LowPrice).toDouble(), price),
                     Vb::FormatNumber(query.value(HighPrice).toDouble(), price),
                     text(Location),
                     text(Dark),
                     text(EventType),
                     QString(),
                     text(EventID),
                     Vb::Format(text(StartingDate), QStringLiteral("yyyy/mm/dd"))};
        // Grid row n is result row n - 1; even grid rows take the first band colour, whatever
        // the site's band option says.
        const qsizetype gridRow = result.rows.size() + 1;
        row.back = GridBandColor(gridRow);
        if (search.selectEventId != 0 && query.value(EventID).toInt() == search.selectEventId)
            result.selectRow = static_cast<int>(gridRow);
        result.rows.append(std::move(row));
    }
    if (!result.rows.isEmpty() && result.selectRow == 0)
        result.selectRow = 1;
    result.status = EntriesSelectedLine(result.rows.size());
    return result;
}
