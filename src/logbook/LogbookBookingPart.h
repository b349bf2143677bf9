#pragma once

#include "LogbookHandOff.h"

#include <QObject>
#include <QString>

class ClickLabel;
class frmLogbook;

// The entry window's side of the online restaurant booking: the checks before the booking window
// opens, the save of a confirmed booking, the release of a reservation changed at the service and
// the offer to cancel a reservation when the entry is cancelled. The window's handlers of the
// booking hand over to the part, which is also the booking window's view of the entry.
class LogbookBookingPart : public QObject, public OpenTableBookingHost
{
public:
    explicit LogbookBookingPart(frmLogbook& frame);
    ~LogbookBookingPart() override;

    // The front page's booked-entry icon and the panel's booking icon, both hidden until offered.
    void buildIcons();

    void imgOpenTable_DblClick();
    // Detaches the entry from a reservation changed directly with the service, and saves it.
    void imgOTEntry_DblClick();
    // Offers the online cancellation of the entry's reservation unless its date has passed.
    void CheckOpenTableCancel();
    // True when the label names one of the four lines of a restaurant booking.
    bool IsOpenTableElement(const QString& label) const;

    QString bookingDate() const override;
    QString guestFirstName() const override;
    QString guestLastName() const override;
    QString bookingLine(const QString& label) const override;
    void setBookingLine(const QString& label, const QString& value) override;
    void setBooking(const QString& date, const QString& confirmation, qint32 restaurantId) override;
    void linkRestaurantContact(qint32 contactId) override;
    bool bookingRefusedAtClick() const override;

    ClickLabel* imgOTEntry = nullptr;
    ClickLabel* imgOpenTable = nullptr;
    // The booking release: the next panel filling empties the line of the remembered label.
    bool mOTRelease = false;
    QString mOTReleaseLabel;

private:
    // The first panel line with the label, -1 for none.
    int lineOfLabel(const QString& label) const;

    frmLogbook& w;
};
