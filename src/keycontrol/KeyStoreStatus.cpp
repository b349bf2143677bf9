#include "KeyStoreStatus.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>

QSqlError KeyTransactionError()
{
    const QSqlError error = Db::main().lastError();
    return error.isValid() ? error
                           : QSqlError(QString(), QStringLiteral("The transaction could not be completed."),
                                       QSqlError::TransactionError);
}

void ReportKeyStoreFailure(const KeyStoreStatus& status)
{
    if (status.ok())
        return;
    Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), status.procedure, QStringLiteral("Module modDatabaseKC"),
                               status.error.text());
}
