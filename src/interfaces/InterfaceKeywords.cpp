#include "InterfaceKeywords.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>

bool VLKeywordExists(const QString& keyword)
{
    const auto count =
        Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM Other WHERE OtherType = ? AND OtherValue = ?"),
                    {QStringLiteral("VLKeyword"), keyword});
    return count && count->toInt() > 0;
}
