#pragma once

#include <QList>
#include <QString>

// What a caller hands the reservation window when it opens it; the window reads no other
// window's controls.
struct ReservationOpening
{
    enum class From {
        MainWindow, // the Others tab's "Work with Reservations"
        Logbook,    // the entry window's reservation image
        Group,      // the group window's reservation image
    };
    From from = From::MainWindow;
    // The main window's selected tab (2 = Logbook: only the Reservations tab is offered).
    int mainTab = 4;

    // The booking date (short date form) and the category to select: the entry's date and
    // category, or the group's event date and venue.
    QString dateText;
    QString category;

    // From the entry window: the guest's names and the data-entry panel's lines.
    QString lastName;
    QString firstName;
    struct PanelLine
    {
        QString label;
        QString value;
    };
    QList<PanelLine> panelLines; // lines 0 to 14
    bool firstLineShown = false; // whether line 0 of the panel is shown

    // From the group window: the group's name.
    QString groupName;
};
