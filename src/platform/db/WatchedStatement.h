#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QElapsedTimer;

// A statement that may run for many seconds (an index made over millions of rows),
// run so that 'tick' is called on this thread every tenth of a second or so while the engine
// works: a window showing the work's progress keeps painting and answering. On SQLite through the
// engine's progress callback between its steps, or, for a statement that binds nothing and whose
// changed rows are not asked for (an index made, which sorts in one step of seconds), on a thread of
// its own, the connection left to it until it ends; on PostgreSQL the statement is sent and its
// answer waited for in short spells. 'tick' must not use the connection (a progress window's
// events only). False with the failure in 'error'.
namespace WatchedStatement {

// 'values' bind to its "?" marks in order, as Sql::exec binds them; 'rows', when given, receives the
// number of rows the statement changed.
bool exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values, const std::function<void()>& tick,
          QSqlError* error, qint64* rows = nullptr);

// The same for a statement that binds nothing and answers with a row (a PRAGMA's answer): the
// first value of its first row as text in 'answer', empty when it gives none. SQLite runs it on a
// thread of its own.
bool ask(const QSqlDatabase& db, const QString& sql, const std::function<void()>& tick, QString* answer,
         QSqlError* error);

// Commits the connection's transaction, 'tick' called likewise while the engine writes it: a
// transaction of millions of rows takes seconds to reach the disk. SQLite's commit runs on a
// thread of its own meanwhile (the engine calls no progress callback inside it), the connection
// left to it until it ends. Use Transaction::commit(tick).
bool commit(const QSqlDatabase& db, const std::function<void()>& tick, QSqlError* error);

// Runs a statement that reads, binding nothing, and gives the text of the first column of each row
// in 'rows', 'tick' called likewise: on SQLite on a thread of its own, as an index is made (a check of
// the whole file is one step of the engine, which calls no progress callback for a minute at a
// million entries). Elsewhere it runs as Sql::run does, without ticks. False with the failure in
// 'error'.
bool readRows(const QSqlDatabase& db, const QString& sql, const std::function<void()>& tick, QStringList* rows,
              QSqlError* error);

// The time a watched statement has run, as its progress text shows it: in tenths of a second
// ("12.3 s"), so the text moves with each tick and a window never stands still while one statement
// makes an index over millions of rows.
QString timeSpent(const QElapsedTimer& timer);

} // namespace WatchedStatement
