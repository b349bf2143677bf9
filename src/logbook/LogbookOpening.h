#pragma once

#include "LogbookEntry.h"

#include <QList>
#include <QPair>
#include <QString>

class MSFlexGrid;

// What a window hands the entry window when it opens it: where it was opened from and
// which entry, list or guest that implies. The entry window reads nothing else of the
// opener's controls.
struct LogbookOpening
{
    enum class From {
        MainWindow,    // the main window's Add button, result grids and contact menu
        MessageButton, // the main window's message button, with an entry id
        TimedService,  // a timed-service booking's entry
        MessagePopup,  // the message pop-up's entry
        ReportWriter,  // the report writer's result grid
        ProfileWindow, // the profile window: a stored entry of the guest, or a new one
        Reservation,   // the reservation window
    };
    From from = From::MainWindow;

    // The main window's tab (0 Contacts, 1 Events, 2 Logbook, 3 Messages, 4 Others, 5 Profiles).
    int currentTab = 0;
    // The entries the opener's Current/Archive switch shows.
    LogSource source = LogSource::Current;
    // The entry named by the opener (message button, timed service, pop-up, profile window);
    // 0 for none or a new entry.
    qint32 logId = 0;

    // The list the entry came from and the column of its LogIDs; its selected row (Row below
    // 1: none) names the entry for the openers that do not name one. The arrows step through it.
    MSFlexGrid* list = nullptr;
    int listLogIdColumn = -1;
    // The profile marker of the opened row ("(P)", "(VIP)"); empty when it has none.
    QString profileMarker;

    // A new entry for a contact: the contact picked (0 none) and its logbook category.
    qint32 pickedContactId = 0;
    QString contactCategory;

    // A new entry from the profile window: the guest's values.
    struct Profile
    {
        qint32 profileId = 0;
        QString lastName;
        QString firstName;
        QString salutation;
        bool unitShown = false;
        QString unit;
        bool groupChosen = false;
        qint32 groupId = 0;
        // The rows of the profile's data grid: caption and value.
        QList<QPair<QString, QString>> dataRows;
    };
    Profile profile;
};
