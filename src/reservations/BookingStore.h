#pragma once

#include "ResStoreStatus.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Bookings (Reservation rows) as the booking calendar shows them and the Book button writes and
// removes them. Dates are stored as "yyyy/mm/dd" texts.
//
// A booking is the set of rows sharing ResTypeID, ReservationFor, AvailableFrom and
// AvailableThrough: one row per slot of a timed list (AvailableHere the slot, ListItem the item),
// one row for an item list (AvailableHere and AvailableFrom the item, ListItem and AvailableThrough
// empty), or one row per day for an item list that books multiple dates (AvailableFrom and
// AvailableThrough the first and last dates).
//
// Booking and unbooking run under the lock "Reservation", so the checks see every other desk's
// bookings and two desks never book one cell or one item-day.

QString ResDateText(const QDate& date);

// One stored booking row of a type on a date, as the calendar draws it.
struct CalendarBooking
{
    QString here;     // AvailableHere: the row label
    QString listItem; // the item column of a timed list
    QString reservationFor;
};
// The type's bookings on the date, in the order read.
QList<CalendarBooking> GetReservations(qint32 resTypeId, const QDate& date, ResStoreStatus* status);

struct ReservationRow
{
    qint32 id = 0;
    QString reservationFor;
    QString listItem;
    QString here;
    QString from;
    QString through;
    double price = 0;
    qint32 conciergeId = 0;
};
// The booking row of a calendar cell: name, row label and (timed list) item. Nothing, with a
// failure, when the row is gone.
std::optional<ReservationRow> GetReservation(qint32 resTypeId, const QDate& date, const QString& reservationFor,
                                             const QString& here, const std::optional<QString>& listItem,
                                             ResStoreStatus* status);
// The number booked in a row on a date (the sum of Price: the parties of a type with row totals).
qint64 GetRowCount(qint32 resTypeId, const QDate& date, const QString& here, ResStoreStatus* status);
// A booking row of the item between the two dates (both included); 0 when there is none or on a failure.
qint32 CheckReservations(qint32 resTypeId, const QDate& from, const QDate& through, const QString& here);

// What the Book button books.
struct BookingRequest
{
    qint32 resTypeId = 0;
    bool timedList = true;
    QDate date;
    QDate throughDate;     // the last day of an item list that books multiple dates; else null
    QString reservationFor;
    QString item;          // the item of a timed list; the list item of an item list
    QStringList slots;     // a timed list's slots from the From to the Through slot
    double price = 0;      // the price, or the number in party of a type with row totals
    qint32 conciergeId = 0;
    // Row totals: the limit of the row when nothing is stored for the date, and the figures the
    // user agreed to exceed (nothing when no question was answered Yes).
    bool rowTotals = false;
    qint16 defaultRowTotal = 0;
    std::optional<std::pair<qint64, qint64>> agreedMaximumAndBooked;
    // The wait-list request booked, removed with the booking; 0 for none.
    qint32 waitListId = 0;
};

enum class BookingOutcome {
    Booked,
    SlotTaken,      // a chosen slot of the item is booked (timed list)
    DateTaken,      // the item is booked on a day of the booking (item list)
    OverLimit,      // the party exceeds the row's figures, which the user did not agree to
    WaitListBooked, // the wait-list request was booked at another desk
    Failed,         // a database failure: status
};

struct BookingResult
{
    BookingOutcome outcome = BookingOutcome::Failed;
    ResStoreStatus status;
    // The row's figures read inside the booking (row totals).
    qint64 maximum = 0;
    qint64 booked = 0;
};
// Writes the rows of a booking in one locked transaction after checking the database; nothing is
// written unless the outcome is Booked.
BookingResult InsertReservation(const BookingRequest& request);

// The booking loaded from a calendar cell.
struct LoadedBooking
{
    qint32 resTypeId = 0;
    bool timedList = true;
    bool multipleDates = false;
    QDate date;
    qint32 reservationId = 0;
    QString reservationFor;
    QString listItem; // the column header of a timed list
    QString from;     // the chosen From entry
    QString through;  // the chosen Through entry (timed list)
};
// Deletes every row of the booking in one transaction; the number of rows removed.
std::optional<int> DeleteReservation(const LoadedBooking& booking, ResStoreStatus* status);
