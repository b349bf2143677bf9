#pragma once

#include <QSqlDatabase>
#include <QSqlError>

class Transaction;

// Which logbook entries a change of unknown reach writes (a statement typed at the maintenance
// console, whatever its form), noted by the database itself as the change runs rather than read
// from its text: every row it inserts, updates or deletes of the entry and text tables, live and
// archived, and of the element tables (a row's old and new LogID), a truncation of any of them
// (every entry of its kind), and every kept label it adds, renames or takes out. Made in the
// caller's transaction before the change, from temporary triggers (SQLite's TEMP triggers,
// PostgreSQL's triggers made in the transaction, calling functions of the session's temporary
// schema): no other workstation's writes ever run them, and nothing of them outlives the
// transaction. On PostgreSQL a trigger's making locks the seven tables against other writers
// (SHARE ROW EXCLUSIVE) until the transaction ends.
class LogbookWritesWatch
{
public:
    // Starts watching; 'error' tells why it could not (isWatching() is false then).
    LogbookWritesWatch(Transaction& transaction, QSqlError* error);
    // Takes away the triggers when they are still there.
    ~LogbookWritesWatch();
    LogbookWritesWatch(const LogbookWritesWatch&) = delete;
    LogbookWritesWatch& operator=(const LogbookWritesWatch&) = delete;

    bool isWatching() const { return m_watching; }
    // Stops watching and indexes anew, in 'transaction', the data-entry elements of every entry and
    // label the change wrote: the transaction the watch was made in, or one begun after it when the
    // change ended that one itself (a typed COMMIT: what it kept is indexed then).
    bool reindex(Transaction& transaction, QSqlError* error);

private:
    bool stop(QSqlError* error);

    QSqlDatabase m_db;
    bool m_sqlite = false;
    bool m_watching = false;
};
