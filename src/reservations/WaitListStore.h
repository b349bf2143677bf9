#pragma once

#include "ResStoreStatus.h"

#include <platform/db/ListReading.h>

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The wait list (ResWaitList): guests waiting for a slot of a type on a date, oldest (smallest
// WaitListID) first; and the count of requests that found every slot booked (ResTrackUn).

struct WaitListEntry
{
    qint32 id = 0;
    QString requestedDate; // "yyyy/mm/dd"
    QString requestedBy;
    QString howToContact;
};

// The Unavailability/Wait List selection: one type over a range of dates (both included). The
// wait list and the unmet-request counts (GetResUnAvail) take the same one.
struct UnavailabilityFilter
{
    qint32 resTypeId = 0;
    QDate from;
    QDate through;
};

// The text stored for a typed name or contact: trimmed, a typed pair of apostrophes reduced to
// one, "|" as "!" and "&" as "and"; a blank for an empty text.
QString WaitListText(const QString& typed);

// Adds a request; its new WaitListID.
std::optional<qint32> InsertWaitList(qint32 resTypeId, const QDate& date, const QString& requestedBy,
                                     const QString& howToContact, ResStoreStatus* status);
// Removes a request; false (with a success) when it was no longer there.
std::optional<bool> DeleteWaitList(qint32 waitListId, ResStoreStatus* status);
// The requests the filter selects, by date and then oldest first; on a failure those read before it.
QList<WaitListEntry> GetWaitList(const UnavailabilityFilter& filter, ResStoreStatus* status);
// The same list read as one that may be long (ListReading), and the outcome of its failure.
ListReading<WaitListEntry> WaitListReading(const UnavailabilityFilter& filter);
ResStoreStatus WaitListFailure(const QSqlError& error);
// The oldest request of the type and date; nothing when there is none or on a failure.
std::optional<WaitListEntry> GetNextWaitListEntry(qint32 resTypeId, const QDate& date);

// Counts one more request for the type and date; the new count.
std::optional<qint64> TrackResUnAvail(qint32 resTypeId, const QDate& date, ResStoreStatus* status);
