#pragma once

#include <printing/engine/PrintJob.h>

#include <QString>

class QTableView;
class QWidget;

// The print request a window fills before it shows frmPrintLH, frmPrintObj or frmPrintPanel
// (see frmPrintObj::Show). The print window takes a copy of it as a PrintRequest value when it
// loads; the requester clears what it set for one job after the show call returns.
inline QString gPrintReportName;         // the report: the key of the print windows' report tables
inline QString gPrintReportTitle;        // the title: the base name of the PDF file
inline QString gPrintDescription;        // the description line of a grid report
inline QString gPrintSelection;          // the selection line of a list
inline QTableView* gPrintGrid = nullptr; // the grid of a grid report
inline QWidget* gPrintForm = nullptr;    // the window whose image or itinerary is printed
inline bool gNoPreviewOnce = false;      // print this one request without preview
inline bool gPrintToPDF = false;         // print this request and write its PDF
// Letterhead logo for this one request, whatever the site's option gUseLHLogo says.
inline bool gUseLHLogoOnce = false;

// The request globals, the print options, a snapshot of gPrintGrid and the registered context.
PrintRequest CurrentPrintRequest();
// Every cell of a grid as it stands, heading row first; hidden columns have width 0.
GridSnapshot SnapshotGrid(const QTableView* grid);
