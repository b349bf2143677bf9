#include "GroupLookups.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/VbCompat.h>
#include <platform/db/Sql.h>

namespace {

const QString kSelectName = QStringLiteral("SELECT GroupName FROM GroupName WHERE GroupID = ?");
const QString kSelectCreation =
    QStringLiteral("SELECT CreationDate FROM ProfileGL WHERE ProfileID = ? AND GroupID = ? ORDER BY CreationDate");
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

QString GetGroupName(qint32 groupId)
{
    const auto name = Sql::scalar(Db::main(), kSelectName, {groupId});
    return name && !Sql::isNull(*name) ? name->toString() : QString();
}

QString GetGroupCreationDate(qint32 profileId, qint32 groupId)
{
    const auto stored = Sql::scalar(Db::main(), kSelectCreation, {profileId, groupId});
    if (!stored || Sql::isNull(*stored))
        return {};
    const auto date = Vb::CDate(stored->toString());
    return date ? Vb::shortDate(*date) : stored->toString();
}
