#include "ContactLists.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>

QStringList GetCityNames()
{
    QStringList cities;
    QSqlQuery query = Sql::run(Db::mainOrCommon(gCommonContacts),
                               QStringLiteral("SELECT DISTINCT City FROM Contact WHERE City IS NOT NULL ORDER BY City"));
    while (query.next())
        cities << query.value(0).toString();
    return cities;
}
