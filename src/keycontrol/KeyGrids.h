#pragma once

#include <QList>
#include <QStringList>

#include <initializer_list>

class MSFlexGrid;

// The grid chores every tab of the key control window shares.

struct KeyGridColumn
{
    const char* heading;
    int width; // twips; 0 hides the column
};

// One heading row of left-aligned columns.
void layOutKeyGrid(MSFlexGrid* grid, std::initializer_list<KeyGridColumn> columns);
// Cuts the grid to its heading row and adds the rows, banded over their first 'coloredCols' cells.
void fillKeyGrid(MSFlexGrid* grid, const QList<QStringList>& rows, int coloredCols);
// A click on a heading sorts the data rows by that column as text, ignoring case; a click on a
// data row, or on a grid without data rows, does nothing.
void sortKeyGridByMouse(MSFlexGrid* grid);
