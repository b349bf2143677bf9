#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class MSFlexGrid;

// Sorting of a grid's data rows (the rows below its fixed rows) by one or more key columns.

// The lists run parallel, one entry per key, the most significant key first. Only the
// cell texts move; colours and row data stay with the grid positions. False, with the
// grid unchanged, when the grid has no data rows, the lists differ in length, a key column
// does not exist, or a numeric key cell is not a number. A list whose rest is still coming
// (GridRowsComing.h) is taken whole first.
bool SortFlexGrid(MSFlexGrid* grid, const QList<int>& keyCols, const QList<bool>& descending,
                  const QList<bool>& numeric);

// Stable merge sort of rows[first..last] on one column; a descending sort is the exact
// reverse of the ascending one. Numeric keys must have been checked by the caller.
void MergeSortGridRows(QList<QStringList>& rows, int first, int last, int keyCol, bool descending, bool numeric);

// Reorders the rows from firstRow through lastRow (grid positions) stably: a row moves ahead of
// another when 'before' says so. 'before' is asked about rows by their positions before the sort,
// whose texts stay as they were while it runs. Only the cell texts move, as in SortFlexGrid.
void SortFlexGridRows(MSFlexGrid* grid, int firstRow, int lastRow,
                      const std::function<bool(int row1, int row2)>& before);
