/*
 * Builds the count statements for the activity graphs and turns their rows into lists the panes
 * can draw. Graphs with fixed slots (months, days, hours) fill slots without entries with 0, while
 * graphs by category or user return just the groups found. Table and column names are joined into
 * the SQL, and values are bound in the order of their placeholders, so a condition and its
 * parameter must be added together. Ranked graphs pass their rows through RankGraphRows before the
 * page functions, which work on row numbers alone.
 */
#include "GraphCounts.h"

#include <contacts/ContactStore.h>
#include <events/EventStore.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QHash>

#include <algorithm>

namespace {

// Table and column names come only from these constants, never from what the desk typed.
QString tableName(GraphTable table)
{
    return table == GraphTable::Current ? QStringLiteral("Logbook") : QStringLiteral("LogbookArch");
}

QString dateColumn(GraphDate date)
{
    return date == GraphDate::Reference ? QStringLiteral("ReferDate") : QStringLiteral("EntryDate");
}

QString dateText(const QDate& date)
{
    // Fixed width with the year first, so the SQL comparisons on text follow the calendar. The
    // results are also used as lookup keys, so this format must match the stored dates exactly.
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

qint32 countOf(const QVariant& value)
{
    // SUM over no rows gives NULL, which counts as 0 here.
    return Sql::isNull(value) ? 0 : qint32(value.toLongLong());
}

// Runs a grouped count; each row's first column keys the count in its second.
std::optional<QHash<QString, qint32>> groupedCounts(const QSqlDatabase& db, const QString& sql,
                                                    const QVariantList& params, const char* procedure,
                                                    StoreStatus* status)
{
    QSqlQuery query = Sql::run(db, sql, params);
    if (query.lastError().isValid()) {
        SetStoreStatus(status, StoreStatus::failed(QLatin1String(procedure), query.lastError()));
        return std::nullopt;
    }
    // Groups without rows are absent from the hash; callers rely on value() returning 0 for them.
    QHash<QString, qint32> counts;
    while (query.next())
        counts.insert(query.value(0).toString(), countOf(query.value(1)));
    SetStoreStatus(status, {});
    return counts;
}

// Keeps the order of the result set, unlike groupedCounts. A NULL group gets an empty label, and
// since COUNT(column) skips NULLs, a group on that same column arrives with count 0.
std::optional<QList<GraphRow>> groupRows(const QSqlDatabase& db, const QString& sql, const QVariantList& params,
                                         const char* procedure, StoreStatus* status)
{
    QSqlQuery query = Sql::run(db, sql, params);
    if (query.lastError().isValid()) {
        SetStoreStatus(status, StoreStatus::failed(QLatin1String(procedure), query.lastError()));
        return std::nullopt;
    }
    QList<GraphRow> rows;
    while (query.next())
        rows.append({Sql::isNull(query.value(0)) ? QString() : query.value(0).toString(), countOf(query.value(1))});
    SetStoreStatus(status, {});
    return rows;
}

QString monthStart(int year, int month)
{
    return dateText(QDate(year, month, 1));
}

} // namespace

std::optional<QList<qint32>> CountArchiveEntries(int year, const QString& category, GraphDate date,
                                                 StoreStatus* status)
{
    // One pass over the year: each month's count is the rows from its first day up to the next
    // month's, exactly the bounds of a count per month.
    const QString column = dateColumn(date);
    // The constant takes column 0, so month 1 to 12 can be read from the column of the same
    // number.
    QString sql = QStringLiteral("SELECT 'Y'");
    QVariantList params;
    for (int month = 1; month <= 12; ++month) {
        sql += QStringLiteral(", SUM(CASE WHEN ") + column + QStringLiteral(" >= ? AND ") + column +
               QStringLiteral(" < ? THEN 1 ELSE 0 END)");
        // December has no month 13, so its upper bound is 1 January of the next year.
        params << monthStart(year, month) << (month == 12 ? monthStart(year + 1, 1) : monthStart(year, month + 1));
    }
    // The sums alone would give the same months; this range keeps rows of other years out of the
    // pass. Its two bounds come after the 24 month bounds in the parameter list, and the category
    // comes last.
    sql += QStringLiteral(" FROM LogbookArch WHERE ") + column + QStringLiteral(" >= ? AND ") + column +
           QStringLiteral(" < ? AND EntryType IS NOT NULL");
    params << monthStart(year, 1) << monthStart(year + 1, 1);
    if (!category.isEmpty()) {
        sql += QStringLiteral(" AND EntryType = ?");
        params << category;
    }
    QSqlQuery query = Sql::run(Db::main(), sql, params);
    // An aggregate without GROUP BY returns one row even when nothing matches, so a missing row is
    // treated as a failure, not as an empty year.
    if (query.lastError().isValid() || !query.next()) {
        SetStoreStatus(status, StoreStatus::failed(QStringLiteral("CountArchiveEntries"), query.lastError()));
        return std::nullopt;
    }
    QList<qint32> counts;
    for (int month = 1; month <= 12; ++month)
        counts << countOf(query.value(month));
    SetStoreStatus(status, {});
    return counts;
}

std::optional<QList<qint32>> CountEntriesByDay(GraphTable table, GraphDate date, int year, int month,
                                               StoreStatus* status)
{
    const QString column = dateColumn(date);
    const QDate first(year, month, 1);
    // Both ends are included, so the upper bound is the last day of the month: for February 2024
    // the range is 2024/02/01 to 2024/02/29.
    const auto counts = groupedCounts(Db::main(),
                                      QStringLiteral("SELECT ") + column + QStringLiteral(", COUNT(EntryType) FROM ") +
                                          tableName(table) + QStringLiteral(" WHERE ") + column +
                                          QStringLiteral(" >= ? AND ") + column + QStringLiteral(" <= ? GROUP BY ") +
                                          column,
                                      {dateText(first), dateText(first.addDays(first.daysInMonth() - 1))},
                                      "CountEntriesByDay", status);
    if (!counts)
        return std::nullopt;
    // Walks the calendar instead of the result, so the list has one entry per day, in order, with
    // 0 for days without entries.
    QList<qint32> days;
    for (int day = 1; day <= first.daysInMonth(); ++day)
        days << counts->value(dateText(QDate(year, month, day)));
    return days;
}

int TimeGraphHour(int row)
{
    // Row 1 gives 6, row 18 gives 23; row 19 gives 24 % 24 = 0 and row 20 gives 1.
    return (row + 5) % 24;
}

bool TimeGraphNextDay(int row)
{
    // Row 19 is midnight, the first hour of the following date; this limit must move together with
    // the offset in TimeGraphHour.
    return row >= 19;
}

std::optional<QList<qint32>> CountEntriesByTime(GraphTable table, const QDate& day, StoreStatus* status)
{
    // The hour is the first three characters of EntryTime ("06:"), as a prefix match reads it.
    const auto counts = groupedCounts(
        Db::main(),
        QStringLiteral("SELECT EntryDate || '|' || SUBSTR(EntryTime, 1, 3), COUNT(EntryType) FROM ") +
            tableName(table) +
            QStringLiteral(" WHERE EntryDate IN (?, ?) GROUP BY EntryDate || '|' || SUBSTR(EntryTime, 1, 3)"),
        {dateText(day), dateText(day.addDays(1))}, "CountEntriesByTime", status);
    if (!counts)
        return std::nullopt;
    QList<qint32> hours;
    for (int row = 1; row <= kTimeGraphRows; ++row) {
        const QDate date = TimeGraphNextDay(row) ? day.addDays(1) : day;
        // Padded to two digits so that hour 6 becomes "06:" and matches the three characters cut
        // from EntryTime.
        const QString prefix = QStringLiteral("%1:").arg(TimeGraphHour(row), 2, 10, QLatin1Char('0'));
        hours << counts->value(dateText(date) + QLatin1Char('|') + prefix);
    }
    return hours;
}

std::optional<QList<GraphRow>> CountLogEntries(const LogEntryFilter& filter, const QDate& from, const QDate& to,
                                               StoreStatus* status)
{
    const QString column = dateColumn(filter.date);
    QString sql = QStringLiteral("SELECT EntryType, COUNT(EntryType) FROM ") + tableName(filter.table) +
                  QStringLiteral(" WHERE ") + column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" <= ?");
    QVariantList params{dateText(from), dateText(to)};
    // A user takes precedence: when both are set, the group is ignored.
    if (!filter.user.isEmpty()) {
        sql += QStringLiteral(" AND EnteredBy = ?");
        params << filter.user;
    } else if (filter.groupId) {
        sql += QStringLiteral(" AND GroupID = ?");
        params << *filter.groupId;
    }
    sql += QStringLiteral(" GROUP BY EntryType");
    return groupRows(Db::main(), sql, params, "CountLogEntries", status);
}

