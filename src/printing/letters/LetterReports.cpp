#include "LetterReports.h"

#include "GuestArrivals.h"
#include "GuestConfirmation.h"

#include <printing/engine/ReportDispatch.h>

void RegisterLetterReports()
{
    RegisterReport(PrintWindow::LH, QStringLiteral("PrintGuestConfirmation"),
                   {QStringLiteral("PrintGuestConfirmation"), true, &PrintGuestConfirmation});
    RegisterReport(PrintWindow::LH, QStringLiteral("PrintGuestArrivals"),
                   {QStringLiteral("PrintGuestArrivals"), false, &PrintGuestArrivals});
}
