#pragma once

#include <QSqlDatabase>

// One change of several rows: rolls back on destruction unless committed.
// Writers that must be atomic take a Transaction& as their first parameter.
class Transaction
{
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    // Undoes the work now rather than at the end of the scope, before the statements that
    // ran in it are released.
    void rollback();
    QSqlDatabase db() const { return m_db; }

private:
    QSqlDatabase m_db;
    bool m_active = false;
};
