#include "FlexGridProfileList.h"

#include "ProfileSearch.h"

#include <common/MSFlexGrid.h>

namespace {
constexpr int kLastSelectedColumn = 6;
} // namespace

int FlexGridProfileList::SelectedRow() const
{
    return m_grid->Rows() > 1 ? m_grid->Row() : 0;
}

int FlexGridProfileList::RowCount() const
{
    return m_grid->Rows();
}

qint32 FlexGridProfileList::ProfileIdOfRow(int row) const
{
    return m_grid->TextMatrix(row, kProfileIdColumn).toInt();
}

void FlexGridProfileList::SelectRow(int row)
{
    m_grid->setRow(row);
    m_grid->setRowSel(row);
    m_grid->setColSel(kLastSelectedColumn);
}

void FlexGridProfileList::RemoveRow(int row)
{
    // The last data row cannot be removed from the grid: it is cut back to its heading row.
    if (m_grid->Rows() <= 2)
        m_grid->setRows(1);
    else
        m_grid->RemoveItem(row);
}

void FlexGridProfileList::SetRedraw(bool on)
{
    m_grid->setRedraw(on);
}

void FlexGridProfileList::ClearHighlight()
{
    m_grid->setHighLight(false);
}

void FlexGridProfileList::SetCountLine(const QString& text)
{
    if (m_countLine)
        m_countLine(text);
}
