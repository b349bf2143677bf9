#include "EventGroupItineraryReports.h"

#include "GuestItinerary.h"

#include <printing/engine/ReportDispatch.h>

void RegisterEventGroupItineraryReports()
{
    RegisterReport(PrintWindow::LH, QStringLiteral("PrintGuestItinerary"),
                   {QStringLiteral("PrintGuestItinerary"), true, &PrintGuestItinerary});
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintGuestItinerary"),
                   {QStringLiteral("PrintGuestItinerary"), true, &PrintGuestItineraryPlain});
}
