#include "StoreStatus.h"

#include "Db.h"

#include <platform/Prompt.h>

#include <algorithm>
#include <cmath>

void ReportStoreFailure(const StoreStatus& status)
{
    if (status.ok())
        return;
    Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), status.procedure, QStringLiteral("Module modDatabase"),
                               status.error.text());
}

QSqlError TypeMismatchError()
{
    return QSqlError(QString(), QStringLiteral("Type mismatch"), QSqlError::UnknownError, QStringLiteral("13"));
}

bool FiniteAmounts(std::initializer_list<double> amounts)
{
    return std::all_of(amounts.begin(), amounts.end(), [](double amount) { return std::isfinite(amount); });
}
