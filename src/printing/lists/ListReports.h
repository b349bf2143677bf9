#pragma once

// Registers the working lists with the print windows' report tables: on the standard window
// "PrintLogbookEntry", "PrintLogbookList", "PrintLogbookMessages", "PrintMessageList" and
// "PrintMessage". Called once at program start, and by tests.
void RegisterListReports();
