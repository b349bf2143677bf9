#pragma once

#include "LetterParts.h"

// The guest confirmation letter of one logbook entry, in the window-envelope (0) and letterhead
// (2) styles. It reads the entry as the request's "frmLogbook" context holds it and the database
// only for texts, options, the spouse name, the author's job title and the contact's picture.

// The letter of the request; throws ReportError when an option cannot be read as it must be.
GuestLetter BuildGuestConfirmation(const PrintRequest& request, const PrintWindowState& state);
// The report procedure "PrintGuestConfirmation" of frmPrintLH (also its RTF run).
void PrintGuestConfirmation(ReportJob& job);
