#pragma once

#include <QMap>
#include <QString>

// The main window's list of found contacts as the contact manager sees it: row 0 is the
// heading row, a current row below 1 means no contact is chosen.
class ContactList
{
public:
    virtual ~ContactList() = default;
    virtual int CurrentRow() const = 0;
    virtual int RowCount() const = 0;
    virtual qint32 ContactIdOfRow(int row) const = 0;
    virtual void SelectRow(int row) = 0;
    virtual void RemoveRow(int row) = 0;
    // Writes the given cells (column -> text) of the row.
    virtual void RewriteRow(int row, const QMap<int, QString>& cells) = 0;
    // The contact the main window opens or selects next (its lblContactID).
    virtual void SetChosenContactId(qint32 contactId) = 0;
};
