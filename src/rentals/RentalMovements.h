#pragma once

#include "RentalFailures.h"

#include <QDate>
#include <QString>

#include <optional>

// Lending items out, issuing stock and taking items back. Every change runs in one transaction
// under the lock "Rental" (kRentalLock), which the item delete takes too, so two desks never lend
// one item twice, never close one rental twice and never lend an item that is being deleted.

// A check-out as the desk enters it. Texts are bound as they were typed.
struct RentalCheckOut
{
    qint32 stuffId = 0;
    qint32 categoryId = 0; // the category's OtherID; 0 when the list no longer has it
    QString renterName;
    QString roomNumber;
    QDate returnDate;
    QString returnTime;   // "hh:mm AM"; empty for a daily item
    QString checkoutTime; // "hh:mm AM", cut to the ten-minute mark
    double charge = 0;
};

// A return as the return panel holds it: taken back (check-in) or moved (return change).
struct RentalReturn
{
    qint32 stuffId = 0;
    QDate returnDate;
    QString returnTime; // "hh:mm AM"
    double charge = 0;
};

enum class RentalMoveOutcome {
    Done,
    TakenMeanwhile,    // check-out: the item is out already (another desk lent it); nothing written
    ReturnedMeanwhile, // check-in, return change: the item is in already; nothing written
    Gone,              // the item is no longer there; nothing written
    Failed,            // a refusal or a database failure: status; nothing written
};

struct RentalMove
{
    RentalMoveOutcome outcome = RentalMoveOutcome::Failed;
    StoreStatus status;
};

// Lends the item: its renter and due date on the item, changed only while the item is in, then
// its open rental (no return date) checked out today.
RentalMove CheckOutItem(const RentalCheckOut& checkOut);

// Lowers the item's number on hand by the quantity in one statement, so issues at two desks
// both count; the number may go below zero. An item gone is a failure; a quantity below 1 is
// refused with nothing written.
bool IssueItem(qint32 stuffId, qint32 quantity, StoreStatus* status);

// The open rental of an item as the return panel shows it.
struct OpenRental
{
    QString checkoutDate; // "yyyy/mm/dd"
    QString checkoutTime; // "hh:mm AM"
    double rentalCharge = 0;
};
// The item's open rental (of two, the newest); nothing when it has none or on a failure.
std::optional<OpenRental> GetStuffCheckout(qint32 stuffId, StoreStatus* status);

// Takes the item back: frees it and closes its open rental with the return date, time and final
// charge. An item already in is reported, not closed twice. The return date is required.
RentalMove CheckInItem(const RentalReturn& itemReturn);

// Moves the return of an item that is out: its due date and time, and the charge of its open
// rental (closed rentals keep theirs). An item checked in meanwhile is reported, not marked out
// again.
RentalMove ChangeItemDate(const RentalReturn& itemReturn);