std::optional<QList<GraphRow>> CountConciergeEntries(GraphTable table, GraphDate date, const QDate& from,
                                                     const QDate& to, StoreStatus* status)
{
    const QString column = dateColumn(date);
    return groupRows(Db::main(),
                     QStringLiteral("SELECT EnteredBy, COUNT(EnteredBy) FROM ") + tableName(table) +
                         QStringLiteral(" WHERE ") + column + QStringLiteral(" >= ? AND ") + column +
                         QStringLiteral(" <= ? GROUP BY EnteredBy"),
                     {dateText(from), dateText(to)}, "CountConciergeEntries", status);
}

std::optional<QList<GraphRow>> CountConEventEntries(ConEventKind kind, bool added, const QDate& from, const QDate& to,
                                                    StoreStatus* status)
{
    const QString table = kind == ConEventKind::Contacts ? QStringLiteral("Contact") : QStringLiteral("Event");
    // Contacts and events are counted on their own connections, while the staff names further down
    // come from the main one, so a join in SQL is not used.
    const QSqlDatabase db = kind == ConEventKind::Contacts ? ContactsConnection() : EventsConnection();
    const QString sql = added ? QStringLiteral("SELECT EnteredBy, COUNT(EnteredBy) FROM ") + table +
                                    QStringLiteral(" WHERE EntryDate >= ? AND EntryDate <= ? GROUP BY EnteredBy")
                              : QStringLiteral("SELECT LUInitials, COUNT(LUInitials) FROM ") + table +
                                    QStringLiteral(" WHERE UpdateDate >= ? AND UpdateDate <= ? GROUP BY LUInitials");
    auto rows = groupRows(db, sql, {dateText(from), dateText(to)}, "CountConEventEntries", status);
    // Added entries keep EnteredBy as their label; the lookup of names below is for LUInitials.
    if (!rows || added)
        return rows;
    // The staff names once for the whole graph; the first account of a set of initials names it.
    QSqlQuery staff = Sql::run(Db::main(), QStringLiteral("SELECT Initials, Zedodidur FROM Zedodidur ORDER BY ConciergeID"));
    // Keys are lower case, so initials match whatever their case. Ordering by ConciergeID and
    // skipping known keys makes the lowest id supply the name.
    QHash<QString, QString> names;
    while (staff.next()) {
        const QString initials = staff.value(0).toString().toLower();
        if (!names.contains(initials))
            names.insert(initials, staff.value(1).toString());
    }
    // Labels are replaced in place and rows are not merged, so two groups may end up with the same
    // name.
    for (GraphRow& row : *rows) {
        const auto found = names.constFind(row.label.toLower());
        row.label = found != names.constEnd() ? *found : QStringLiteral("~~ Name not found for ") + row.label;
    }
    return rows;
}

