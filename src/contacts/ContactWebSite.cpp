#include "ContactWebSite.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/ProgramState.h>

#include <QSqlQuery>

namespace {

const QString kSelectWebSite = QStringLiteral(
    "SELECT FileName, FileName2 FROM ContactDocs WHERE SourceType = ? AND Description = ? AND ContactID = ?");

QString textOf(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

} // namespace

QString CheckForWebSite(qint32 contactId)
{
    QSqlQuery query = Sql::run(Db::mainOrCommon(gCommonContacts), kSelectWebSite,
                               {QStringLiteral("C"), QStringLiteral("Web Site"), contactId});
    if (!query.next())
        return QString();
    return textOf(query.value(0)) + textOf(query.value(1));
}
