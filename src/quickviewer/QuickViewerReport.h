#pragma once

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/StoreStatus.h>

// The error box of a failed quick viewer store step, naming the step; nothing for a success.
inline void ReportQuickViewerFailure(const StoreStatus& status)
{
    if (!status)
        Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), status.procedure,
                                   QStringLiteral("Module modDatabaseQV"), status.error.text());
}
