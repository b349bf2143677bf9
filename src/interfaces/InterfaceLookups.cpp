#include "InterfaceLookups.h"

#include <platform/ProgramState.h>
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
    return numberOrZero(Sql::scalar(Db::main(), QStringLiteral("SELECT OTConciergeID FROM Zedodidur WHERE Initials = ?"),
                                    {gConciergeInitials}));
}
