#pragma once

#include <QString>

// The two logbook printouts of the report benchmark, on a database filled by quorvel_datagen:
//   - the Logbook list of the 2,000 entries with the longest texts, laid out and written as a PDF;
//   - the standard arrivals report of 200 pending or complete entries (their panel labels read
//     back from the texts), printed without preview to a printer that writes a PDF, each printed
//     entry then marked as notified.
// It switches BulkPrint on with a notify text; the arrivals run writes that text into the 200
// entries. Prints the figures; false after a message on standard error.
bool RunLogbookBenchmarks(const QString& connectString, int runs, const QString& out);
