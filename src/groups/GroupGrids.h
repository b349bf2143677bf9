#pragma once

#include <common/MSFlexGrid.h>

#include <initializer_list>

// The column layouts the group windows give their grids.
struct GroupGridColumn
{
    const char* header;
    int width; // twips; 0 hides the column
    Qt::Alignment alignment;
};

// One heading row and the columns as listed, vertically centred; the grid gets no fixed column.
inline void FormatGroupGrid(MSFlexGrid* grid, std::initializer_list<GroupGridColumn> columns, int cols = 0)
{
    grid->setFixedCols(0);
    grid->setRows(1);
    grid->setCols(cols > 0 ? cols : static_cast<int>(columns.size()));
    int col = 0;
    for (const GroupGridColumn& column : columns) {
        grid->setTextMatrix(0, col, QLatin1String(column.header));
        grid->setColWidth(col, column.width);
        grid->setColAlignment(col, column.alignment | Qt::AlignVCenter);
        ++col;
    }
}
