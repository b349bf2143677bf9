#include "OptionsLoad.h"

#include "Globals.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>

qint32 GetGlobalValues()
{
    QSqlQuery query = Sql::run(Db::main(), QStringLiteral("SELECT TrueValue, FalseValue FROM GlobalValues"));
    if (query.next()) {
        gTrueValue = query.value(0).toString();
        gFalseValue = query.value(1).toString();
    }
    return 0;
}
