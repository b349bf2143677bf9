#pragma once

#include "LetterParts.h"

// The service request forms of one logbook entry on plain paper: the guest's form and the
// vendor's. Both print the head block (guest, spouse, logbook id, room, arrival, reference date,
// request) and the panel lines in a two-column table, the category's text, and a signature and a
// date line. The vendor's form prints every shown line, its dates in the long date form and the
// category's vendor text. They read the entry as the request's "frmLogbook" context holds it.

enum class ServiceRequestKind { Guest, Vendor };

// The form of the request; throws ReportError when an option cannot be read as it must be.
GuestLetter BuildServiceRequest(ServiceRequestKind kind, const PrintRequest& request, const PrintWindowState& state);
// The report procedures "PrintGuestServiceRequest" and "PrintVendorServiceRequest" of frmPrintObj
// (also their RTF runs).
void PrintGuestServiceRequest(ReportJob& job);
void PrintVendorServiceRequest(ReportJob& job);
