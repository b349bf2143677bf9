#include "LostFoundSearch.h"

#include "LostFoundItem.h"

#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <optional>

namespace {

struct KindColumns
{
    const char* status;
    const char* date;
    const char* location; // criterion 2
    const char* room;     // criterion 3
    const char* person;   // criterion 6
};

KindColumns columnsOf(LostFoundKind kind)
{
    switch (kind) {
    case LostFoundKind::Lost:
        return {"L", "LostDate", "LostLocation", "RoomNumber", "LastName"};
    case LostFoundKind::Found:
        return {"F", "FoundDate", "FoundLocation", "RoomNumber", "FinderName"};
    case LostFoundKind::Disposed:
        break;
    }
    return {"D", "DisposedDate", "Disposition", "LastName", "FinderName"};
}

struct Condition
{
    QString sql;
    QVariantList values;
};

// The criterion's test on fixed column names with its bound values; nothing when the request
// can list no item.
std::optional<Condition> criterionCondition(const LostFoundSearchRequest& request, const Dialect& dialect)
{
    const KindColumns columns = columnsOf(request.kind);
    const auto like = [&](const char* column) {
        return Condition{QStringLiteral(" AND ") + dialect.likeSql(QLatin1String(column)),
                         {Dialect::likePattern(QLatin1Char('%') + request.text + QLatin1Char('%'))}};
    };
    const auto equals = [&](const char* column) {
        return Condition{QStringLiteral(" AND ") + QLatin1String(column) + QStringLiteral(" = ?"), {request.choice}};
    };
    const bool lost = request.kind == LostFoundKind::Lost;
    switch (request.criterion) {
    case LostFoundCriterion::SearchWord:
        return like("ItemText");
    case LostFoundCriterion::DateRange: {
        const auto first = Vb::CDate(request.text);
        const auto last = Vb::CDate(request.lastDate.isEmpty() ? request.text : request.lastDate);
        if (!first || !last)
            return std::nullopt;
        const QString date = QLatin1String(columns.date);
        return Condition{QStringLiteral(" AND ") + date + QStringLiteral(" >= ? AND ") + date + QStringLiteral(" <= ?"),
                         {Vb::dbDate(*first), Vb::dbDate(*last)}};
    }
    case LostFoundCriterion::Location:
        return equals(columns.location);
    case LostFoundCriterion::RoomOrName:
        return like(columns.room);
    case LostFoundCriterion::Stored:
        if (lost)
            return std::nullopt;
        return equals("StoredLocation");
    case LostFoundCriterion::TagNumber:
        if (lost)
            return std::nullopt;
        return like("TagNumber");
    case LostFoundCriterion::Person:
        return like(columns.person);
    case LostFoundCriterion::All:
        return Condition{};
    case LostFoundCriterion::ItemId: {
        bool whole = false;
        const qint32 id = request.text.trimmed().toInt(&whole);
        if (!whole)
            return std::nullopt;
        return Condition{QStringLiteral(" AND ItemID = ?"), {id}};
    }
    }
    return std::nullopt;
}

QString shortDate(const QString& stored)
{
    return stored.isEmpty() ? QString() : Vb::Format(stored, QStringLiteral("Short Date"));
}

const QString kSelect = QStringLiteral(
    "SELECT ItemID, Category, ItemText, FoundDate, LostDate, DisposedDate, FoundLocation, LostLocation, Disposition, "
    "FinderName, FirstName, LastName, PhotographName FROM LostAndFound WHERE ItemStatus = ?");
const QString kOrder = QStringLiteral(" ORDER BY ItemText, ItemID");

QStringList cellsOf(const QSqlQuery& query, LostFoundKind kind)
{
    const auto text = [&](int column) { return query.value(column).toString(); };
    QStringList cells{text(0), text(1), text(2)};
    switch (kind) {
    case LostFoundKind::Lost:
        cells << shortDate(text(4)) << text(7) << text(10) + QLatin1Char(' ') + text(11);
        break;
    case LostFoundKind::Found:
        cells << shortDate(text(3)) << text(6) << text(9) << text(12);
        break;
    case LostFoundKind::Disposed:
        cells << shortDate(text(5)) << text(8) << text(9);
        break;
    }
    return cells;
}

QString procedureOf(LostFoundKind kind)
{
    switch (kind) {
    case LostFoundKind::Lost:
        return QStringLiteral("LFGetTheLostItems");
    case LostFoundKind::Found:
        return QStringLiteral("LFGetTheFoundItems");
    case LostFoundKind::Disposed:
        break;
    }
    return QStringLiteral("LFGetTheDisposedItems");
}

} // namespace

QList<QStringList> LFGetTheItems(const LostFoundSearchRequest& request, StoreStatus* status)
{
    SetStoreStatus(status, {});
    const ListReading<QStringList> reading = LostFoundSearchReading(request);
    QList<QStringList> rows;
    QSqlError error;
    if (!ReadListAtOnce(reading, 0, rows, &error))
        SetStoreStatus(status, StoreStatus::failed(procedureOf(request.kind), error));
    return rows;
}

ListReading<QStringList> LostFoundSearchReading(const LostFoundSearchRequest& request)
{
    ListReading<QStringList> reading;
    reading.db = Db::main();
    const auto condition = criterionCondition(request, Dialect::of(reading.db));
    if (!condition) {
        reading.read = NoRows<QStringList>();
        return reading;
    }
    QString sql = kSelect + condition->sql;
    QVariantList values{QLatin1String(columnsOf(request.kind).status)};
    values << condition->values;
    if (!request.category.isEmpty()) {
        sql += QStringLiteral(" AND Category = ?");
        values << request.category;
    }
    reading.read = StatementRows<QStringList>(sql + kOrder, values, [kind = request.kind](const QSqlQuery& query) {
        return std::optional<QStringList>(cellsOf(query, kind));
    });
    return reading;
}

void ShowLostFoundSearchError(const QSqlError& error, LostFoundKind kind)
{
    ReportLostFoundFailure(StoreStatus::failed(procedureOf(kind), error));
}

QList<QStringList> LFGetTheLostItems(LostFoundSearchRequest request, StoreStatus* status)
{
    request.kind = LostFoundKind::Lost;
    return LFGetTheItems(request, status);
}

QList<QStringList> LFGetTheFoundItems(LostFoundSearchRequest request, StoreStatus* status)
{
    request.kind = LostFoundKind::Found;
    return LFGetTheItems(request, status);
}

QList<QStringList> LFGetTheDisposedItems(LostFoundSearchRequest request, StoreStatus* status)
{
    request.kind = LostFoundKind::Disposed;
    return LFGetTheItems(request, status);
}
