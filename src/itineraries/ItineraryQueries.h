#pragma once

#include <platform/db/ListReading.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The guest and entry lists of the itinerary windows and of the group itineraries. Every list
// leaves out cancelled entries and the categories kept off itineraries (LogType.DNPItinerary,
// or no LogType row at all), and orders by reference date, reference time and category.

// One logbook entry as the itinerary grids show it.
struct ItineraryEntryRow
{
    QString referDate;   // short date text
    QString referTime;   // empty when the entry has none
    QString category;    // EntryType
    QString arrivalDate; // short date text
    QString firstName;
    QString lastName;
    qint32 logId = 0;
    QString noteField; // the first part of the entry text
    qint32 profileId = 0;
    QString roomNumber;
    qint32 contactId = 0;
    // The text colour of cells 0 to 3 (OLE colour of the entry's status option); the group
    // list leaves it at -1.
    qint32 statusColor = -1;
};

// Which grid a row is written into: the guest window (10 columns, no guest name), the
// single-guest window (9 columns, no guest name) or the group window (10 columns, all).
enum class ItineraryGrid { Guest, GuestById, Group };

// The cells of the row in grid column order: 0 refer date, 1 refer time, 2 category,
// 3 arrival date, 4 guest name ("First Last", group grid only), 5 LogID, 6 note text,
// 7 ProfileID, 8 room number, 9 ContactID (not in the single-guest grid).
QStringList ItineraryEntryCells(const ItineraryEntryRow& row, ItineraryGrid grid);

// One guest of a name list.
struct GuestNameRow
{
    QString displayName; // "Last, First" in proper case
    QString lastName;    // as stored
    QString firstName;   // as stored
};

// The guests whose last name contains the typed text, or, with a comma, whose last name
// contains the part before it and whose first name begins with the part after it (trimmed).
// "%" and "_" keep their pattern meaning; letter case is ignored. Empty on any failure.
QList<GuestNameRow> GetGuestList(const QString& typed);
// The reading of the same list (ListReading), which a site's logbook can make long.
ListReading<GuestNameRow> GuestListReading(const QString& typed);
// The guests with an entry arriving on the date. Empty on any failure.
QList<GuestNameRow> GetGuestListA(const QDate& arrival);

// The entry lists of one guest. A failure shows the error box of the named procedure and gives
// the rows read until then.
QList<ItineraryEntryRow> GetGuestDetails(const QString& lastName, const QString& firstName);
// 'arrivalDate' is the stored form "yyyy/mm/dd".
QList<ItineraryEntryRow> GetGuestDetailsA(const QString& lastName, const QString& firstName,
                                          const QString& arrivalDate);
QList<ItineraryEntryRow> GetGuestDetailsByGuestID(const QString& guestId);

// The entries of every member of a group, member by member (by last and first name, then by
// profile: two guests of one name are two members; entries without a profile go by name alone).
struct GroupItineraries
{
    // The group has at least one logbook name and the lists were read; false after a failure.
    bool hasNames = false;
    QList<ItineraryEntryRow> rows;
};
// A failure shows the "Procedure: GetGroupItineraries" box and answers no names.
GroupItineraries GetGroupItineraries(qint32 groupId);

// Simple proper case: the first letter of each blank-separated word upper case, the rest lower.
QString ItineraryProperCase(const QString& text);
