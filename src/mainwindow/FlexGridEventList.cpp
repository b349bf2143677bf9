#include "FlexGridEventList.h"

#include <common/MSFlexGrid.h>

#include <QLabel>

namespace {
constexpr int kEventIdColumn = 11;
constexpr int kLastSelectedColumn = 10;
constexpr int kRewrittenColumns = 10;
} // namespace

int FlexGridEventList::CurrentRow() const
{
    return m_grid->Rows() > 1 ? m_grid->Row() : 0;
}

int FlexGridEventList::RowCount() const
{
    return m_grid->Rows();
}

qint32 FlexGridEventList::EventIdOfRow(int row) const
{
    return m_grid->TextMatrix(row, kEventIdColumn).toInt();
}

void FlexGridEventList::MoveToRow(int row)
{
    m_grid->setRedraw(false);
    m_grid->setRow(row);
    m_grid->setCol(m_grid->Col());
    m_grid->setRowSel(row);
    m_grid->setColSel(kLastSelectedColumn);
    m_grid->setRedraw(true);
}

void FlexGridEventList::RewriteCurrentRow(const QStringList& cells)
{
    const int row = m_grid->Row();
    for (int col = 0; col < kRewrittenColumns && col < cells.size(); ++col)
        m_grid->setTextMatrix(row, col, cells.at(col));
}

void FlexGridEventList::RemoveCurrentRow()
{
    // The last data row cannot be removed from the grid: it is cut back to its heading row.
    if (m_grid->Rows() <= 2)
        m_grid->setRows(1);
    else
        m_grid->RemoveItem(m_grid->Row());
}

void FlexGridEventList::SetChosenEventId(qint32 eventId)
{
    if (m_chosen)
        m_chosen(eventId);
}
