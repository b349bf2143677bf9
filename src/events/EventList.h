#pragma once

#include <QString>
#include <QStringList>

// The main window's list of found events as the event window sees it: row 0 is the heading
// row, one row per event below it. A current row below 1 means the window was opened for a
// new event. The main window implements it over its Events result grid; tests use a fake.
class EventList
{
public:
    virtual ~EventList() = default;
    virtual int CurrentRow() const = 0;
    virtual int RowCount() const = 0;
    virtual qint32 EventIdOfRow(int row) const = 0;
    // Makes the row current and shows it selected (columns 0 to 10).
    virtual void MoveToRow(int row) = 0;
    // Writes columns 0 to 9 of the current row; the other columns keep their texts.
    virtual void RewriteCurrentRow(const QStringList& cells) = 0;
    // Takes the current row out; a list of one event goes back to its heading row.
    virtual void RemoveCurrentRow() = 0;
    // The event the main window names (its lblEventID).
    virtual void SetChosenEventId(qint32 eventId) = 0;
};
