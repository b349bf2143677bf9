#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

// One change of several rows: rolls back on destruction unless committed.
// Writers that must be atomic take a Transaction& as their first parameter.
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
    bool commit();
    // Undoes the work now rather than at the end of the scope, before the statements that
    // ran in it are released.
    void rollback();
    QSqlDatabase db() const { return m_db; }

    // For tests: runs before every commit, once the work is done; false makes the commit fail as
    // a lost connection would (the work is rolled back). A test that ends the program from it
    // shows what a kill at that moment leaves. Empty (the default): commits go ahead.
    static void setBeforeCommit(std::function<bool()> hook);
    // For tests: runs after every commit that succeeded, before commit() returns. A test that ends
    // the program from it shows what a kill leaves between a commit and what its caller does next
    // (a log line, a file put in place). Empty (the default): nothing runs.
    static void setAfterCommit(std::function<void()> hook);

private:
    QSqlDatabase m_db;
    bool m_active = false;
};
