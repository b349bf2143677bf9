#pragma once

#include <printing/engine/PrintJob.h>

// The Messages tab's two lists and the message the delivery pop-up shows.

// "PrintLogbookMessages" of frmPrintObj: the tab's logbook messages under their heading.
void PrintLogbookMessages(ReportJob& job);
// "PrintMessageList" of frmPrintObj: the tab's plain messages, four columns.
void PrintMessageList(ReportJob& job);
// "PrintMessage" of frmPrintObj: the message the pop-up shows, as the request's "frmPresentMsg"
// context holds it.
void PrintMessage(ReportJob& job);
