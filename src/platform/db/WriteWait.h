#pragma once

#include <QString>

class QSqlDatabase;
class QSqlError;

// Waiting on another workstation's write. On SQLite one writer holds the whole file at a time: a
// change waits at its BEGIN for the writer before it, polling every few milliseconds (so it gets
// in as soon as that writer lets go), and once the wait has lasted a moment the desk is shown that
// it waits, with a Cancel. A wait that is cancelled or lasts too long gives up with the busy text,
// which every box then shows in place of the engine's words. On PostgreSQL a statement gives up a
// wait for a row another session holds after 10 s (the session's lock_timeout, Db) and is told the
// same way.
// Long writers (an import, a date shift, an archive move) write in batches of about kBatchMs and let
// a waiting change in between them (letOthersIn), so a desk's save waits at most one batch.
namespace WriteWait {

// "Another workstation is busy writing ..." for a change that gave up waiting; nothing of it stored.
QString busyMessage();
// What the wait box says while the change waits.
QString waitingMessage();

// Whether a failure was a wait on another session's lock that gave up: SQLite's SQLITE_BUSY and
// SQLITE_LOCKED (with their extended codes), PostgreSQL's lock_not_available (SQLSTATE 55P03), or
// a failure already told with the busy text.
bool isBusy(const QSqlError& error);
// The same read from an error box's description.
bool isBusyText(const QString& description);
// The failure with the busy text, its number kept; any other failure as it is.
QSqlError told(const QSqlError& error);

// Every SQLite connection that writes: its waits for the file poll every kPollMs and give up after
// kStatementLimitMs (a statement outside a transaction; a BEGIN waits longer, see beginWriting).
void install(const QSqlDatabase& db);
inline constexpr int kPollMs = 4;
inline constexpr int kStatementLimitMs = 10000;

// BEGIN IMMEDIATE on 'db', waiting for the writer before it: after kBoxAfterMs the wait box comes
// up (through the prompt layer, on the window thread and while no other change of this program is
// open; the desktop shows it half a second later), and the wait ends when the desk cancels it or
// after limitMs(). False with the error (told with the busy text when the wait gave up).
bool beginWriting(const QSqlDatabase& db, QSqlError* error);
inline constexpr int kBoxAfterMs = 500;
inline constexpr int kGiveUpAfterMs = 120000;

// How long a BEGIN waits at most; tests shorten it. 0 restores kGiveUpAfterMs.
int limitMs();
void setLimitMs(int ms);

// A transaction of this program began or ended (Transaction): while one is open no wait box is shown.
void transactionBegun();
void transactionEnded();

// Between two batches of a long writer, after the commit of the one: on SQLite a short pause, so a
// change waiting for the file (polling every kPollMs) takes it before the next batch does. Nothing on
// PostgreSQL, whose writers wait for rows rather than the whole database.
void letOthersIn(const QSqlDatabase& db);
inline constexpr int kBatchMs = 300;

// Sizes a long writer's batches so that each holds the write lock about kBatchMs: each next size
// follows how long the last batch of its size took, between 'least' and 'most' rows.
class BatchPace
{
public:
    BatchPace(qint64 first, qint64 least, qint64 most);
    qint64 size() const { return m_size; }
    // The batch of size() rows was written in 'ms' milliseconds.
    void took(qint64 ms);

private:
    qint64 m_size;
    qint64 m_least;
    qint64 m_most;
};

} // namespace WriteWait
