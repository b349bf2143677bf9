#include "KeyGrids.h"

#include <common/GridColors.h>
#include <common/GridHelpers.h>
#include <common/MSFlexGrid.h>

void layOutKeyGrid(MSFlexGrid* grid, std::initializer_list<KeyGridColumn> columns)
{
    grid->setRows(1);
    grid->setCols(int(columns.size()));
    int col = 0;
    for (const KeyGridColumn& column : columns) {
        grid->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
        grid->setColWidth(col, column.width);
        grid->setTextMatrix(0, col, QLatin1String(column.heading));
        ++col;
    }
}

// Cuts the grid to its heading row and adds the rows, banded over their first 'coloredCols' cells.
void fillKeyGrid(MSFlexGrid* grid, const QList<QStringList>& rows, int coloredCols)
{
    grid->setRedraw(false);
    grid->setRows(1);
    grid->setHighLight(false);
    QList<MSFlexGrid::RowFill> fills;
    for (const QStringList& texts : rows)
        fills.append({texts, -1, coloredCols > 0 ? GridBandColor(fills.size() + 1) : -1, coloredCols});
    grid->AppendRows(fills);
    if (grid->Rows() > 1 && coloredCols > 0) {
        grid->setRow(grid->Rows() - 1);
        grid->setCol(0);
        grid->setColSel(coloredCols - 1);
    }
    grid->setRedraw(true);
}

void sortKeyGridByMouse(MSFlexGrid* grid)
{
    if (grid->MouseRow() != 0 || grid->Rows() < 2 || grid->MouseCol() < 0)
        return;
    SortRowsByColumns(grid, {grid->MouseCol()});
    grid->setCol(grid->MouseCol());
}

