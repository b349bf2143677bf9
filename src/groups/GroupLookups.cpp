#include "GroupLookups.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

namespace {

const QString kSelectGroups = QStringLiteral("SELECT GroupID, GroupName FROM GroupName ORDER BY GroupName");

std::optional<QList<GroupItem>> readGroups(const QString& procedure)
{
    QSqlQuery query = Sql::run(Db::main(), kSelectGroups);
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), procedure, QStringLiteral("Module modDatabase"),
                                   query.lastError().text());
        return std::nullopt;
    }
    QList<GroupItem> groups;
    while (query.next())
        groups.append({query.value(0).toInt(), query.value(1).toString()});
    return groups;
}

} // namespace

std::optional<QList<GroupItem>> GetTheGroupsCombo()
{
    return readGroups(QStringLiteral("GetTheGroupsCombo"));
}

std::optional<QList<GroupItem>> GetGroupNames()
{
    return readGroups(QStringLiteral("GetGroupNames"));
}
