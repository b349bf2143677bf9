#include "ReservationPurge.h"

#include "BookingStore.h"
#include "ResLockedChange.h"

namespace {

// Dates are "yyyy/mm/dd" texts, which compare as the dates do.
const char* const kPurges[] = {
    "DELETE FROM Reservation WHERE ReservationDate < ?",
    "DELETE FROM ResTrackUn WHERE RequestedDate < ?",
    "DELETE FROM ResWaitList WHERE RequestedDate < ?",
    "DELETE FROM ResRowLimits WHERE ReservationDate < ?",
};

} // namespace

ResStoreStatus DeleteReservations(const QDate& before)
{
    const QString procedure = QStringLiteral("DeleteReservations");
    LockedChange change;
    if (!change.begun(procedure))
        return change.status();
    const QString day = ResDateText(before);
    for (const char* sql : kPurges) {
        if (!change.exec(procedure, QLatin1String(sql), {day}))
            return change.status();
    }
    return change.commit(procedure);
}
