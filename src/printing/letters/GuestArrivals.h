#pragma once

#include "LetterParts.h"

// The guest arrival letters: the confirmation letter of every qualifying entry of the main
// window's Logbook list (or of its current row alone), one after another in one document, each
// on a new page, with the values read from the entry's stored text.

// The letters of one run and what it marks once they have left the desk.
struct ArrivalRun
{
    QList<GuestLetter> letters;
    QList<qint32> logIds; // the entry of each letter, in order
    QString notifiedText; // written into the printed entries; empty: the run marks nothing
    bool noneConfirmable = false; // chosen entries are stored, and none is pending or complete
};

// The run of the request: rows chosen by the entries' stored status (pending and complete ones
// get a letter); with UnNotifiedOnly the bulk request passes over entries already notified.
// Throws ReportError when an option cannot be read as it must be.
ArrivalRun PlanGuestArrivals(const PrintRequest& request, const PrintWindowState& state);
// The report procedure "PrintGuestArrivals" of frmPrintLH.
void PrintGuestArrivals(ReportJob& job);
// The same run as the standard report "PrintGuestArrivals" of frmPrintObj (style 1): one
// confirmation table a page, the category's text and the closing in bold.
void PrintGuestArrivalsReport(ReportJob& job);
