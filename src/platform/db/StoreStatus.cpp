#include "StoreStatus.h"

#include "Db.h"

#include <platform/Prompt.h>

void ReportStoreFailure(const StoreStatus& status)
{
    if (status.ok())
        return;
    Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), status.procedure, QStringLiteral("Module modDatabase"),
                               status.error.text());
}
