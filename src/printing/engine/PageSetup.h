#pragma once

#include "PrintJob.h"

// The page-start handlers of frmPrintLH and frmPrintObj: at every page start they look up the
// request's report name (exactly, letter case included) in their window's table and prepare
// the page: paper, logo, the heading paragraphs every page of that report carries, the body
// style, the table border and the margins. A name without a row changes nothing.
//
// Rows that read other windows ask the request's context for these controls:
//   frmProfileCor: "chkNoGraphic" (0 or 1)
//   frmTimedService: "txtSelect(10)", "lstLocations(<index>)"
//   frmReservation: "txtCorrespondenceName", "txtSelect(10)", "txtCorrespondence" (plain text),
//       "txtAttendees", "GetReservationForList" (the names booked, a list),
//       "lblHeader", "lblHeaderN", "cboCategoryU", "txtSelect(3)", "txtSelect(4)"
//   frmSearch: "cmdWhich", "datepickEventsFrom.Visible", "datepickEventsFrom", "datepickEventsTo"
//   frmQuickViewer: "cmdWhich", "txtSelect(9)", "cmdToday(0).FontBold", "cmdDiaryShow", "txtSelect(5)",
//       "grdDocuments.Row(2)" (column 2 of the current row)
//   frmRental1: "chkShowAll" (0 or 1), "txtSelect(0)", "lblIndex", "cboCategory(7).ListIndex",
//       "cboCategory(7)", "txtSelect(2)", "txtSelect(3)"
//   frmVenCom: "grdSearch(0,5)"
void PageStartLH(ReportJob& job);
void PageStartObj(ReportJob& job);

// The heading block of the entertainment lists (by the request's report name): the title, the
// sub-title with today's date and the list's period, and the list's name. The lists print it on
// their first page; the page start prints it on every later one.
void WriteEventListHeading(ReportJob& job);
