#include "EventSearch.h"

#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>

#include <QSqlQuery>

namespace {

const QString kSelect = QStringLiteral(
    "SELECT EventName, Telephone, StartingDate, ThroughDate, EventTime, LowPrice, HighPrice, Location, Dark, "
    "EventType, EventID FROM Event");

QString orderBy(int sortCode)
{
    switch (sortCode) {
    case 21:
        return QStringLiteral(" ORDER BY StartingDate, EventName");
    case 22:
        return QStringLiteral(" ORDER BY Location, EventName");
    case 23:
        return QStringLiteral(" ORDER BY EventType, EventName");
    case 24:
        return QStringLiteral(" ORDER BY LowPrice, EventName");
    case 25:
        return QStringLiteral(" ORDER BY HighPrice, EventName");
    default:
        return QStringLiteral(" ORDER BY EventName");
    }
}

} // namespace

qint32 GetEventCount()
{
    const auto count =
        Sql::scalar(Db::mainOrCommon(gCommonEvents), QStringLiteral("SELECT COUNT(*) AS RecordCount FROM Event"));
    return count ? count->toInt() : 0;
}

std::optional<QList<QStringList>> GetTheEventsSQL(const EventSearch& search)
{
    QStringList conditions;
    QVariantList values;
    switch (search.criterion) {
    case 20:
        // Running in the window: ends on or after its start and starts by its end, or has no start.
        conditions << QStringLiteral("ThroughDate >= ?")
                   << QStringLiteral("(StartingDate <= ? OR StartingDate IS NULL)");
        values << Vb::dbDate(search.from) << Vb::dbDate(search.to);
        break;
    case 21:
        conditions << QStringLiteral("EventName LIKE ?");
        values << QString(QLatin1Char('%') + search.text + QLatin1Char('%'));
        break;
    case 22:
        conditions << QStringLiteral("Location LIKE ?");
        values << QString(QLatin1Char('%') + search.text + QLatin1Char('%'));
        break;
    case 23:
        conditions << QStringLiteral("UpdateDate >= ?") << QStringLiteral("UpdateDate <= ?");
        values << Vb::dbDate(search.from) << Vb::dbDate(search.to);
        break;
    default:
        break;
    }
    if (!search.eventType.isEmpty()) {
        conditions << QStringLiteral("EventType = ?");
        values << search.eventType;
    }
    QString sql = kSelect;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += orderBy(search.sortCode) + QStringLiteral(", EventID");

    QSqlQuery query = Sql::run(Db::mainOrCommon(gCommonEvents), sql, values);
    if (query.lastError().isValid()) {
        Prompt::errorBoxProcedure(Db::errorNumber(query.lastError()), query.lastError().text(),
                                  QStringLiteral("GetTheEventsSQL"), QStringLiteral("Module modDatabase"));
        return std::nullopt;
    }
    QList<QStringList> rows;
    while (query.next()) {
        auto text = [&query](int column) { return query.value(column).toString(); };
        const QString price = QStringLiteral("#.00");
        rows.append({text(0), text(1), Vb::Format(text(2), QStringLiteral("Short Date")),
                     Vb::Format(text(3), QStringLiteral("Short Date")), text(4),
                     Vb::FormatNumber(query.value(5).toDouble(), price),
                     Vb::FormatNumber(query.value(6).toDouble(), price), text(7), text(8), text(9), QString(), text(10),
                     Vb::Format(text(2), QStringLiteral("yyyy/mm/dd"))});
    }
    return rows;
}
