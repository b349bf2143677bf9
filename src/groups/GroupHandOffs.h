#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class MSFlexGrid;
class QWidget;

// Windows of other areas that the group details window hands a stored group to. The program
// plugs them in at start; an empty hook opens nothing.

// What the reservation window takes: the schedule entry's date (as typed), the venue chosen
// for it and the group's name.
struct GroupReservationRequest
{
    QString eventDate;
    QString venue;
    QString groupName;
};

// The group whose document links, itineraries or entry set are opened.
struct GroupHandOff
{
    qint32 groupId = 0;
    QString groupName;
    // The document links' rights test, made again when a link is saved or deleted: false after it
    // has shown its refusal.
    std::function<bool()> rightAtClick;
};

// What the group's entry-set window opens on: the group, its dates as typed and the schedule
// grid's rows (GroupScheduleColumn cells).
struct GroupLogOpening
{
    qint32 groupId = 0;
    QString groupName;
    QString fromDate;
    QString toDate;
    QList<QStringList> scheduleRows;
};

struct GroupWindowHooks
{
    // frmReservation for one schedule entry.
    std::function<void(QWidget* owner, const GroupReservationRequest& request)> openReservation;
    // frmContactDoc on the group's links ("G" documents); the caller refills its grid after.
    std::function<void(QWidget* owner, const GroupHandOff& group)> openDocumentLinks;
    // The itineraries of the group's guests for their print: resets the grid (the details
    // window's grdGuestSearch) to its heading row and writes every guest's entry lines into it;
    // false when the group has no logbook entries.
    std::function<bool(qint32 groupId, MSFlexGrid& grid)> printItineraries;
    // frmGroupLog, the group's logbook entry set.
    std::function<void(QWidget* owner, const GroupLogOpening& opening)> openGroupLog;
};

GroupWindowHooks& groupWindowHooks();
