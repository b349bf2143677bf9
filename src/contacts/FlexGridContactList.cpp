#include "FlexGridContactList.h"

#include "ContactSearch.h"

#include <common/MSFlexGrid.h>

#include <QLabel>

int FlexGridContactList::CurrentRow() const
{
    return m_grid->Rows() > 1 ? m_grid->Row() : 0;
}

int FlexGridContactList::RowCount() const
{
    return m_grid->Rows();
}

qint32 FlexGridContactList::ContactIdOfRow(int row) const
{
    return m_grid->TextMatrix(row, kContactIdColumn).toInt();
}

void FlexGridContactList::SelectRow(int row)
{
    m_grid->setRow(row);
}

void FlexGridContactList::RemoveRow(int row)
{
    // The last data row cannot be removed from the grid: it is cut back to its heading row.
    if (m_grid->Rows() <= 2)
        m_grid->setRows(1);
    else
        m_grid->RemoveItem(row);
}

void FlexGridContactList::RewriteRow(int row, const QMap<int, QString>& cells)
{
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        m_grid->setTextMatrix(row, it.key(), it.value());
}

void FlexGridContactList::SetChosenContactId(qint32 contactId)
{
    if (m_contactIdLabel)
        m_contactIdLabel->setText(QString::number(contactId));
}
