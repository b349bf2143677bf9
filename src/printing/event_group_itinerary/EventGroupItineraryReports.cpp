/*
 * Fills the table that ties a print window and a report name to the function that prints it. Each
 * RegisterReport call passes the window, the name as lookup key, and an entry that repeats the
 * name beside a flag and the handler's address. Nothing prints here; the handlers run later with a
 * ReportJob.
 */
#include "EventGroupItineraryReports.h"

#include "EventPrints.h"
#include "GroupPrints.h"
#include "GuestItinerary.h"

#include <printing/engine/ReportDispatch.h>

void RegisterEventGroupItineraryReports()
{
    RegisterReport(PrintWindow::LH, QStringLiteral("PrintGuestItinerary"),
                   {QStringLiteral("PrintGuestItinerary"), true, &PrintGuestItinerary});
    RegisterReport(PrintWindow::LH, QStringLiteral("PrintGroupItineraries"),
                   {QStringLiteral("PrintGroupItineraries"), false, &PrintGroupItineraries});
    RegisterReport(PrintWindow::LH, QStringLiteral("PrintGroupItinerary"),
                   {QStringLiteral("PrintGroupItinerary"), true, &PrintGroupItinerary});
    // The same name is registered for both windows with different handlers, so the window is part
    // of the key: LH leads to the letterhead version and Obj to the plain one.
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintGuestItinerary"),
                   {QStringLiteral("PrintGuestItinerary"), true, &PrintGuestItineraryPlain});
    // Three names share one handler per window, so a further list kind needs its name here and
    // support in both handlers.
    for (const QString& name :
         {QStringLiteral("PrintEventContinuous"), QStringLiteral("PrintEventHeadliner"), QStringLiteral("PrintEventFuture")}) {
        RegisterReport(PrintWindow::LH, name, {name, true, &PrintEventListLH});
        RegisterReport(PrintWindow::Obj, name, {name, true, &PrintEventListPlain});
    }
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintEventEntry"),
                   {QStringLiteral("PrintEventEntry"), false, &PrintEventEntry});
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintEventList"),
                   {QStringLiteral("PrintEventList"), true, &PrintEventList});
    RegisterReport(PrintWindow::LH, QStringLiteral("PrintGroupDetails"),
                   {QStringLiteral("PrintGroupDetails"), false, &PrintGroupDetailsLH});
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintGroupDetails"),
                   {QStringLiteral("PrintGroupDetails"), false, &PrintGroupDetailsPlain});
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintGroupList"),
                   {QStringLiteral("PrintGroupList"), false, &PrintGroupList});
}
