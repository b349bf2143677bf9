#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <functional>

// One change of several rows: rolls back on destruction unless committed.
// Writers that must be atomic take a Transaction& as their first parameter.
// On SQLite every transaction is a write transaction from its BEGIN (BEGIN IMMEDIATE), so a change
// that reads before it writes waits for another program's change instead of failing at its first
// write. A server connection dropped before the BEGIN is opened again (LostConnection); one
// dropped inside the transaction fails the whole change.
class Transaction
{
public:
    explicit Transaction(QSqlDatabase db);
    // A write transaction that first takes the named lock shared by every program on the
    // database, so programs running the same locked change run it one after the other. On
    // PostgreSQL it is a transaction-scoped advisory lock keyed by the name and the schema; on
    // SQLite an immediate write transaction (one lock for the whole file). Waits for the lock;
    // not active when it could not be had.
    Transaction(QSqlDatabase db, const QString& lockName);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return m_active; }
    // Whether the engine still holds the transaction open, asked of the engine itself (no round
    // trip): a statement of unknown text run in it (the maintenance console's) may have ended it
    // with its own COMMIT or ROLLBACK. False once this object has ended it.
    bool heldByEngine() const;
    // Takes another named lock for the rest of the transaction, for a writer that reads before it
    // writes inside its caller's transaction (a row added when missing): on PostgreSQL the
    // advisory lock of the name; on SQLite the transaction holds the file's one lock already.
    bool lock(const QString& lockName, QSqlError* error = nullptr);
    bool commit();
    // The same for a transaction of very many rows, whose commit takes seconds: 'tick' is called
    // every tenth of a second or so meanwhile (WatchedStatement::commit), a window of its progress
    // painting. 'error' receives the failure.
    bool commit(const std::function<void()>& tick, QSqlError* error = nullptr);
    // Undoes the work now rather than at the end of the scope, before the statements that
    // ran in it are released.
    void rollback();
    QSqlDatabase db() const { return m_db; }
    // The transactions of the calling thread open now, of every connection (the prompt layer
    // shows no box while one is).
    static int openOnThisThread();

    // For tests: runs before every commit, once the work is done; false makes the commit fail as
    // a lost connection would (the work is rolled back). A test that ends the program from it
    // shows what a kill at that moment leaves. Empty (the default): commits go ahead.
    static void setBeforeCommit(std::function<bool()> hook);
    // For tests: runs after every commit that succeeded, before commit() returns. A test that ends
    // the program from it shows what a kill leaves between a commit and what its caller does next
    // (a log line, a file put in place). Empty (the default): nothing runs.
    static void setAfterCommit(std::function<void()> hook);

private:
    bool begin(const QString& lockName, QSqlError* error);
    bool lockNamed(const QString& lockName, QSqlError* error);
    void end();

    QSqlDatabase m_db;
    bool m_active = false;
};
