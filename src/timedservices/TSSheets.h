#pragma once

#include "TSStoreStatus.h"
#include "TimeRows.h"

#include <QDate>
#include <QList>
#include <QString>

// The schedule sheets of a date: a provider's day (the provider's 10-minute rows, meal break and
// bookings) and a location's day (the rows of every provider's default hours with every booking
// made there). Every booking row is light yellow and keyed with the booking's id, whatever its
// provider; free rows keep the key "0"; a booking covers at least one row and shows its lines
// only on the rows it covers.
struct SheetGrid
{
    // The hours the rows are laid out from, "hh:mm AM" (five blanks for none).
    QString workStart;
    QString workEnd;
    QString mealStart; // provider sheets only
    QString mealEnd;
    QList<TimeRows::Row> rows; // no rows: a provider who does not work that date
};

// The provider's sheet of the date; no rows when the provider has no working time that date.
SheetGrid GetTimedServicesP(qint32 providerId, const QDate& date, TSStoreStatus* status = nullptr);
// The location's sheet of the date, laid out from the earliest start to the latest end of the
// default weeks of all providers.
SheetGrid GetTimedServicesL(qint32 locationId, const QDate& date, TSStoreStatus* status = nullptr);

// A 24-hour "HH:MM" text as a row time "hh:mm AM"; five blanks for another text.
QString SheetHourText(const QString& twentyFour);

// Lays the bookings over the sheet's rows in their order; a later booking replaces an earlier
// one (or the meal break) on the rows they share. A booking whose time is on no row, or the part
// of one past the last row, is left off the sheet.
void PaintSheet(QList<TimeRows::Row>& rows, const QList<TimeRows::Booking>& bookings);
