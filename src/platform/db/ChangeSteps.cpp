/*
 * The constructor opens the one transaction that the steps share, and started() is asked before a
 * step's work and before the commit. Failures meet in fail(), which records them and rolls back at
 * once; the failed flag then keeps later steps and commit() from running.
 */
#include "ChangeSteps.h"

namespace {

QSqlError notOpen()
{
    return QSqlError(QString(), QStringLiteral("The connection is not open."), QSqlError::ConnectionError);
}

} // namespace

ChangeSteps::ChangeSteps(QSqlDatabase db) : m_transaction(std::move(db)), m_began(m_transaction.isActive()) {}

ChangeSteps::ChangeSteps(QSqlDatabase db, const QString& lockName)
    : m_transaction(std::move(db), lockName), m_began(m_transaction.isActive())
{
}

bool ChangeSteps::started()
{
    // A change that cannot begin runs nothing: its first step reports the failure.
    if (m_began)
        return true;
    const QSqlError error = m_transaction.db().lastError();
    fail(m_lastStep, error.isValid() ? error : notOpen());
    return false;
}

bool ChangeSteps::commit()
{
    // An earlier failure keeps its own error here. With no step run before, a failure to begin
    // stands under an empty procedure name.
    if (failed() || !started())
        return false;
    if (m_transaction.commit())
        return true;
    const QSqlError error = m_transaction.db().lastError();
    fail(m_lastStep, error.isValid() ? error : notOpen());
    return false;
}

void ChangeSteps::refuse(const QString& procedure, const QString& description)
{
    fail(procedure, QSqlError(QString(), description, QSqlError::StatementError));
}

void ChangeSteps::fail(const QString& procedure, const QSqlError& error)
{
    m_failed = true;
    m_procedure = procedure;
    m_error = error;
    m_transaction.rollback();
}
