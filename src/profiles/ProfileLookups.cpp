#include "ProfileLookups.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>

QString GetEmailAddress(qint32 profileId)
{
    QSqlQuery query =
        Sql::run(Db::main(), QStringLiteral("SELECT EmailAddress FROM Profile WHERE ProfileID = ?"), {profileId});
    if (query.lastError().isValid() || !query.next())
        return QString();
    return query.value(0).toString();
}

QString GetProfilePreference(qint32 profileId, const QString& preferenceType)
{
    QSqlQuery query = Sql::run(Db::main(),
                               QStringLiteral("SELECT PreferenceSelection FROM ProfilePI WHERE ProfileID = ? AND "
                                              "PreferenceType = ? ORDER BY SequenceNo, PreferenceSelection"),
                               {profileId, preferenceType});
    if (query.lastError().isValid() || !query.next())
        return QString();
    return query.value(0).toString();
}
