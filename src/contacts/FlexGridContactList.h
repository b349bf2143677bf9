#pragma once

#include "ContactList.h"

class MSFlexGrid;
class QLabel;

// The main window's contact result grid as the contact manager's list: the ContactID of a row
// is in its hidden column 8; the chosen contact goes into the main window's lblContactID.
class FlexGridContactList : public ContactList
{
public:
    explicit FlexGridContactList(MSFlexGrid* grid, QLabel* contactIdLabel = nullptr)
        : m_grid(grid), m_contactIdLabel(contactIdLabel)
    {
    }
    int CurrentRow() const override;
    int RowCount() const override;
    qint32 ContactIdOfRow(int row) const override;
    void SelectRow(int row) override;
    void RemoveRow(int row) override;
    void RewriteRow(int row, const QMap<int, QString>& cells) override;
    void SetChosenContactId(qint32 contactId) override;

private:
    MSFlexGrid* m_grid;
    QLabel* m_contactIdLabel;
};
