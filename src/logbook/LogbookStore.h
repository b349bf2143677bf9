#pragma once

#include "LogbookEntry.h"

#include <QSqlError>
#include <QString>

#include <optional>

class Transaction;

// The logbook entry store on the main connection: every save and load of an entry goes
// through here. A change of several rows runs in one transaction; a failure shows the
// error box of the procedure and leaves the stored entry as it was.

// A save by a desk account (SaveStamp::account) goes only into a category that account may save
// into at that moment (MaySaveIntoCategory): a grant withdrawn, or the account switched off or made
// read-only, while its window stayed open refuses the save with this text.
QString CategoryNotGrantedText(const QString& category);

// Creates the entry from the record: the row with its author (stamp), the category's
// Restricted mark, its card cipher under the new id and its continuation rows. Returns the
// new LogID (also in entry.logId), or 0 after the error box or the refusal, with nothing stored.
qint32 InsertLogBook(LogbookEntry& entry, const CardInput& card, const SaveStamp& stamp = CurrentSaveStamp());

// Rewrites the stored entry entry.logId, adds one history row and replaces its continuation, while
// the entry is still as the window read it (entry.rowVersion, which moves on with the save).
// False with the stored row and text unchanged: after the error box or the refusal, or without one
// when another workstation saved the entry meanwhile (RecordChangedError in 'failure').
bool UpdateLogBook(LogbookEntry& entry, const CardInput& card, const SaveStamp& stamp = CurrentSaveStamp(),
                   QSqlError* failure = nullptr);

// Adds the continuation rows of a rest (see SplitEntryText) to LogText / LogTextArch, all or
// none, and finds the entry's data-entry elements again. False after the error box.
bool InsertLogText(qint32 logId, const QString& rest);
bool InsertLogTextA(qint32 logId, const QString& rest);
// The rows alone inside the caller's transaction, without a box: the caller indexes the entry
// (common/LogbookElements.h) once its rows are all written.
bool InsertLogText(Transaction& transaction, LogSource source, qint32 logId, const QString& rest,
                   QSqlError* error = nullptr);
// Deletes the entry's LogText rows and finds its elements again; 0, or the error number (no box).
qint32 DeleteLogText(qint32 logId);

// The stored entry with its whole text; nothing when it is not stored there (no box) or the
// read failed (after the error box; 'failed' tells the two apart). A NULL column reads as
// empty text or 0.
std::optional<LogbookEntry> GetTheLogEntry(qint32 logId, LogSource source, bool* failed = nullptr);
// The same without a box, for a change that reads the entry inside its transaction: 'error' tells
// a failed read, which the change's caller shows once the transaction is undone.
std::optional<LogbookEntry> ReadTheLogEntry(qint32 logId, LogSource source, QSqlError* error);
// The continuation of an entry's text; empty when it has none or after the error box.
QString GetTheLogText(qint32 logId, LogSource source);
// The author (EnteredBy) of a live entry; empty when there is none or on any failure.
QString GetConciergeOfEntry(qint32 logId);
