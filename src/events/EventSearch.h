#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The event search of the main window's Events tab. Events live on the common connection
// when the site shares its events (gCommonEvents).

// The criteria of one search, as the tab's controls hold them.
struct EventSearch
{
    // 20 running in the date window, 21 name, 22 location, 23 updated in the date window, 24 none.
    int criterion = 24;
    // The sort list's code, 20 to 25.
    int sortCode = 20;
    QDate from;
    QDate to;
    // Criteria 21 and 22: the text anywhere in the field.
    QString text;
    // The chosen event type; empty for any.
    QString eventType;
};

// The number of events; 0 on any failure.
qint32 GetEventCount();

// The rows of the search, each with the 13 texts of the Events grid in column order.
// Nothing after the error box.
std::optional<QList<QStringList>> GetTheEventsSQL(const EventSearch& search);
