#include "RowLimitStore.h"

#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

namespace {

const QString kSelectRow = QStringLiteral(
    "SELECT ResRowID, RowTotal FROM ResRowLimits WHERE ReservationDate = ? AND RowText = ? AND ResTypeID = ? "
    "ORDER BY ResRowID");
const QString kUpdateRow = QStringLiteral("UPDATE ResRowLimits SET RowTotal = ? WHERE ResTypeID = ? AND "
                                          "ReservationDate = ? AND RowText = ? RETURNING ResRowID");
const QString kInsertRow = QStringLiteral("INSERT INTO ResRowLimits (ResTypeID, ReservationDate, RowText, RowTotal) "
                                          "VALUES (?, ?, ?, ?) RETURNING ResRowID");
const QString kDeleteOld = QStringLiteral("DELETE FROM ResRowLimits WHERE ReservationDate < ?");

} // namespace

qint16 DefaultRowTotal(double price)
{
    return Vb::FitsCInt(price) ? static_cast<qint16>(Vb::CInt(price)) : qint16(0);
}

std::optional<qint16> RowLimitValue(const QString& text)
{
    if (!Vb::IsNumeric(text))
        return std::nullopt;
    const double value = Vb::toNumber(text);
    if (!Vb::FitsCInt(value))
        return std::nullopt;
    return static_cast<qint16>(Vb::CInt(value));
}

QList<RowLimitRow> GetRowLimit(qint32 resTypeId, const QDate& date, const QStringList& rowTexts, qint16 defaultTotal,
                               ResStoreStatus* status)
{
    QList<RowLimitRow> rows;
    for (const QString& rowText : rowTexts) {
        QSqlQuery query = Sql::run(Db::main(), kSelectRow, {Vb::dbDate(date), rowText, resTypeId});
        if (query.lastError().isValid()) {
            SetResStoreStatus(status, ResStoreStatus::failed(QStringLiteral("GetRowLimit"), query.lastError()));
            return {};
        }
        RowLimitRow row{rowText, QString::number(defaultTotal), 0};
        if (query.next()) {
            row.resRowId = query.value(0).toInt();
            row.limit = query.value(1).toString();
        }
        rows << row;
    }
    SetResStoreStatus(status, {});
    return rows;
}

std::optional<qint32> SaveRowLimit(qint32 resTypeId, const QDate& date, const QString& rowText, qint16 total,
                                   ResStoreStatus* status)
{
    const QString procedure = QStringLiteral("InsertRowLimit");
    // Under one lock, so two desks saving the same row leave one row between them.
    Transaction transaction(Db::main(), QStringLiteral("ResRowLimits"));
    if (!transaction.isActive()) {
        SetResStoreStatus(status, ResStoreStatus::failed(procedure, Db::main().lastError()));
        return std::nullopt;
    }
    const QVariantList key{resTypeId, Vb::dbDate(date), rowText};
    QSqlError error;
    auto id = Sql::scalar(transaction.db(), kUpdateRow, QVariantList{total} + key, &error);
    if (!id && !error.isValid())
        id = Sql::scalar(transaction.db(), kInsertRow, key + QVariantList{total}, &error);
    if (!id || !transaction.commit()) {
        SetResStoreStatus(status, ResStoreStatus::failed(id ? QStringLiteral("UpdateRowLimit") : procedure,
                                                 error.isValid() ? error : Db::main().lastError()));
        return std::nullopt;
    }
    SetResStoreStatus(status, {});
    return id->toInt();
}

qint16 GetRowTotal(qint32 resTypeId, const QDate& date, const QString& rowText, qint16 fallback)
{
    QSqlQuery query = Sql::run(Db::main(), kSelectRow, {Vb::dbDate(date), rowText, resTypeId});
    if (query.lastError().isValid() || !query.next())
        return fallback;
    const int total = query.value(1).toInt();
    return total >= -32768 && total <= 32767 ? static_cast<qint16>(total) : fallback;
}

void DeleteRowLimits(const QDate& today)
{
    Sql::exec(Db::main(), kDeleteOld, {Vb::dbDate(today.addDays(-15))});
}
