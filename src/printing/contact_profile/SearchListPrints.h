#pragma once

#include <printing/engine/PrintJob.h>

// The lists of the main window's contact and profile searches, each printed from the grid the
// request carries as one landscape table: its heading row in bold, then one table row per grid
// row in the grid's order.

// "PrintContactList": the Contacts tab's six leading columns; a closed contact keeps its place
// as an empty row. The RTF copy opens with a blank line above the table.
void PrintContactList(ReportJob& job);
// "PrintProfileList": the Profiles tab's seven leading columns, every row.
void PrintProfileList(ReportJob& job);
// "PrintPhoneList" and "PrintFaxList": the calling and faxing sheets of the profiles found, with
// the do-not-call or do-not-fax mark in their last column.
void PrintPhoneList(ReportJob& job);
void PrintFaxList(ReportJob& job);
