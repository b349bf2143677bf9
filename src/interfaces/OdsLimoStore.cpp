#include "OdsLimoStore.h"

#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

qint32 GetOdsLogbookCategoryID()
{
    const QSqlDatabase db = Db::main();
    const auto value = Sql::scalar(
        db, QStringLiteral("SELECT LogbookCategoryID FROM OdsLimoMapping ORDER BY ID ") + Dialect::of(db).limit(1));
    return value && !Sql::isNull(*value) ? value->toInt() : 0;
}
