/*
 * Ties report names to the procedures that print them, one table entry per window and name. Each
 * entry carries the name again, a flag and a pointer to a function taking the ReportJob. Nothing
 * is printed here; the procedures run when a report is dispatched, so registration has to come
 * first.
 */
#include "LetterReports.h"

#include "ConfirmationReport.h"
#include "CorrespondenceLetters.h"
#include "GuestArrivals.h"
#include "GuestConfirmation.h"
#include "ServiceRequests.h"

#include <printing/engine/ReportDispatch.h>

void RegisterLetterReports()
{
    RegisterReport(PrintWindow::LH, QStringLiteral("PrintGuestConfirmation"),
                   {QStringLiteral("PrintGuestConfirmation"), true, &PrintGuestConfirmation});
    RegisterReport(PrintWindow::LH, QStringLiteral("PrintGuestArrivals"),
                   {QStringLiteral("PrintGuestArrivals"), false, &PrintGuestArrivals});
    RegisterReport(PrintWindow::LH, QStringLiteral("PrintLogbookCorrespondence"),
                   {QStringLiteral("PrintLogbookCorrespondence"), true, &PrintLogbookCorrespondence});
    RegisterReport(PrintWindow::LH, QStringLiteral("PrintLetter"), {QStringLiteral("PrintLetter"), true, &PrintLetter});
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintConfirmationReport"),
                   {QStringLiteral("PrintConfirmationReport"), false, &PrintConfirmationReport});
    // The letterhead window has a report of this same name with another procedure, so the window
    // is part of what identifies a report and the two registrations must not be merged.
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintGuestArrivals"),
                   {QStringLiteral("PrintGuestArrivals"), false, &PrintGuestArrivalsReport});
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintGuestServiceRequest"),
                   {QStringLiteral("PrintGuestServiceRequest"), true, &PrintGuestServiceRequest});
    RegisterReport(PrintWindow::Obj, QStringLiteral("PrintVendorServiceRequest"),
                   {QStringLiteral("PrintVendorServiceRequest"), true, &PrintVendorServiceRequest});
}
