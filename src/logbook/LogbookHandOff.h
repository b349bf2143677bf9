#pragma once

#include <QList>
#include <QPair>
#include <QString>

// What the entry window hands the windows of other areas it opens.

// A window of another area opened from the entry window, with the entry's values it needs.
struct LogbookWindowRequest
{
    // "frmSetMessager", "frmReservation", "frmAbout", "frmContactDoc" or "frmProfileEdit".
    QString window;
    qint32 logId = 0;
    // The profile window's profile: the one the profile pane shows (0 = a new profile).
    qint32 profileId = 0;
    // The reminder's proposed date and the reservation window's day (short date form).
    QString referenceDate;
    // The reservation type shown first: the entry's category.
    QString category;
    // The guest names typed in the entry (the document-link window's, and a new profile's with
    // namesForProfile).
    QString firstName;
    QString lastName;
    // The profile window takes the typed names for a new profile (the profile pane's Edit).
    bool namesForProfile = false;
    // The data-entry panel's lines 0 to 14 (label caption, value) and whether line 0 is shown:
    // the reservation window takes the party size from them.
    QList<QPair<QString, QString>> panelLines;
    bool firstPanelLineShown = false;
    // The contact picker's: the panel line whose contact button asked for the pick (the picker
    // searches for its text); -1 for the contact picture, which asks with no text.
    int contactLine = -1;
};

// The entry window as the restaurant-booking window reads and fills it.
class OpenTableBookingHost
{
public:
    virtual ~OpenTableBookingHost() = default;
    // The reference date as typed.
    virtual QString bookingDate() const = 0;
    // The guest's names as typed, which the booking sends.
    virtual QString guestFirstName() const = 0;
    virtual QString guestLastName() const = 0;
    // The value of the first panel line with that label; empty when there is none.
    virtual QString bookingLine(const QString& label) const = 0;
    // Writes the first panel line with that label; nothing when there is none.
    virtual void setBookingLine(const QString& label, const QString& value) = 0;
    // A confirmed booking: its date (short date form), confirmation number and restaurant id.
    virtual void setBooking(const QString& date, const QString& confirmation, qint32 restaurantId) = 0;
    // Links the restaurant's contact and copies it into the panel lines.
    virtual void linkRestaurantContact(qint32 contactId) = 0;
    // The entry's right, asked again of whoever is logged on when a booking is made; true after
    // the refusal.
    virtual bool bookingRefusedAtClick() const = 0;
};
