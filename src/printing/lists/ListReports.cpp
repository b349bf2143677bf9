/*
 * Fills the print windows' report tables, binding each report name to the procedure that lays it
 * out. Every entry goes through RegisterReport with its window, its name and a small record that
 * repeats the name and adds a flag and a function pointer. Reports that differ only in name and
 * procedure are held in arrays and registered by a loop for each window. No procedure is called
 * here.
 */
#include "ListReports.h"

#include "LogbookEntryPrint.h"
#include "LogbookListPrint.h"
#include "MessagePrints.h"
#include "QuickViewerPrints.h"
#include "ReportWriterPrints.h"
#include "ReservationPrints.h"
#include "TimedServiceSheetsPrint.h"

#include <printing/engine/ReportDispatch.h>

void RegisterListReports()
{
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintLogbookEntry"),
                   {QStringLiteral("PrintLogbookEntry"), false, &PrintLogbookEntry});
    // The one entry whose flag is true; its procedure is also one that sets rtf in its
    // FrameOptions.
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintLogbookList"),
                   {QStringLiteral("PrintLogbookList"), true, &PrintLogbookList});
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintLogbookMessages"),
                   {QStringLiteral("PrintLogbookMessages"), false, &PrintLogbookMessages});
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintMessageList"),
                   {QStringLiteral("PrintMessageList"), false, &PrintMessageList});
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintMessage"),
                   {QStringLiteral("PrintMessage"), false, &PrintMessage});

    // Despite its name the array also carries the quick viewer's and the report writer's
    // procedures. What its entries share is the window Obj and a false flag, so a report needing
    // anything else must be registered on its own.
    const std::pair<const char*, ReportProcedure> reservationLists[] = {
        {"PrintReservations", &PrintReservations},
        {"PrintReservationsPB", &PrintReservationsPB},
        {"PrintReservationsByName", &PrintReservationsByName},
        {"PrintUnavailability", &PrintUnavailability},
        {"PrintWaitList", &PrintWaitList},
        {"PrintQVList", &PrintQVList},
        {"PrintDailyDuties", &PrintDailyDuties},
        {"PrintDailyDiary", &PrintDailyDiary},
        {"PrintDocRead", &PrintDocRead},
        {"PrintDocsRead", &PrintDocsRead},
        {"PrintDocsByConcierge", &PrintDocsByConcierge},
        {"PrintVCLogs", &PrintVCLogs},
        {"PrintVCLogsDE1", &PrintVCLogsDE1},
    };
    for (const auto& [name, procedure] : reservationLists)
        RegisterReport(PrintWindow::Obj, QLatin1String(name), {QLatin1String(name), false, procedure});
    const std::pair<const char*, ReportProcedure> sheets[] = {
        {"PrintSignUpSheet", &PrintSignUpSheet},
        {"PrintProviderSheets", &PrintProviderSheets},
        {"PrintLocationSheets", &PrintLocationSheets},
    };
    for (const auto& [name, procedure] : sheets)
        RegisterReport(PrintWindow::LH, QLatin1String(name), {QLatin1String(name), false, procedure});
}
