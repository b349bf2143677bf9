#pragma once

#include <printing/engine/PrintJob.h>

// The quick viewer's prints, read from the "frmQuickViewer" values of the request: the list of
// the category shown and the day's task list.
void PrintQVList(ReportJob& job);
void PrintDailyDuties(ReportJob& job);
