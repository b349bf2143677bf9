#pragma once

#include <printing/engine/PrintJob.h>

// The group printouts: one group's details from the group window, as a letter on letterhead and
// on plain paper, and the groups window's list.

// "PrintGroupDetails" of frmPrintLH: the logo once on page 1, the title, the group's fields and,
// when the group has meetings, its schedule. The fields come from the "frmGroupsD" context; the
// schedule is the request's grid (heading row first).
void PrintGroupDetailsLH(ReportJob& job);
// "PrintGroupDetails" of frmPrintObj: the same on plain paper, under the page heading that every
// page of it gets.
void PrintGroupDetailsPlain(ReportJob& job);
// "PrintGroupList" of frmPrintObj: the groups window's grid as a landscape table of seven columns.
void PrintGroupList(ReportJob& job);
