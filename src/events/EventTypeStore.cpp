#include "EventTypeStore.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>

QList<EventTypeItem> GetAllEventTypes()
{
    QList<EventTypeItem> types;
    QSqlQuery query = Sql::run(Db::mainOrCommon(gCommonEvents),
                               QStringLiteral("SELECT TypeID, EventType FROM EventType ORDER BY EventType"));
    while (query.next())
        types.append({query.value(0).toInt(), query.value(1).toString()});
    return types;
}
