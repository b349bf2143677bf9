#include "TSStoreStatus.h"

#include <platform/Prompt.h>
#include <platform/db/ChangeSteps.h>
#include <platform/db/Db.h>

TSStoreStatus TSStoreStatus::refused(const QString& procedure, int number, const QString& description)
{
    return {procedure, QSqlError(QString(), description, QSqlError::StatementError, QString::number(number))};
}

TSStoreStatus TSStoreStatus::of(const ChangeSteps& change)
{
    return change.failed() ? failed(change.failedProcedure(), change.error()) : TSStoreStatus();
}

QSqlError TSRecordGone(const QString& what)
{
    return QSqlError(QString(), QStringLiteral("The ") + what + QStringLiteral(" no longer exists."),
                     QSqlError::TransactionError);
}

void ReportTSStoreFailure(const TSStoreStatus& status)
{
    if (status.ok())
        return;
    Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), status.procedure, QStringLiteral("Module modDatabaseTS"),
                               status.error.text());
}
