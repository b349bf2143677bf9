#pragma once

#include "LogbookGridRow.h"
#include "LogbookList.h"

#include <common/GridListFill.h>

#include <optional>

class MSFlexGrid;

// Writing logbook rows into a list grid of the logbook layout (LogbookGrid).

// Writes one row at a grid row (the grid grows to hold it): its texts and its status colours
// over the visible columns; the entry window uses it for the row of a saved entry.
void WriteLogbookGridRow(MSFlexGrid* grid, int gridRow, const LogbookGridRow& row);

// A listed row's cells and status colours at its grid row, as a long list appends it.
MSFlexGrid::RowFill LogbookGridRowFill(const LogbookGridRow& row, int gridRow);

// Fills a grid with the lists of requests, one at a time, as every long list is filled
// (GridListFill): the first screen at once, the rest beside while the window answers. The first
// screen is read as ListLogbookEntries reads a list, with the options kept on the desk's
// connection; the rest with those options on a connection of its own.
class LogbookGridFill
{
public:
    using Counted = GridListFillBase::Counted;

    explicit LogbookGridFill(MSFlexGrid* grid);

    // Fills the grid with the list of the request. The grid is emptied to its heading row with its
    // highlight off; the row of 'selectLogId' (else the first row) becomes the current row, also
    // when it arrives later and the desk has not moved meanwhile. Returns the number of rows listed
    // at once (the whole list when it ended there), or nothing after the error box (the rows written
    // until then stay). 'counted' hears of the rows that arrive later, and of the end; a failure
    // then shows the error box and leaves the rows read.
    std::optional<qint32> fill(LogbookListRequest request, qint32 selectLogId, int firstScreenRows,
                               const Counted& counted = {});
    void stop() { m_fill.stop(); }
    bool reading() const { return m_fill.reading(); }
    void finish() { m_fill.finish(); }
    MSFlexGrid* grid() const { return m_fill.grid(); }

private:
    qint32 m_selectLogId = 0;
    GridListFill<LogbookGridRow> m_fill;
};
