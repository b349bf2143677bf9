#pragma once

#include <QString>

#include <functional>

// The count line of the last search on each tab of the main window.
inline QString gContactSearchStatus;
inline QString gEventSearchStatus;
inline QString gLogbookSearchStatus;
inline QString gProfileSearchStatus;

// The count line of a list of 'rows' rows, its words agreeing with the count: "0 Entries were
// selected", "1 Entry was selected", "1,250 Entries were selected" (the number formatted "###,##0").
QString EntriesSelectedLine(qint64 rows);

// Writes the first pane of the main window's status bar. The main window installs it
// (creating itself first if need be); without one the text goes nowhere.
using StatusPaneWriter = std::function<void(const QString& text)>;
void SetStatusPaneWriter(StatusPaneWriter writer);

// Shows the status line of a tab ("0" contacts, "1" events, "2" logbook, "5" profiles);
// with 'clear' every tab's line is emptied and a blank line is shown.
void SetSearchStatus(const QString& tab, bool clear);
