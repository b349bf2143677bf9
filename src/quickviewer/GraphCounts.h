#pragma once

#include <platform/db/StoreStatus.h>

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The counts behind the activity graphs of the quick viewer. Each graph is one grouped statement
// over its date range; the panes draw and list what these return.

enum class GraphTable { Current, Archive }; // Logbook or LogbookArch
enum class GraphDate { Reference, Entry };  // ReferDate or EntryDate

// One group of a ranked graph: its label and its count.
struct GraphRow
{
    QString label;
    qint32 count = 0;
    bool operator==(const GraphRow&) const = default;
};

// The archived entries of each month of the year (12 counts, January first), of every category
// when 'category' is empty, else of that category only. A month runs from its first day up to,
// not including, the next month's first day.
std::optional<QList<qint32>> CountArchiveEntries(int year, const QString& category, GraphDate date,
                                                 StoreStatus* status = nullptr);
// The entries of each day of the month (one count per day).
std::optional<QList<qint32>> CountEntriesByDay(GraphTable table, GraphDate date, int year, int month,
                                               StoreStatus* status = nullptr);

// The hours of the by-time graph: 06:00 to 23:00 of the day, then 00:00 and 01:00 of the next.
inline constexpr int kTimeGraphRows = 20;
// The hour of row i (1 to 20) and whether it falls on the day after.
int TimeGraphHour(int row);
bool TimeGraphNextDay(int row);
// The entries written in each of the 20 hours, by EntryDate and the hour of EntryTime.
std::optional<QList<qint32>> CountEntriesByTime(GraphTable table, const QDate& day, StoreStatus* status = nullptr);

// What the date-range graph counts: table, date kind, and at most one of a user and a group.
struct LogEntryFilter
{
    GraphTable table = GraphTable::Archive;
    GraphDate date = GraphDate::Reference;
    QString user;                  // empty: every user
    std::optional<qint32> groupId; // used only without a user
};
// Entries per category over the range, both ends included, in the order the database gives.
std::optional<QList<GraphRow>> CountLogEntries(const LogEntryFilter& filter, const QDate& from, const QDate& to,
                                               StoreStatus* status = nullptr);
// Entries per user who wrote them over the range.
std::optional<QList<GraphRow>> CountConciergeEntries(GraphTable table, GraphDate date, const QDate& from,
                                                     const QDate& to, StoreStatus* status = nullptr);

enum class ConEventKind { Contacts, Events };
// Contacts or events added per user (EnteredBy, by EntryDate) or updated per user (by
// UpdateDate; the label is the staff name of LUInitials, read once for the whole graph, or
// "~~ Name not found for " and the initials). Counted on the contacts' or events' connection.
std::optional<QList<GraphRow>> CountConEventEntries(ConEventKind kind, bool added, const QDate& from, const QDate& to,
                                                    StoreStatus* status = nullptr);

// The archived entries of one category over the range moved back a year (29 February becomes
// 28 February), by the same date kind and user; never by group. 0 on any failure.
qint32 CountLastYearArchEntries(GraphDate date, const QString& user, const QDate& from, const QDate& to,
                                const QString& category);

// Largest count first, equal counts by label, so that pages stay the same from run to run.
QList<GraphRow> RankGraphRows(QList<GraphRow> rows);

// One page of a ranked graph: the holding rows first to last (1-based).
struct GraphPage
{
    int first = 0;
    int last = 0;
    bool operator==(const GraphPage&) const = default;
};
inline constexpr int kGraphPageRows = 15;
// The pages of n rows: the first page, the one after the page ending at row 'last', the one before
// the page starting at row 'first'. Pages hold 15 rows; the last one may be shorter.
GraphPage FirstGraphPage(int n);
GraphPage NextGraphPage(int last, int n);
GraphPage PreviousGraphPage(int first);
