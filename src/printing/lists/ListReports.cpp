#include "ListReports.h"

#include "LogbookEntryPrint.h"

#include <printing/engine/ReportDispatch.h>

void RegisterListReports()
{
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintLogbookEntry"),
                   {QStringLiteral("PrintLogbookEntry"), false, &PrintLogbookEntry});
}
