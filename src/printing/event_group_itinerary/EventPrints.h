#pragma once

#include <printing/engine/PrintJob.h>

// The event printouts: the three entertainment lists of the Events tab (continuous, limited
// engagement, future) on letterhead and on plain paper, one event's details from the event
// window, and the list of the Events tab's search.

// The columns of the main window's entertainment-list grid (grdEvents), as the event lists fill
// it; the future list holds its dates in the telephone and dark columns.
namespace EventListColumn {
enum : int {
    Location = 0,
    EventName = 1,
    Telephone = 2,
    Dark = 3,
    LowPrice = 4,
    HighPrice = 5,
    Notes = 6,
    StartingDate = 7,
    ThroughDate = 8,
    EventTime = 9,
    FutureStart = 2,
    FutureThrough = 3,
};
}

// The letterhead lists ("PrintEventContinuous", "PrintEventHeadliner", "PrintEventFuture" of
// frmPrintLH); the list kind comes from the request's report name.
void PrintEventListLH(ReportJob& job);
// The same three names on plain paper (frmPrintObj): their detail line always carries the time.
void PrintEventListPlain(ReportJob& job);

// "PrintEventEntry" of frmPrintObj: the event window's fields as they stand, saved or not.
void PrintEventEntry(ReportJob& job);
// "PrintEventList" of frmPrintObj: the Events tab's search grid as a landscape table.
void PrintEventList(ReportJob& job);
