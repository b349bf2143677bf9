#include "StaffLists.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/BuiltInAccounts.h>
#include <startup/Globals.h>

namespace {

const QString kSelectGroups =
    QStringLiteral("SELECT OtherValue, OtherID FROM Other WHERE OtherType = 'MsgGroup' ORDER BY OtherValue");
// Names compare without regard to case, so the built-in accounts are left out however they are spelt;
// a member whose DNIMessages holds no value is left out too.
const QString kSelectStaff =
    QStringLiteral("SELECT Zedodidur, Initials FROM Zedodidur WHERE COALESCE(LSkillsOnly, 0) = 0 AND DNIMessages = 0 "
                   "AND Zedodidur NOT IN (?, ?, ?) AND Zedodidur <> '' AND (? = 0 OR Status = 'A') ORDER BY Zedodidur");

QString listedText(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

bool listFailed(const QSqlQuery& query)
{
    if (!query.lastError().isValid())
        return false;
    Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("GetAllConcierges"),
                               QStringLiteral("Module modDatabase"), query.lastError().text());
    return true;
}

} // namespace

std::optional<ConciergeList> GetAllConcierges(bool withGroups, bool activeOnly, bool withInitials, bool selectOwn)
{
    ConciergeList list;
    if (withGroups) {
        list.entries.append(kAllQrUsers);
        list.itemData.append(0);
        QSqlQuery groups = Sql::run(Db::main(), kSelectGroups);
        if (listFailed(groups))
            return std::nullopt;
        while (groups.next()) {
            list.entries.append(QLatin1Char('*') + listedText(groups.value(0)));
            list.itemData.append(groups.value(1).toInt());
        }
    }
    QSqlQuery staff = Sql::run(
        Db::main(), kSelectStaff,
        {BuiltInAccountNames().at(0), BuiltInAccountNames().at(1), BuiltInAccountNames().at(2), activeOnly ? 1 : 0});
    if (listFailed(staff))
        return std::nullopt;
    while (staff.next()) {
        const QString name = listedText(staff.value(0));
        if (selectOwn && list.selected < 0 && !gConciergeName.isEmpty() &&
            name.compare(gConciergeName, Qt::CaseInsensitive) == 0)
            list.selected = static_cast<int>(list.entries.size());
        list.entries.append(withInitials ? name + QStringLiteral(" (") + listedText(staff.value(1)) + QLatin1Char(')')
                                         : name);
        list.itemData.append(0);
    }
    return list;
}

QString GetJobTitle(const QString& displayName)
{
    const auto title =
        Sql::scalar(Db::main(), QStringLiteral("SELECT JobTitle FROM Zedodidur WHERE Zedodidur = ?"), {displayName});
    return title && !Sql::isNull(*title) ? title->toString() : QString();
}
