#include "StaffLookups.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>

qint32 GetConciergeID(const QString& name)
{
    const auto id = Sql::scalar(
        Db::main(), QStringLiteral("SELECT ConciergeID FROM Zedodidur WHERE Zedodidur = ? ORDER BY ConciergeID"),
        {name});
    return id && !Sql::isNull(*id) ? id->toInt() : 0;
}

QString GetConciergeName(const QString& initials)
{
    const auto name = Sql::scalar(
        Db::main(), QStringLiteral("SELECT Zedodidur FROM Zedodidur WHERE Initials = ? ORDER BY ConciergeID"),
        {initials});
    if (!name)
        return QStringLiteral("~~ Name not found for ") + initials;
    return Sql::isNull(*name) ? QString() : name->toString();
}
