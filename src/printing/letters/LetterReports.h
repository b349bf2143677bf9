#pragma once

// Registers the guest letters with the letterhead window's report table: "PrintGuestConfirmation"
// (with its RTF run) and "PrintGuestArrivals". Called once at program start, and by tests.
void RegisterLetterReports();
