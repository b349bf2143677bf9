#pragma once

#include "LetterParts.h"

// The guest confirmation of one logbook entry in the standard report style (confirmation style
// 1): the table of captions and values, the contact's picture, the category's confirmation text,
// the language's signature text and the closing. It reads the entry as the request's "frmLogbook"
// context holds it.

// The confirmation of the request; throws ReportError when an option cannot be read as it must be.
GuestLetter BuildConfirmationReport(const PrintRequest& request, const PrintWindowState& state);
// The report procedure "PrintConfirmationReport" of frmPrintObj.
void PrintConfirmationReport(ReportJob& job);
