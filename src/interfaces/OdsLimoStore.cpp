#include "OdsLimoStore.h"

#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

qint32 GetOdsLogbookCategoryID()
{
    const QSqlDatabase db = Db::main();
    const auto value = Sql::scalar(
        db, QStringLiteral("SELECT LogbookCategoryID FROM OdsLimoMapping ORDER BY ID ") + Dialect::of(db).limit(1));
    return value && !Sql::isNull(*value) ? value->toInt() : 0;
}

void LoadOdsLabels(QList<OdsMapping>& mappings)
{
    QSqlQuery query =
        Sql::run(Db::main(), QStringLiteral("SELECT ID, OdsElement, OdsElementShort, QrElementID, "
                                            "LogbookCategoryID, Required FROM OdsLimoMapping ORDER BY ID"));
    QList<OdsMapping> rows;
    while (query.next()) {
        rows.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                     query.value(3).toInt(), query.value(4).toInt(), query.value(5).toInt() != 0});
    }
    if (!rows.isEmpty())
        mappings = rows;
}

void GetOdsBillingCodes(QList<OdsBillingCode>& codes)
{
    QSqlQuery query =
        Sql::run(Db::main(), QStringLiteral("SELECT ID, OdsCode, Description FROM OdsLimoBillCodes ORDER BY ID"));
    QList<OdsBillingCode> rows;
    while (query.next())
        rows.append({qint16(query.value(0).toInt()), query.value(1).toString(), query.value(2).toString()});
    if (!rows.isEmpty())
        codes = rows;
}
