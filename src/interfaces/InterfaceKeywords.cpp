#include "InterfaceKeywords.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

namespace {

const QString kCount = QStringLiteral("SELECT COUNT(*) FROM Other WHERE OtherType = ? AND OtherValue = ?");
const QString kValues = QStringLiteral("SELECT OtherValue FROM Other WHERE OtherType = ? ORDER BY OtherValue");

bool pickListHolds(const QString& otherType, const QString& value)
{
    const auto count = Sql::scalar(Db::main(), kCount, {otherType, value});
    return count && count->toInt() > 0;
}

QStringList pickList(const QString& otherType)
{
    QStringList values;
    QSqlQuery query = Sql::run(Db::main(), kValues, {otherType});
    while (query.next())
        values << query.value(0).toString();
    return values;
}

} // namespace

bool VLKeywordExists(const QString& keyword)
{
    return pickListHolds(QStringLiteral("VLKeyword"), keyword);
}

bool VLContactExists(const QString& contactType)
{
    return pickListHolds(QStringLiteral("VLContact"), contactType);
}

InterfaceLists GetVValues()
{
    return {pickList(QStringLiteral("VLKeyword")), pickList(QStringLiteral("VLContact"))};
}
