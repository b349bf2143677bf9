#pragma once

#include <QString>

// The preview of a long list, as "Due and Overdue" prints at a million entries: the Logbook list
// of 'rows' entries (descriptions of two to four lines) in the print window.
//   - laid out whole, as a window that is not streaming lays it out (the anchor), then written as
//     a PDF;
//   - in the desk's window: the time to its first page, the longest the window's event loop was
//     still (the lateness of a 10 ms timer) while the rest was laid out beside it, the time to the
//     last page and the peak memory; then "Create PDF" from that window, its time and peak memory.
// Memory is the process's resident set (its peak reset before each part where the system allows).
// Prints the figures and which goals are met; false after a message on standard error.
bool RunPreviewBenchmark(int rows, const QString& out);
