#include "StoreErrors.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Transaction.h>

void ShowStoreError(const QSqlError& error, const QString& procedure)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), procedure, kStoreModule, error.text());
}

QSqlError TransactionError(const Transaction& transaction)
{
    const QSqlError error = transaction.db().lastError();
    if (error.isValid())
        return error;
    return QSqlError(QString(), QStringLiteral("The connection is not open."), QSqlError::ConnectionError);
}

QSqlError EntryGoneError()
{
    return QSqlError(QString(), QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                     QSqlError::StatementError, QStringLiteral("3021"));
}

QSqlError NewEntryNotStoredError()
{
    return QSqlError(QString(), QStringLiteral("The new entry was not stored."), QSqlError::StatementError);
}
