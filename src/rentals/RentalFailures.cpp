#include "RentalFailures.h"

QSqlError RentalTypeMismatch()
{
    return QSqlError(QString(), QStringLiteral("Type mismatch"), QSqlError::UnknownError, QStringLiteral("13"));
}

QSqlError RentalRowGone()
{
    return QSqlError(QString(), QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                     QSqlError::UnknownError, QStringLiteral("3021"));
}

QSqlError RentalRefusal(const QString& description)
{
    return QSqlError(QString(), description, QSqlError::StatementError);
}
