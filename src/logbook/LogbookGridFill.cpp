#include "LogbookGridFill.h"

#include <common/MSFlexGrid.h>

#include <QHeaderView>
#include <QPalette>

namespace {

MSFlexGrid::RowFill fillOf(const LogbookGridRow& row, int gridRow)
{
    return {row.cells(), row.foreColor(), row.backColor(gridRow), LogbookGrid::kLastColouredColumn + 1};
}

} // namespace

void WriteLogbookGridRow(MSFlexGrid* grid, int gridRow, const LogbookGridRow& row)
{
    if (gridRow < grid->FixedRows())
        return;
    if (grid->Rows() <= gridRow)
        grid->setRows(gridRow + 1);
    const QStringList texts = row.cells();
    for (int col = 0; col < texts.size() && col < grid->Cols(); ++col)
        grid->setTextMatrix(gridRow, col, texts.at(col));
    for (int col = LogbookGrid::kFirstColouredColumn; col <= LogbookGrid::kLastColouredColumn; ++col)
        grid->setCellColors(gridRow, col, row.foreColor(), row.backColor(gridRow));
}

int VisibleGridRows(const MSFlexGrid* grid)
{
    const int rowHeight = qMax(1, grid->verticalHeader()->defaultSectionSize());
    const int height = grid->viewport()->height();
    return qMax(1, height / rowHeight + 1);
}

std::optional<qint32> FillLogbookGrid(MSFlexGrid* grid, LogbookListRequest request, qint32 selectLogId,
                                      int firstScreenRows)
{
    int selectedRow = 0;
    auto append = [grid, selectLogId, &selectedRow](const QList<LogbookGridRow>& rows) {
        QList<MSFlexGrid::RowFill> fills;
        fills.reserve(rows.size());
        int gridRow = grid->Rows();
        for (const LogbookGridRow& row : rows) {
            if (row.logId == selectLogId)
                selectedRow = gridRow;
            fills.append(fillOf(row, gridRow++));
        }
        grid->AppendRows(fills);
    };
    auto restart = [grid, &selectedRow] {
        grid->setRows(grid->FixedRows());
        selectedRow = 0;
    };

    grid->setRedraw(false);
    restart();
    grid->setHighLight(false);
    std::optional<qint32> listed;
    if (firstScreenRows > 0) {
        request.limit = firstScreenRows;
        listed = ListLogbookEntries(request, append);
        if (listed && *listed == firstScreenRows) {
            // The first screen shows while the whole list is read.
            grid->setRedraw(true);
            grid->repaint();
            grid->setRedraw(false);
            restart();
            listed.reset();
        } else if (!listed) {
            grid->setRedraw(true);
            return std::nullopt;
        }
    }
    if (!listed) {
        request.limit = 0;
        listed = ListLogbookEntries(request, append);
        if (!listed) {
            grid->setRedraw(true);
            return std::nullopt;
        }
    }
    if (*listed > 0) {
        const qint32 text = MSFlexGrid::toOleColor(grid->palette().color(QPalette::WindowText));
        for (int col = 0; col <= LogbookGrid::Who; ++col)
            grid->setCellColors(0, col, text, grid->cellBackColorAt(0, col));
        const int row = selectedRow > 0 ? selectedRow : 1;
        grid->setRow(row);
        grid->setCol(0);
        grid->setRowSel(row);
        grid->setColSel(LogbookGrid::Who);
    }
    grid->setRedraw(true);
    return listed;
}
