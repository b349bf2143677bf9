/*
 * Fills the print windows' report tables with the contact and profile printouts. Each entry ties a
 * window and a report name to a procedure, and a print window later finds the procedure by the
 * name in its request. Registration therefore has to come before the first such request.
 */
#include "ContactProfileReports.h"

#include "ContactPrints.h"
#include "GuestContactList.h"
#include "ProfileReport.h"
#include "SearchListPrints.h"

#include <printing/engine/ReportDispatch.h>

void RegisterContactProfileReports()
{
    // The flag in the middle goes with the RTF button; PrintContactD and PrintContactGL,
    // registered with true, also set rtf in their frames.
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintContactEntry"),
                   {QStringLiteral("PrintContactEntry"), false, &PrintContactEntry});
    // The window offers "Create RTF" for the directions only without a route service.
    RegisterReport(PrintWindow::LH, QStringLiteral("PrintContactD"),
                   {QStringLiteral("PrintContactD"), true, &PrintContactD});
    RegisterReport(PrintWindow::LH, QStringLiteral("PrintContactExtras"),
                   {QStringLiteral("PrintContactExtras"), false, &PrintContactExtras});
    // One procedure serves both windows and picks its paper and margins from job.window when it
    // runs.
    for (const PrintWindow window : {PrintWindow::LH, PrintWindow::Obj})
        RegisterReport(window, QStringLiteral("PrintContactGL"),
                       {QStringLiteral("PrintContactGL"), true, &PrintContactGL});
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintContactList"),
                   {QStringLiteral("PrintContactList"), true, &PrintContactList});
    const std::pair<const char*, ReportProcedure> profileReports[] = {
        {"PrintProfileList", &PrintProfileList},
        {"PrintPhoneList", &PrintPhoneList},
        {"PrintFaxList", &PrintFaxList},
        {"PrintProfileReport", &PrintProfileReport},
    };
    for (const auto& [name, procedure] : profileReports)
        RegisterReport(PrintWindow::Obj, QLatin1String(name), {QLatin1String(name), false, procedure});
}
