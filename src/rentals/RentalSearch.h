#pragma once

#include "RentalFailures.h"

#include <platform/db/ListReading.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The lists of past rentals and of the stock to buy.

enum class RentalSearchBy { ReturnDate, CheckoutDate };

struct RentalSearchCriteria
{
    RentalSearchBy by = RentalSearchBy::ReturnDate;
    QDate from;
    QDate through;         // both ends included
    qint32 categoryId = 0; // 0: every category
};

// One rental with its item's name and number (empty when the item is gone).
struct RentalSearchRow
{
    QString checkoutDate; // "yyyy/mm/dd"
    QString checkoutTime;
    QString returnDate; // empty while the rental is open
    QString returnTime;
    QString itemName;
    QString itemNumber;
    QString renterName;
    QString roomNumber;
    double rentalCharge = 0;
    qint32 stuffId = 0;
};

// The rentals returned, or checked out, in the period, by category, item and date; one
// statement with the items joined (ListReading: a list that may be long, read beside the
// window). A rental still out is never returned in a period.
ListReading<RentalSearchRow> RentalSearchReading(const RentalSearchCriteria& criteria);
// The outcome of a search that could not be read.
StoreStatus RentalSearchFailure(const QSqlError& error);
// The cells of a row of the search grid (10 columns).
QStringList RentalSearchCells(const RentalSearchRow& row);
// The charge a row's cells show (column 7), as the total adds it up.
double RentalSearchCharge(const QStringList& cells);
// The total line of the charges shown ("TOTAL:" in column 5, "##,###.00" in 7); nothing when
// they sum to 0 or less.
std::optional<QStringList> RentalSearchTotal(double total);

// The item's name and number; empty when it does not exist or the read fails.
QString GetItemName(qint32 stuffId);
QString GetItemNumber(qint32 stuffId);

// An item whose number on hand is below its par level.
struct RestockRow
{
    QString itemName;
    qint32 par = 0;
    qint32 onHand = 0;
};
// The items below par, of every kind, by name; on a failure the rows read before it.
QList<RestockRow> GetReStockItems(StoreStatus* status);
// The cells of a restock row: name, par, on hand, and the number to buy.
QStringList RestockCells(const RestockRow& row);
