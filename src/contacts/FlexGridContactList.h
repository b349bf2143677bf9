#pragma once

#include "ContactList.h"

class MSFlexGrid;

// The main window's contact result grid as the contact manager's list: the ContactID of a row
// is in its hidden column 8.
class FlexGridContactList : public ContactList
{
public:
    explicit FlexGridContactList(MSFlexGrid* grid) : m_grid(grid) {}
    int CurrentRow() const override;
    int RowCount() const override;
    qint32 ContactIdOfRow(int row) const override;
    void SelectRow(int row) override;
    void RemoveRow(int row) override;
    void RewriteRow(int row, const QMap<int, QString>& cells) override;

private:
    MSFlexGrid* m_grid;
};
