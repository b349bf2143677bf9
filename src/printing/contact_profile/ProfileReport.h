#pragma once

#include <printing/engine/PrintJob.h>

// "PrintProfileReport" of frmPrintObj: everything the guest profile window shows for its profile
// as it stands, unsaved edits included: the field table, the notes, the window's five lists that
// hold records and the do-not-use flags. The window's values come by control name from its
// "frmProfileEdit" context; its lists as rows of cell texts, heading row first.
void PrintProfileReport(ReportJob& job);