qint32 CountLastYearArchEntries(GraphDate date, const QString& user, const QDate& from, const QDate& to,
                                const QString& category)
{
    const QString column = dateColumn(date);
    QString sql = QStringLiteral("SELECT COUNT(EntryType) FROM LogbookArch WHERE ") + column +
                  QStringLiteral(" >= ? AND ") + column + QStringLiteral(" <= ?");
    QVariantList params{dateText(from.addYears(-1)), dateText(to.addYears(-1))};
    if (!user.isEmpty()) {
        sql += QStringLiteral(" AND EnteredBy = ?");
        params << user;
    }
    // The category is a fixed condition here: an empty one does not mean all categories, as it
    // does in CountArchiveEntries.
    sql += QStringLiteral(" AND EntryType = ?");
    params << category;
    const auto count = Sql::scalar(Db::main(), sql, params);
    return count ? countOf(*count) : 0;
}

QList<GraphRow> RankGraphRows(QList<GraphRow> rows)
{
    // Labels are compared without regard to case, so "Taxi" and "taxi" with equal counts tie; the
    // stable sort then keeps them in their incoming order.
    std::stable_sort(rows.begin(), rows.end(), [](const GraphRow& a, const GraphRow& b) {
        if (a.count != b.count)
            return a.count > b.count;
        return a.label.compare(b.label, Qt::CaseInsensitive) < 0;
    });
    return rows;
}

GraphPage FirstGraphPage(int n)
{
    // No rows give page 0 to 0, 8 rows give 1 to 8, and 20 rows give 1 to 15.
    return {n > 0 ? 1 : 0, std::min(n, kGraphPageRows)};
}

GraphPage NextGraphPage(int last, int n)
{
    // With 20 rows, the page after row 15 is 16 to 20. The caller must have last < n: from last =
    // 20 the result would be 21 to 20, an empty range.
    return {last + 1, std::min(last + kGraphPageRows, n)};
}

GraphPage PreviousGraphPage(int first)
{
    // From first = 31 this gives 16 to 30. The row total is not needed because a page with another
    // after it is full; max keeps the start from falling below row 1.
    const int start = std::max(1, first - kGraphPageRows);
    return {start, start + kGraphPageRows - 1};
}
