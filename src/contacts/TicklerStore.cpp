#include "TicklerStore.h"

#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

void DeleteTicklers(const QDate& today)
{
    // Status messages always live in the main database, also for contacts kept in the common one.
    Sql::exec(Db::main(), QStringLiteral("DELETE FROM TicklerNotes WHERE ThroughDate < ?"), {Vb::dbDate(today.addDays(-15))});
}
