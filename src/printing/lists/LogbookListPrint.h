#pragma once

#include <printing/engine/PrintJob.h>

// The main window's Logbook list as one landscape table: a "Done" column with the check mark of
// completed entries, seven of the list's columns and each entry's whole text (headed by its
// confirmation number with PrintMasterID on). It reads the list and the window's switches as the
// request's "frmSearch" context holds them.

// The report procedure "PrintLogbookList" of frmPrintObj.
void PrintLogbookList(ReportJob& job);
