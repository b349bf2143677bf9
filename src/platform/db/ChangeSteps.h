#pragma once

#include "Transaction.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// One change made of several steps in one transaction, each step standing for a procedure
// of the system. The first failing step ends the change: nothing of it stays, and the
// caller reports the failure under that step's procedure, after the transaction has ended
// (so that no other workstation waits on the box).
//
//     ChangeSteps change(db);
//     change.step(QStringLiteral("ReplaceCategory"), [&](Transaction& t, QSqlError* e) { ... })
//         && change.step(QStringLiteral("UpdateCategory"), ...) && change.commit();
//     if (change.failed()) show(change.failedProcedure(), change.error());
class ChangeSteps
{
public:
    explicit ChangeSteps(QSqlDatabase db);
    // A change that holds the named lock of every program on the database until it ends (see
    // Transaction): changes under the same name run one after the other.
    ChangeSteps(QSqlDatabase db, const QString& lockName);

    // Runs the work unless an earlier step failed; false once any step has failed.
    template <typename Work> bool step(const QString& procedure, Work work)
    {
        if (failed())
            return false;
        m_lastStep = procedure;
        if (!started())
            return false;
        QSqlError error;
        if (work(m_transaction, &error))
            return true;
        fail(procedure, error);
        return false;
    }
    // Commits after the last step; a failed commit counts against the last step run.
    bool commit();
    // Ends the change as a failure under 'procedure' without a database error of its own.
    void refuse(const QString& procedure, const QString& description);

    bool failed() const { return m_failed; }
    const QString& failedProcedure() const { return m_procedure; }
    const QSqlError& error() const { return m_error; }
    Transaction& transaction() { return m_transaction; }

private:
    // False when the transaction could not begin; the step is then failed under its procedure.
    bool started();
    void fail(const QString& procedure, const QSqlError& error);

    Transaction m_transaction;
    bool m_began = false;
    bool m_failed = false;
    QString m_lastStep;
    QString m_procedure;
    QSqlError m_error;
};
