#pragma once

#include <logbook/LogbookGridRow.h>
#include <printing/engine/PrintJob.h>

// The main window's Logbook list with its heading row and no entries yet, as the printouts
// receive it.
inline GridSnapshot EmptyLogbookList()
{
    GridSnapshot grid;
    grid.fixedRows = 1;
    QStringList heading(LogbookGrid::kColumnCount);
    const char* const headers[] = {"Last Name",  "First Name", "Room #", "Category",   "Notify",
                                   "Refer Date", "Time",       "Who",    "Description"};
    for (int col = 0; col < 9; ++col)
        heading[col] = QLatin1String(headers[col]);
    heading[LogbookGrid::LogId] = QStringLiteral("0");
    heading[LogbookGrid::Complete] = QStringLiteral("Complete");
    grid.cells << heading;
    grid.colWidths = QList<double>(LogbookGrid::kColumnCount, 1000);
    return grid;
}
