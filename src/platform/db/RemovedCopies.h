#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <functional>

// A change that rewrote or deleted card data (a masking step of the update ladder, a purge of the
// maintenance windows) leaves the rows as they were in the database's files until something writes
// over them: the pages of SQLite's write-ahead log, the old row versions of a PostgreSQL table. The
// wipe, run once the change is committed, leaves none (Dialect::wipeSql). On PostgreSQL it holds
// each table against every other use while it writes it anew, so it belongs to the maintenance
// windows and the start's update, never to a desk's save.
namespace RemovedCopies {

// Tells which of the tables the wipe works on (from 0, of 'count'), every tenth of a second or so.
using Progress = std::function<void(qsizetype table, qsizetype count)>;

// Wipes what the committed change left of the tables' old rows. No transaction may be open on the
// connection. Another program that still reads the database as it was before the change (its
// snapshot, on the server; its reading or its own checkpoint, on SQLite) is waited for, for half a
// minute at the most. False with the failure in 'error', also when that wait ran out.
bool wipe(const QSqlDatabase& db, const QStringList& tables, const Progress& progress, QSqlError* error);
// The same for a purge of the maintenance windows, telling the tables in the prompt layer's
// progress box (shown once the work has lasted half a second).
bool wipeAfterPurge(const QSqlDatabase& db, const QStringList& tables, QSqlError* error);

// For tests: how long a wipe waits for another program (0: the half minute of the program).
void setRetryTime(qint64 ms);

} // namespace RemovedCopies
