#pragma once

#include "TSStoreStatus.h"
#include "TimeRows.h"
#include "TimedServiceRecords.h"

#include <QDate>
#include <QList>

// The day grids of the availability calendar: 10-minute rows and one column per location (the
// services display) or per provider working that date (the provider search display). A column
// is the rows of the day as the sheets lay them out: a free row keyed "0", a booking's rows light
// yellow and keyed with its id on every row it covers; in a provider column the rows outside the
// provider's hours are marked offHours and the meal break's rows are meal rows "Meal Break".
struct CalendarGrid
{
    QList<NamedId> columns;              // the locations or providers, by name
    QList<QList<TimeRows::Row>> cells;   // cells[c]: the rows of column c
    int rowCount() const { return cells.isEmpty() ? 0 : int(cells.first().size()); }
};

// The services display of the date: rows over the widest default hours of all providers (no rows
// when no provider has any), a column per location in name order with every booking made there.
CalendarGrid GetTimedServicesByLocation(const QList<NamedId>& locations, const QDate& date,
                                        TSStoreStatus* status = nullptr);
// The provider search display of the date: a column per provider whose week in effect works that
// day, by name, over the widest hours among them, marked with each one's hours and meal break and
// carrying the provider's bookings. No columns when nobody works that date.
CalendarGrid BuildSelectedProviderGrid(const QDate& date, TSStoreStatus* status = nullptr);
