#pragma once

#include "ResStoreStatus.h"
#include "WaitListStore.h"

#include <platform/db/ListReading.h>

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The lists of stored reservations: those of one type between two dates (the Report Writer),
// those whose reserved-for name contains a text (the Name Search), and the counts of requests
// that found every slot booked (ResTrackUn) of a type over a range. The selections are values;
// nothing of them is written into the statements.

// The Report Writer's selection: one type, both dates included.
struct ReportWriterFilter
{
    qint32 resTypeId = 0;
    QDate from;
    QDate through;
};

// The Name Search's selection: the text the name contains, as typed ("%" and "_" are the LIKE
// wildcards, letter case is ignored), and a range of dates when both are valid.
struct NameFilter
{
    QString name;
    QDate from;
    QDate through;

    bool dated() const { return from.isValid() && through.isValid(); }
};

// One Reservation row as the lists show it; NULL texts are empty.
struct ReservationListRow
{
    QString reservationDate; // "yyyy/mm/dd"
    QString reservationFor;
    QString listItem;
    QString availableHere;
    double price = 0;
    QString category; // the type's Category; empty when the type is gone (name search only)
};

// The reservations of the type between the dates, latest date first (ListReading: a list that may
// be long, read beside the window).
ListReading<ReservationListRow> ReportWriterReading(const ReportWriterFilter& filter);
// The reservations of every type whose name contains the text, earliest date first, each with
// its type's Category.
ListReading<ReservationListRow> NameSearchReading(const NameFilter& filter);

struct UnavailabilityRow
{
    QString requestedDate; // "yyyy/mm/dd"
    qint64 requestCount = 0;
};
// The unmet-request counts of the type over the range, by date.
QList<UnavailabilityRow> GetResUnAvail(const UnavailabilityFilter& filter, ResStoreStatus* status);

// What the Report Writer heads its slot and amount columns with for a type.
struct ResScheduleRW
{
    QString columnHeader;   // the type's ColumnHeader; empty for NULL
    bool rowTotals = false; // Option4: the amount column holds the number in party
};
// Nothing when the type does not exist (a success) or on a failure.
std::optional<ResScheduleRW> GetResScheduleRW(qint32 resTypeId, ResStoreStatus* status);
