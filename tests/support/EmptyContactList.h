#pragma once

#include <contacts/ContactList.h>

// The contact manager on a contact of its own, outside the main window's list: the list holds
// its heading row only.
class EmptyContactList : public ContactList
{
public:
    int CurrentRow() const override { return 0; }
    int RowCount() const override { return 1; }
    qint32 ContactIdOfRow(int) const override { return 0; }
    void SelectRow(int) override {}
    void RemoveRow(int) override {}
    void RewriteRow(int, const QMap<int, QString>&) override {}
    void SetChosenContactId(qint32) override {}
};
