#pragma once

#include <printing/engine/PrintJob.h>

#include <QImage>
#include <QList>
#include <QString>

// A guest's itinerary on letterhead: the title naming the guest (or the site's three-part
// title), arrival and room, the language's heading, one block per entry of the itinerary
// window's list, and the closing parts the desk chose. It reads the itinerary window as the
// request holds it (PrintRequest::printForm).

// The columns of the itinerary window's entry list.
namespace ItineraryColumn {
enum : int {
    ReferDate = 0,
    ReferTime = 1,
    Category = 2,
    ArrivalDate = 3,
    LogId = 5,
    TextStart = 6, // the first 255 characters of the entry's text
    ProfileId = 7,
    Room = 8,
    ContactId = 9,
};
}

// The columns of the group window's itinerary grid.
namespace GroupItineraryColumn {
enum : int {
    ReferDate = 0,
    Category = 2,
    ArrivalDate = 3,
    GuestName = 4, // first name, a blank, last name
    LogId = 5,
    TextStart = 6,
    ProfileId = 7,
    Room = 8,
    ContactId = 9,
};
}

// One entry's block, read before anything of it is laid out.
struct ItineraryEntryBlock
{
    struct Line
    {
        QString caption;
        QString value;
    };
    QString category;
    QString conciergeCaption; // caption 1; the concierge row is left out with PrintTeam on
    QString concierge;
    bool printTeam = false;
    QString dateCaption; // caption 7
    QString dateText;
    QList<Line> values;    // the data-entry values found, in slot order
    int reservedLines = 0; // the labels counted anywhere in the text
    QString infoCaption;   // caption 8
    QString categoryText;  // trimmed; empty: no text rows
    QImage picture;        // the contact's picture in its holder; null: none
    // The damaged entry's log id: a value without a line end stops the itinerary here.
    QString damagedLogId;

    int tableRows() const { return reservedLines + (categoryText.isEmpty() ? 3 : 5); }
};

// The damaged-data message of an entry (its log id as the list shows it).
QString ItineraryDamagedMessage(const QString& logId);

// The report procedure "PrintGuestItinerary" of frmPrintLH (also its RTF run).
void PrintGuestItinerary(ReportJob& job);
// The report procedure "PrintGuestItinerary" of frmPrintObj: the itinerary on plain paper, with
// the guest's heading 1.25 inch down the first page, no picture and no custom title; a value
// without a line end runs to the end of the entry's text.
void PrintGuestItineraryPlain(ReportJob& job);

// The report procedure "PrintGroupItineraries" of frmPrintLH: one itinerary per guest of the
// group window's grid, each further guest on a new page after the footing of the one before.
void PrintGroupItineraries(ReportJob& job);
// The report procedure "PrintGroupItinerary" of frmPrintLH (also its RTF run): the group's
// planned entry set as stored, under the group's name and arrival date.
void PrintGroupItinerary(ReportJob& job);
