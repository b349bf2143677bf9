#pragma once

// Registers the guest letters and forms with the print windows' report tables: on the letterhead
// window "PrintGuestConfirmation", "PrintGuestArrivals", "PrintLogbookCorrespondence" and
// "PrintLetter"; on the standard window "PrintConfirmationReport", "PrintGuestServiceRequest" and
// "PrintVendorServiceRequest". Called once at program start, and by tests.
void RegisterLetterReports();
