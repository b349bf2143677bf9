#pragma once

#include <printing/engine/PrintJob.h>

// "PrintContactGL" of both print windows: the guest contact list of one keyword, a two-column
// table with each qualifying contact's name (bold) beside its guest-list text and a blank row
// after each. The rows come from the criteria the main window counted with, carried in its print
// context (GuestListKeys); the keyword is the title line.

void PrintContactGL(ReportJob& job);
