#include "Transaction.h"

#include "Dialect.h"

#include <QSqlQuery>

namespace {

std::function<bool()>& beforeCommit()
{
    static std::function<bool()> hook;
    return hook;
}

std::function<void()>& afterCommit()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    m_active = m_db.transaction();
}

Transaction::Transaction(QSqlDatabase db, const QString& lockName) : m_db(std::move(db))
{
    if (Dialect::of(m_db).engine() == Dialect::Engine::Sqlite) {
        // The write lock is taken at BEGIN, waiting out the busy time-out, instead of at the
        // first write, where a reader that wants to write would deadlock with another.
        m_active = QSqlQuery(m_db).exec(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    if (!m_db.transaction())
        return;
    QSqlQuery lock(m_db);
    lock.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(current_schema() || ':' || ?))"));
    lock.addBindValue(lockName);
    if (lock.exec()) {
        m_active = true;
        return;
    }
    m_db.rollback();
}

Transaction::~Transaction()
{
    if (m_active)
        m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    if (beforeCommit() && !beforeCommit()()) {
        rollback();
        return false;
    }
    m_active = false;
    if (!m_db.commit())
        return false;
    if (afterCommit())
        afterCommit()();
    return true;
}

void Transaction::setBeforeCommit(std::function<bool()> hook)
{
    beforeCommit() = std::move(hook);
}

void Transaction::setAfterCommit(std::function<void()> hook)
{
    afterCommit() = std::move(hook);
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_db.rollback();
}
