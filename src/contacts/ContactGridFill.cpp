#include "ContactGridFill.h"

#include <common/MSFlexGrid.h>

namespace {

// Columns 0 to 7 take the row's colours.
const int kColouredColumns = 8;

void appendRows(MSFlexGrid* grid, const ContactSearchResult& result)
{
    QList<MSFlexGrid::RowFill> fills;
    fills.reserve(result.rows.size());
    for (const ContactSearchRow& row : result.rows)
        fills.append({row.texts, row.fore, row.back, kColouredColumns});
    grid->AppendRows(fills);
}

} // namespace

ContactSearchResult FillContactGrid(MSFlexGrid* grid, ContactSearch search, int firstScreenRows)
{
    grid->setRedraw(false);
    grid->setRows(1);
    ContactSearchResult result;
    if (firstScreenRows > 0) {
        search.limit = firstScreenRows;
        result = GetTheContactsSQL(search);
        if (result.outcome == ContactSearchResult::Outcome::Listed && !result.complete) {
            // The first screen shows while the whole list is read.
            grid->setTextMatrix(0, 5, result.column5Heading);
            appendRows(grid, result);
            grid->setRedraw(true);
            grid->repaint();
            grid->setRedraw(false);
            grid->setRows(1);
        }
    }
    if (firstScreenRows <= 0 || (result.outcome == ContactSearchResult::Outcome::Listed && !result.complete)) {
        search.limit = 0;
        result = GetTheContactsSQL(search);
    }
    if (result.outcome != ContactSearchResult::Outcome::Listed) {
        grid->setRedraw(true);
        return result;
    }
    grid->setTextMatrix(0, 5, result.column5Heading);
    appendRows(grid, result);
    if (result.selectRow > 0) {
        grid->setRow(result.selectRow);
        grid->setCol(0);
        grid->setRowSel(result.selectRow);
        grid->setColSel(grid->Cols() - 1);
    }
    grid->setRedraw(true);
    return result;
}
