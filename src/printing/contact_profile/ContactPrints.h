#pragma once

#include <printing/engine/PrintJob.h>

// The contact window's printouts, laid out from the window's print context as it stood at the
// request ("frmContactForm": its boxes, the plain texts of its rich boxes, its extra contacts
// and the rating), with the route map from the property when the site has a route service.

// "PrintContactEntry" of the report window: everything the window shows about the contact.
void PrintContactEntry(ReportJob& job);
// "PrintContactD" of the letterhead window: directions to the contact, to hand to a guest.
void PrintContactD(ReportJob& job);
// "PrintContactExtras" of the letterhead window: the contact's sheet for the special guest list.
void PrintContactExtras(ReportJob& job);

// The context keys of the extra contacts grid: its number of rows (heading row included) and
// each cell as "grdContactInfo(row,col)".
QString ContactInfoCellKey(int row, int col);
