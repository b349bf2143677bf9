#include "RentalSearch.h"

#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

namespace {

const QString kSearchColumns = QStringLiteral(
    "SELECT a.CheckoutDate, a.CheckoutTime, a.ReturnDate, a.ReturnTime, s.ItemName, s.ItemNumber, a.RenterName, "
    "a.RoomNumber, a.RentalCharge, a.StuffID FROM StuffArch a LEFT JOIN Stuff s ON s.StuffID = a.StuffID WHERE ");
const QString kAnyCategory = QStringLiteral("(? = 0 OR a.CategoryID = ?) AND ");
const QString kByReturn = kSearchColumns + kAnyCategory +
                          QStringLiteral("a.ReturnDate >= ? AND a.ReturnDate <= ? "
                                         "ORDER BY a.CategoryID, a.StuffID, a.ReturnDate, a.ReturnTimeSort, "
                                         "a.StuffArchID");
const QString kByCheckout = kSearchColumns + kAnyCategory +
                            QStringLiteral("a.CheckoutDate >= ? AND a.CheckoutDate <= ? "
                                           "ORDER BY a.CategoryID, a.StuffID, a.CheckoutDate, a.StuffArchID");
const QString kItemName = QStringLiteral("SELECT ItemName FROM Stuff WHERE StuffID = ?");
const QString kItemNumber = QStringLiteral("SELECT ItemNumber FROM Stuff WHERE StuffID = ?");
const QString kRestock = QStringLiteral("SELECT ItemName, Par, OnHand FROM Stuff WHERE OnHand < Par "
                                        "ORDER BY ItemName, StuffID");

QString shortDateOf(const QString& stored)
{
    return stored.isEmpty() ? QString() : Vb::Format(stored, QStringLiteral("Short Date"));
}

QString itemText(const QString& sql, qint32 stuffId)
{
    return Sql::scalar(Db::main(), sql, {stuffId}).value_or(QVariant()).toString();
}

} // namespace

ListReading<RentalSearchRow> RentalSearchReading(const RentalSearchCriteria& criteria)
{
    ListReading<RentalSearchRow> reading;
    reading.db = Db::main();
    reading.read = StatementRows<RentalSearchRow>(
        criteria.by == RentalSearchBy::ReturnDate ? kByReturn : kByCheckout,
        {criteria.categoryId, criteria.categoryId, Vb::dbDate(criteria.from), Vb::dbDate(criteria.through)},
        [](const QSqlQuery& query) {
            return std::optional<RentalSearchRow>(
                {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                 query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                 query.value(6).toString(), query.value(7).toString(), query.value(8).toDouble(),
                 query.value(9).toInt()});
        });
    return reading;
}

StoreStatus RentalSearchFailure(const QSqlError& error)
{
    return StoreStatus::failed(QStringLiteral("GetStuffSearch"), error);
}

QStringList RentalSearchCells(const RentalSearchRow& row)
{
    return {shortDateOf(row.checkoutDate) + QLatin1Char(' ') + row.checkoutTime,
            shortDateOf(row.returnDate),
            row.returnTime,
            row.itemName,
            row.itemNumber,
            row.renterName,
            row.roomNumber,
            Vb::FormatNumber(row.rentalCharge, QStringLiteral("###.00")),
            QString(),
            QString::number(row.stuffId)};
}

double RentalSearchCharge(const QStringList& cells)
{
    return Vb::toNumber(cells.value(7));
}

std::optional<QStringList> RentalSearchTotal(double total)
{
    if (!(total > 0))
        return std::nullopt;
    QStringList cells(10);
    cells[5] = QStringLiteral("TOTAL:");
    cells[7] = Vb::FormatNumber(total, QStringLiteral("##,###.00"));
    return cells;
}

QString GetItemName(qint32 stuffId)
{
    return itemText(kItemName, stuffId);
}

QString GetItemNumber(qint32 stuffId)
{
    return itemText(kItemNumber, stuffId);
}

QList<RestockRow> GetReStockItems(StoreStatus* status)
{
    QSqlQuery query = Sql::run(Db::main(), kRestock);
    QList<RestockRow> rows;
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toInt(), query.value(2).toInt()});
    SetStoreStatus(status, query.lastError().isValid()
                               ? StoreStatus::failed(QStringLiteral("GetReStockItems"), query.lastError())
                               : StoreStatus{});
    return rows;
}

QStringList RestockCells(const RestockRow& row)
{
    return {row.itemName, QString::number(row.par), QString::number(row.onHand),
            QString::number(qint64(row.par) - row.onHand), QString()};
}
