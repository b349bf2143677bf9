#include "StaffEditLists.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/BuiltInAccounts.h>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");

const QString kSelectForEdit =
    QStringLiteral("SELECT ConciergeID, Zedodidur, MessageGroup, LSkillsOnly, Status, Restricted, Authorized "
                   "FROM Zedodidur ORDER BY COALESCE(LSkillsOnly, 0), Zedodidur");
const QString kSelectCloneSources =
    QStringLiteral("SELECT ConciergeID, Zedodidur FROM Zedodidur WHERE Status = 'A' AND COALESCE(Restricted, 0) = 0 "
                   "AND COALESCE(Authorized, 0) = 0 AND COALESCE(LSkillsOnly, 0) = 0 ORDER BY Zedodidur");

QString listText(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

bool failed(const QSqlQuery& query, const QString& procedure)
{
    if (!query.lastError().isValid())
        return false;
    Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), procedure, kModule, query.lastError().text());
    return true;
}

QString statusSuffix(const QSqlQuery& query)
{
    if (query.value(3).toInt() != 0)
        return QStringLiteral("  (Language Only)");
    if (listText(query.value(4)).compare(QLatin1String("I"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("  (Inactive)");
    if (query.value(5).toInt() != 0)
        return QStringLiteral("  (Restricted)");
    if (query.value(6).toInt() != 0)
        return QStringLiteral("  (Authorized)");
    return {};
}

} // namespace

std::optional<QList<StaffListRow>> GetAllConcierges4Edit(bool showGroups)
{
    QSqlQuery query = Sql::run(Db::main(), kSelectForEdit);
    if (failed(query, QStringLiteral("GetAllConcierges4Edit")))
        return std::nullopt;
    QList<StaffListRow> rows;
    while (query.next()) {
        const QString name = listText(query.value(1));
        if (SupportAccountNames().contains(name.toUpper()))
            continue;
        const QString text = showGroups
                                 ? QString(name + QStringLiteral("  (") + listText(query.value(2)) + QLatin1Char(')'))
                                 : QString(name + statusSuffix(query));
        rows.append({query.value(0).toInt(), text});
    }
    return rows;
}

std::optional<QList<StaffListRow>> GetAllConcierges2Clone(const QString& editedName)
{
    QSqlQuery query = Sql::run(Db::main(), kSelectCloneSources);
    if (failed(query, QStringLiteral("GetAllConcierges2Clone")))
        return std::nullopt;
    QList<StaffListRow> rows;
    const QString edited = editedName.trimmed();
    while (query.next()) {
        const QString name = listText(query.value(1));
        if (!SupportAccountNames().contains(name.toUpper()) && name.trimmed().compare(edited, Qt::CaseInsensitive) != 0)
            rows.append({query.value(0).toInt(), name});
    }
    return rows;
}
