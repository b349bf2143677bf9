#pragma once

#include "ResTypeStore.h"

#include <QString>

#include <optional>

class frmReservation;

// What the reservation window keeps of its booking panel and of the set-up tab's editors, which
// its hidden labels and a few captions show. Each setter keeps the value and writes what shows
// it; the window reads the value, never the label or the caption.
class ReservationPanelValues
{
public:
    explicit ReservationPanelValues(frmReservation& frame) : w(frame) {}

    // The category the booking calendar was built from, as read, and its price as the panel shows
    // it ("#.00"; a party's cost and the row totals start from it). Before one is read the
    // calendar is no timed list and has no option set.
    void setCategory(const ResTypeRecord& type, const QString& price);
    const std::optional<ResTypeRecord>& category() const { return m_category; }
    bool timedList() const { return m_category && m_category->typeOfList == kTimedList; }
    // Option 1..5 of the category (0-based).
    bool option(int index) const { return m_category && m_category->options[size_t(index)]; }
    QString columnHeader() const;
    double unitCost() const { return m_unitCost; }

    // The booking loaded from the calendar (0 for none) and who made it (0 when not known), and
    // the wait-list request being booked (0 for none).
    qint32 reservationId() const { return m_reservationId; }
    void setReservationId(qint32 reservationId);
    qint32 creatorId() const { return m_creatorId; }
    void setCreatorId(qint32 conciergeId);
    qint32 waitListId() const { return m_waitListId; }
    void setWaitListId(qint32 waitListId);
    // The chosen row's maximum and its bookings, for a category with row totals.
    qint64 rowMaximum() const { return m_rowMaximum; }
    qint64 rowBooked() const { return m_rowBooked; }
    void setRowFigures(qint64 maximum, qint64 booked);
    // Whether Book unbooks the booking loaded (its caption "UnBook") rather than booking.
    bool unbooks() const { return m_unbooks; }
    void setUnbooks(bool unbooks);

    // The set-up tab's category and item in the editors (0 for new ones), the category's days (a
    // mask, Sunday first) and its hours as chosen.
    qint32 typeId() const { return m_typeId; }
    void setTypeId(qint32 typeId);
    qint32 itemId() const { return m_itemId; }
    void setItemId(qint32 itemId);
    const QString& workSchedule() const { return m_workSchedule; }
    void setWorkSchedule(const QString& mask);
    const QString& startTime() const { return m_startTime; }
    const QString& endTime() const { return m_endTime; }
    void setAvailableTime(bool start, const QString& time);

private:
    frmReservation& w;
    std::optional<ResTypeRecord> m_category;
    double m_unitCost = 0;
    qint32 m_reservationId = 0;
    qint32 m_creatorId = 0;
    qint32 m_waitListId = 0;
    qint64 m_rowMaximum = 0;
    qint64 m_rowBooked = 0;
    bool m_unbooks = false;
    qint32 m_typeId = 0;
    qint32 m_itemId = 0;
    QString m_workSchedule = QStringLiteral("0000000");
    QString m_startTime = QStringLiteral("12:00 AM");
    QString m_endTime = QStringLiteral("11:00 PM");
};
