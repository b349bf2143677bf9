#pragma once

#include <QList>

class MSFlexGrid;

// Sorts the data rows in ascending text order of the key columns (the first key first),
// ignoring case; equal rows keep their order, and each row takes its cells' colours and its
// row data along.
void SortRowsByColumns(MSFlexGrid* grid, const QList<int>& keyCols);

// Paints the alternating back colours (gGridAltColor1 on even rows, gGridAltColor2 on odd)
// on every row below the header row. The logbook result grid (grdSearch, index 2) bands
// only when gUseGridAltColor is on; other grids always band. Leaves the last row current.
void RedrawRowColors(MSFlexGrid* grid);

// The data row under the mouse (MouseRow) made current and highlighted across every column;
// 0, with the grid unchanged, when the mouse is on the heading row or on no row.
int PickMouseDataRow(MSFlexGrid* grid);
