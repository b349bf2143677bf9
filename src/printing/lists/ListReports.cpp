#include "ListReports.h"

#include "LogbookEntryPrint.h"
#include "LogbookListPrint.h"
#include "MessagePrints.h"

#include <printing/engine/ReportDispatch.h>

void RegisterListReports()
{
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintLogbookEntry"),
                   {QStringLiteral("PrintLogbookEntry"), false, &PrintLogbookEntry});
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintLogbookList"),
                   {QStringLiteral("PrintLogbookList"), true, &PrintLogbookList});
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintLogbookMessages"),
                   {QStringLiteral("PrintLogbookMessages"), false, &PrintLogbookMessages});
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintMessageList"),
                   {QStringLiteral("PrintMessageList"), false, &PrintMessageList});
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintMessage"),
                   {QStringLiteral("PrintMessage"), false, &PrintMessage});
}
