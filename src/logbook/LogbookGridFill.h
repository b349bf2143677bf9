#pragma once

#include "LogbookGridRow.h"
#include "LogbookList.h"

#include <optional>

class MSFlexGrid;

// Writing logbook rows into a list grid of the logbook layout (LogbookGrid).

// Writes one row at a grid row (the grid grows to hold it): its texts and its status colours
// over the visible columns; the entry window uses it for the row of a saved entry.
void WriteLogbookGridRow(MSFlexGrid* grid, int gridRow, const LogbookGridRow& row);

// Fills the grid with the list of the request. The grid is emptied to its heading row with its
// highlight off; the first 'firstScreenRows' rows are listed and shown at once, then the whole
// list replaces them, so a long list shows its first screen early. Afterwards the row of
// 'selectLogId' (else the first row) is the current row. Returns the number of listed rows,
// or nothing after the error box (the rows written until then stay).
std::optional<qint32> FillLogbookGrid(MSFlexGrid* grid, LogbookListRequest request, qint32 selectLogId,
                                      int firstScreenRows);

// The number of rows the grid shows at its present size (at least one).
int VisibleGridRows(const MSFlexGrid* grid);
