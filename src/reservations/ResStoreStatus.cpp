#include "ResStoreStatus.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>

void ReportResStoreFailure(const ResStoreStatus& status)
{
    if (status.ok())
        return;
    Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), status.procedure, QStringLiteral("Module modDatabase"),
                               status.error.text());
}
