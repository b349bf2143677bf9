#include "GridListFill.h"

#include "GridRowsComing.h"

#include <platform/db/LostConnection.h>

#include <QHeaderView>

namespace {

// The first screen of a grid not shown yet (a window filling its lists before it opens), whose
// size is not its own until then: what a tall window shows.
constexpr int kUnshownGridRows = 50;

} // namespace

int VisibleGridRows(const MSFlexGrid* grid)
{
    const int rowHeight = qMax(1, grid->verticalHeader()->defaultSectionSize());
    const int height = grid->viewport()->height();
    const int shown = qMax(1, height / rowHeight + 1);
    return grid->isVisible() ? shown : qMax(shown, kUnshownGridRows);
}

GridListFillBase::GridListFillBase(MSFlexGrid* grid, int lastSelectedColumn, Failed failed)
    : m_grid(grid), m_lastSelectedColumn(lastSelectedColumn), m_failed(std::move(failed))
{
    // A grid that goes while its rows arrive (its window closed) takes no more of them. By then its
    // own destructor has run and it is an MSFlexGrid no longer: only the reading is stopped, and the
    // mark of the rows still coming, a child of the grid, goes with it.
    m_gridGone = QObject::connect(grid, &QObject::destroyed, [this] { stopReading(); });
}

GridListFillBase::~GridListFillBase()
{
    QObject::disconnect(m_gridGone);
    stop();
}

void GridListFillBase::stop()
{
    stopReading();
    if (m_grid)
        SetRowsStillComing(m_grid, {});
}

void GridListFillBase::stopReading()
{
    if (m_rows)
        m_rows->drop();
    m_rows.reset();
    if (m_reading)
        m_reading->stop();
    m_reading.reset();
}

bool GridListFillBase::reading() const
{
    return m_rows && !m_rows->ended();
}

void GridListFillBase::finish()
{
    if (const auto rows = m_rows)
        rows->takeAll();
}

void GridListFillBase::begin(const Counted& counted)
{
    stop();
    m_counted = counted;
    m_grid->setRedraw(false);
    restart();
    m_grid->setHighLight(false);
}

void GridListFillBase::restart()
{
    m_grid->setRows(m_grid->FixedRows());
    m_wantedRow = 0;
}

void GridListFillBase::selectRow(int row)
{
    if (m_lastSelectedColumn == kNoSelection)
        return;
    m_grid->setRow(row);
    m_grid->setCol(0);
    m_grid->setRowSel(row);
    m_grid->setColSel(m_lastSelectedColumn < 0 ? m_grid->Cols() - 1 : m_lastSelectedColumn);
    m_setRow = row;
}

void GridListFillBase::shown(bool more)
{
    if (m_grid->Rows() > m_grid->FixedRows())
        selectRow(m_wantedRow > 0 ? m_wantedRow : m_grid->FixedRows());
    m_grid->setRedraw(true);
    if (more)
        m_grid->repaint();
}

void GridListFillBase::failedAtOnce(const QSqlError& error)
{
    m_grid->setRedraw(true);
    // A list read at once through its own reader (ListReading::here) has shown its own box.
    if (error.isValid() && m_failed)
        m_failed(LostConnection::listReadFailure(error));
}

void GridListFillBase::startedBeside(std::shared_ptr<BackgroundWork> reading, std::shared_ptr<ArrivingList> rows)
{
    m_reading = std::move(reading);
    m_rows = std::move(rows);
    m_replaced = false;
    m_expectedRows = m_grid->Rows();
    SetRowsStillComing(m_grid, [this] { finish(); });
}

void GridListFillBase::arrived(const std::function<void()>& append)
{
    if (!m_grid || m_grid->Rows() != m_expectedRows) {
        stop();
        return;
    }
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    const int rowSel = m_grid->RowSel();
    const int colSel = m_grid->ColSel();
    const bool moved = row != m_setRow;
    if (!m_replaced) {
        // The whole list's first rows are the first screen's, read again: they take its place, the
        // current cell and the selection staying where they were.
        m_replaced = true;
        m_grid->setRedraw(false);
        restart();
        append();
        if (m_grid->Rows() > qMax(row, rowSel)) {
            m_grid->setRow(row);
            m_grid->setCol(col);
            m_grid->setRowSel(rowSel);
            m_grid->setColSel(colSel);
        }
        m_grid->setRedraw(true);
    } else {
        append();
    }
    // The row asked for is chosen when it comes, unless the desk has chosen another.
    if (!moved && m_wantedRow > 0 && m_setRow != m_wantedRow)
        selectRow(m_wantedRow);
    m_expectedRows = m_grid->Rows();
    tellCount(false);
}

void GridListFillBase::ended(bool whole, const QSqlError& error)
{
    // A grid changed by others since the last rows (emptied for another list) has left this list:
    // neither its count nor its failure is told over what the grid now shows.
    if (!m_grid || m_grid->Rows() != m_expectedRows) {
        stop();
        return;
    }
    SetRowsStillComing(m_grid, {});
    if (error.isValid() && m_failed)
        m_failed(LostConnection::listReadFailure(error));
    if (whole)
        tellCount(true);
}

qint32 GridListFillBase::tellCount(bool whole)
{
    const qint32 rows = m_grid->Rows() - m_grid->FixedRows();
    if (m_counted)
        m_counted(rows, whole);
    return rows;
}
