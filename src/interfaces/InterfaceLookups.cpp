#include "InterfaceLookups.h"

#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

namespace {

qint32 numberOrZero(const std::optional<QVariant>& value)
{
    return value && !Sql::isNull(*value) ? value->toInt() : 0;
}

} // namespace

qint32 GetConciergeWeb()
{
    const QSqlDatabase db = Db::main();
    return numberOrZero(Sql::scalar(db,
                                    QStringLiteral("SELECT ConciergeID FROM IFParameter WHERE TypeOfInterface = ? "
                                                   "ORDER BY IFParameterID ") +
                                        Dialect::of(db).limit(1),
                                    {QStringLiteral("Web Interface")}));
}

qint32 GetOTRestaurantID(qint32 contactId)
{
    return numberOrZero(Sql::scalar(Db::mainOrCommon(gCommonContacts),
                                    QStringLiteral("SELECT OTRestaurantID FROM Contact WHERE ContactID = ?"),
                                    {contactId}));
}

qint32 GetOpenTableConciergeID()
{
    QSqlQuery query = Sql::run(Db::main(), QStringLiteral("SELECT OTConciergeID FROM Zedodidur WHERE Initials = ?"),
                               {gConciergeInitials});
    const bool read = !query.lastError().isValid() && query.next();
    if (read && !Sql::isNull(query.value(0)))
        return query.value(0).toInt();
    // The special logons have no staff row: the box names the failure and the caller refuses.
    Prompt::errorBoxOccurredAt(query.lastError().isValid() ? query.lastError().nativeErrorCode().toInt()
                               : read                      ? 94
                                                           : 3021,
                               QStringLiteral("GetOpenTableConciergeID"), QStringLiteral("Module modDatabase"),
                               query.lastError().isValid() ? query.lastError().text()
                               : read                      ? QStringLiteral("Invalid use of Null")
                                                           : QStringLiteral("No current record."));
    return 0;
}
