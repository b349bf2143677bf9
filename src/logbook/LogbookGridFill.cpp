#include "LogbookGridFill.h"

#include <common/MSFlexGrid.h>
#include <platform/db/Db.h>

#include <QPalette>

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

MSFlexGrid::RowFill LogbookGridRowFill(const LogbookGridRow& row, int gridRow)
{
    return {row.cells(), row.foreColor(), row.backColor(gridRow), LogbookGrid::kLastColouredColumn + 1};
}

LogbookGridFill::LogbookGridFill(MSFlexGrid* grid)
    : m_fill(grid, {LogbookGridRowFill, [this](const LogbookGridRow& row) { return row.logId == m_selectLogId; },
                    LogbookGrid::Who, ShowLogbookListError})
{
}

std::optional<qint32> LogbookGridFill::fill(LogbookListRequest request, qint32 selectLogId, int firstScreenRows,
                                            const Counted& counted)
{
    m_selectLogId = selectLogId;
    ListReading<LogbookGridRow> list;
    list.db = Db::main();
    // At once through the desk's connection, whose kept options the list is read with (and read
    // again when they changed).
    list.here = [request](int limit, const ListReading<LogbookGridRow>::Sink& sink) mutable {
        request.limit = limit;
        return ListLogbookEntries(request, sink);
    };
    // Beside with the options the rows read at once were read with.
    list.beside = [request]() -> std::optional<ListReading<LogbookGridRow>::Read> {
        const std::optional<LogbookListReading> reading = LogbookListToRead(request);
        if (!reading)
            return std::nullopt;
        return [reading = *reading](const QSqlDatabase& db, int, const ListReading<LogbookGridRow>::Sink& sink,
                                    const ListReading<LogbookGridRow>::Stopped& stopped, QSqlError* error) {
            return ReadLogbookList(db, reading, sink, stopped, error);
        };
    };
    MSFlexGrid* grid = m_fill.grid();
    const std::optional<qint32> listed = m_fill.fill(list, firstScreenRows, counted);
    // The heading's colours of a list with rows.
    if (listed && grid->Rows() > grid->FixedRows()) {
        const qint32 text = MSFlexGrid::toOleColor(grid->palette().color(QPalette::WindowText));
        for (int col = 0; col <= LogbookGrid::Who; ++col)
            grid->setCellColors(0, col, text, grid->cellBackColorAt(0, col));
    }
    return listed;
}
