#pragma once

#include <platform/db/ListReading.h>

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The event search of the main window's Events tab, on the events connection.

// The criteria of one search, as the tab's controls hold them.
struct EventSearch
{
    // 20 running in the date window, 21 name, 22 location, 23 updated in the date window, 24 none.
    int criterion = 24;
    // The sort list's code, 20 to 25.
    int sortCode = 20;
    // The date window; an invalid date is a picker that holds no date.
    QDate from;
    QDate to;
    // Criteria 21 and 22: the keyword anywhere in the field ("%" and "_" are wildcards).
    QString text;
    // The chosen event type; empty for any.
    QString eventType;
    // The event whose row is selected when it is listed.
    qint32 selectEventId = 0;
    // The rows of a first screen, shown while the whole list is read; 0 for the whole list.
    int limit = 0;
};

// The column of the Events grid that holds the event's id.
inline constexpr int kEventIdColumn = 11;

// One listed event: the 13 texts of the Events grid in column order and the band colour of
// columns 0 to 12 (OLE value).
struct EventSearchRow
{
    QStringList texts;
    qint32 back = 0;
};

struct EventSearchResult
{
    // Refused: a date window without dates or an empty keyword, after its message; 'focus'
    // names the control to go to. Failed: after the error box.
    enum class Outcome { Listed, Refused, Failed };
    enum class Focus { None, From, Keyword };
    Outcome outcome = Outcome::Listed;
    Focus focus = Focus::None;
    // The To date of a one-day window (a From date and no To date), which the picker shows
    // afterwards; invalid otherwise.
    QDate filledTo;
    QList<EventSearchRow> rows;
    // The grid row to select (1 = the first listed event); 0 when nothing is listed.
    int selectRow = 0;
    // "n Entries were selected" over the listed rows.
    QString status;
    // False when the limit may have cut the list short (as many events read as the limit).
    bool complete = true;
};

// The statement of a search with its values; nothing for a search that is refused (no date
// window, no keyword). No box.
struct EventSearchStatement
{
    QString sql;
    QVariantList values;
};
std::optional<EventSearchStatement> EventSearchSql(const QSqlDatabase& db, const EventSearch& search);

// The number of events, whatever type is chosen; 0 on any failure.
qint32 GetEventCount();

// Lists the events that match the search, in the sort code's order. With a type chosen, only
// the events whose type is exactly its text (letter case and trailing blanks included).
EventSearchResult GetTheEventsSQL(const EventSearch& search);

// Why a search is refused, with its message and the control to go to; nothing when it may run.
struct EventSearchRefusal
{
    EventSearchResult::Focus focus = EventSearchResult::Focus::None;
    QString message;
};
std::optional<EventSearchRefusal> EventSearchRefused(const EventSearch& search);
// The To date a one-day window (a From date and no To date) is given; invalid otherwise.
QDate EventSearchFilledTo(const EventSearch& search);
// The reading of the search's list (ListReading), its rows as GetTheEventsSQL lists them but for
// their band colours (GridBandColor of their grid row); nothing for a search that is refused (no
// box). The search's limit and selected event are left to the reader.
std::optional<ListReading<EventSearchRow>> EventSearchReading(const EventSearch& search);
// The box of a refused search, and that of a list that could not be read.
void ShowEventSearchRefusal(const EventSearchRefusal& refusal);
void ShowEventSearchError(const QSqlError& error);
