#pragma once

#include "LogbookGridRow.h"

#include <QString>

#include <optional>

// The list an entry came from, as the entry window writes back to it after a save or a
// delete. The main window implements it over its result grids and status bar; the entry
// window never touches the opener's controls itself. Colours are OLE colour values.
class LogbookListHost
{
public:
    virtual ~LogbookListHost() = default;

    // A new entry was saved: its row goes at the end of the Logbook list when that list is
    // showing, its columns 0 to 9 in the colour.
    virtual void entryAdded(const LogbookGridRow& row, std::optional<qint32> colour) = 0;
    // A listed entry was saved again: its row shows the new values. 'referDateTyped' is the
    // reference date as typed (the Messages list shows it so).
    virtual void entrySaved(const LogbookGridRow& row, const QString& referDateTyped, std::optional<qint32> colour) = 0;
    // A web-interface entry was taken over by the user: its row shows the user's initials.
    virtual void entryTakenOver(qint32 logId, const QString& initials) = 0;
    // The entry was deleted: its row leaves the list and the count follows.
    virtual void entryDeleted(qint32 logId) = 0;
    // The shown entry became a new, unsaved clone: the list shows current entries again and
    // its rows, which no longer name the window's entry, are emptied.
    virtual void entryCloned() = 0;
};
