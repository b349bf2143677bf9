#include "EventGridFill.h"

#include <common/MSFlexGrid.h>

namespace {

// Columns 0 to 12 take the row's band colour; the selection covers columns 0 to 3.
const int kColouredColumns = 13;
const int kLastSelectedColumn = 3;

void showRows(MSFlexGrid* grid, const EventSearchResult& result)
{
    QList<MSFlexGrid::RowFill> fills;
    fills.reserve(result.rows.size());
    for (const EventSearchRow& row : result.rows)
        fills.append({row.texts, -1, row.back, kColouredColumns});
    grid->setRows(1);
    grid->AppendRows(fills);
}

} // namespace

EventSearchResult FillEventGrid(MSFlexGrid* grid, EventSearch search, int firstScreenRows)
{
    grid->setRedraw(false);
    grid->setRows(1);
    search.limit = qMax(0, firstScreenRows);
    EventSearchResult result = GetTheEventsSQL(search);
    if (result.outcome == EventSearchResult::Outcome::Listed && !result.complete) {
        // The first screen shows while the whole list is read.
        showRows(grid, result);
        grid->setRedraw(true);
        grid->repaint();
        grid->setRedraw(false);
        search.limit = 0;
        const QDate filledTo = result.filledTo;
        result = GetTheEventsSQL(search);
        result.filledTo = filledTo;
    }
    if (result.outcome != EventSearchResult::Outcome::Listed) {
        grid->setRedraw(true);
        return result;
    }
    showRows(grid, result);
    if (result.selectRow > 0) {
        grid->setRow(result.selectRow);
        grid->setCol(0);
        grid->setRowSel(result.selectRow);
        grid->setColSel(kLastSelectedColumn);
    }
    grid->setRedraw(true);
    return result;
}
