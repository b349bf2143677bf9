#include "EventGroupItineraryReports.h"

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
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintGuestItinerary"),
                   {QStringLiteral("PrintGuestItinerary"), true, &PrintGuestItineraryPlain});
}
