#include "ContactLists.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>

QStringList GetCityNames()
{
    QStringList cities;
    QSqlQuery query =
        Sql::run(Db::mainOrCommon(gCommonContacts), QStringLiteral("SELECT DISTINCT City FROM Contact ORDER BY City"));
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("GetCityNames"),
                                   QStringLiteral("Module modDatabase"), query.lastError().text());
        return cities;
    }
    // Every language's cities; a blank one is no choice, the others keep their stored form.
    while (query.next()) {
        const QVariant city = query.value(0);
        if (!Sql::isNull(city) && !city.toString().trimmed().isEmpty())
            cities << city.toString();
    }
    return cities;
}
