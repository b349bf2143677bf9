#pragma once

#include <printing/engine/PrintJob.h>

// The details sheet of the entry open in the entry window: a heading, the table of the entry's
// fields and status, and its whole text. It reads the entry as the request's "frmLogbook" context
// holds it, as the window shows it.

// The report procedure "PrintLogbookEntry" of frmPrintObj.
void PrintLogbookEntry(ReportJob& job);
