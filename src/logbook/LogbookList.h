#pragma once

#include "LogbookEntry.h"
#include "LogbookGridRow.h"
#include "LogbookQuery.h"

#include <common/Clock.h>

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

// The logbook list of the main window: the entries a query selects from the live or the
// archived logbook, as the logged-on user may see them (gUserProfile, gRestricted,
// gAuthorized, gConciergeID), in the order of a sort code. Every filter is a condition of
// one statement: the query's criteria, the default time frame, restricted users' restricted
// entries only, reserved categories for administrators only, and for a member without
// AllLogs the categories granted to him.

struct LogbookListRequest
{
    LogbookQuery query;
    // 0 to 12 choose the order of the sort list; any other code gives no order.
    int sortCode = 2;
    // 0 recent (entered yesterday or today), 1 entered in the last seven days, other: all.
    int timeFrame = 2;
    LogSource source = LogSource::Current;
    QDate today = Clock::today();
    // The most rows to list; 0 for all.
    int limit = 0;
};

// The statement of a request with its values in binding order.
struct LogbookListStatement
{
    QString sql;
    QVariantList values;
};

// What a list needs besides its request, read in one round trip: whether the logged-on user
// sees every category, the UseGuestID option and, when asked for, the profile-type
// abbreviations keyed by the case-folded type. Nothing when the AllLogs mark cannot be read
// ('error' then says why; a missing staff row is an error too). 'check' is what they were read
// from as one text: ListLogbookEntries keeps the options of one list for the next and finds out
// within that list's own statement whether they still hold, so that a right or option changed at
// another desk counts at the next search all the same.
struct LogbookListOptions
{
    bool allCategories = false;
    bool useGuestId = false;
    QHash<QString, QString> abbreviations;
    QString check;
};
std::optional<LogbookListOptions> ReadLogbookListOptions(const QSqlDatabase& db, bool withAbbreviations,
                                                         QSqlError* error = nullptr);

// The statement of a request with the options read for it.
LogbookListStatement LogbookListSql(const QSqlDatabase& db, const LogbookListRequest& request,
                                    const LogbookListOptions& options);
class Dialect;

// The conditions of a query's criteria, category, status and cancelled test over the entry
// table "T", each with its values in binding order (booleans as such).
struct LogbookConditions
{
    QStringList conditions;
    QVariantList values;
};
LogbookConditions LogbookQueryConditions(const Dialect& dialect, const LogbookQuery& query);
// The whole text of the entry "T" as one column: its NoteField and its continuation pieces in order.
QString LogbookEntryTextSql(const Dialect& dialect, LogSource source);

// The statement for the logged-on user. Nothing when his AllLogs mark cannot be read
// ('error' then says why; a missing staff row is an error too).
std::optional<LogbookListStatement> LogbookListSql(const QSqlDatabase& db, const LogbookListRequest& request,
                                                   QSqlError* error = nullptr);

// An entry's row of the Logbook list: its Notify column is the guest id where the site uses guest
// ids ('useGuestId'), else Notified; the dates are formatted from their stored text; the author is
// the entry's initials and EnteredBy. The description and the profile marker are the list's own.
LogbookGridRow LogbookListRow(const LogbookEntry& entry, bool useGuestId, const QString& description,
                              const QString& profileMarker);

// Receives the listed rows in order, a batch at a time.
using LogbookRowSink = std::function<void(const QList<LogbookGridRow>& rows)>;

// Lists the entries of the request on the main connection. Returns the number of rows
// listed, or nothing after the error box of GetTheLogEntries (the rows handed over until
// then stay with the sink). One round trip: the options of the list before are taken while the
// list's statement finds them unchanged. They are read apart first for a new user, and again
// when a list finds no rows (its statement answers none when they changed), to list anew with
// them if they did.
std::optional<qint32> ListLogbookEntries(const LogbookListRequest& request, const LogbookRowSink& sink);

// The box of GetTheLogEntries for a failed list.
void ShowLogbookListError(const QSqlError& error);

// A list to read on a connection of its own (BackgroundWork) while the window goes on: the statement
// of the request with the options the main connection's last list was read with (the first screen
// of the same request, read just before, found them current). Nothing when none are kept.
struct LogbookListReading
{
    LogbookListStatement statement;
    LogbookListOptions options;
    LogbookListRequest request;
};
std::optional<LogbookListReading> LogbookListToRead(const LogbookListRequest& request);
// Reads the list on 'db' (any thread's), handing its rows to the sink in batches until they end or
// 'stopped' says so. The number read, or nothing with the failure in 'error'; no box is shown.
std::optional<qint32> ReadLogbookList(const QSqlDatabase& db, const LogbookListReading& list,
                                      const LogbookRowSink& sink, const std::function<bool()>& stopped,
                                      QSqlError* error);
