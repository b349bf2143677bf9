#include "DocumentLinkLookups.h"

#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

namespace {

const QString kSelectLink = QStringLiteral("SELECT FileName, FileName2 FROM ContactDocs "
                                           "WHERE SourceType = ? AND Description = ? AND ContactID = ? "
                                           "ORDER BY DocumentID");

QString textOf(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

QString firstLocation(const QSqlDatabase& db, const char* sourceType, const char* description, qint32 ownerId)
{
    QSqlQuery query = Sql::run(db, kSelectLink, {QLatin1String(sourceType), QLatin1String(description), ownerId});
    if (!query.next())
        return QString();
    return textOf(query.value(0)) + textOf(query.value(1));
}

} // namespace

QString CheckForPhoto(qint32 profileId)
{
    return firstLocation(Db::main(), "P", "Photograph", profileId);
}

QString CheckForWebSite(qint32 contactId)
{
    return firstLocation(Db::mainOrCommon(gCommonContacts), "C", "Web Site", contactId);
}
