#pragma once

// Registers the working lists with the print windows' report tables: on the standard window
// "PrintLogbookEntry", "PrintLogbookList", "PrintLogbookMessages", "PrintMessageList",
// "PrintMessage", the reservation window's lists, the quick viewer's list and task list and the
// report writer's two lists; on the letterhead window the sign-up sheet
// and the timed services' day sheets. Called once at program start, and by tests.
void RegisterListReports();
