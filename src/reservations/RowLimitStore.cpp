#include "RowLimitStore.h"

#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

void DeleteRowLimits(const QDate& today)
{
    Sql::exec(Db::main(), QStringLiteral("DELETE FROM ResRowLimits WHERE ReservationDate < ?"),
              {Vb::dbDate(today.addDays(-15))});
}
