#include "UserRights.h"

#include "Globals.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>
#include <QStringList>

namespace {

// The rights columns; the area name chooses one of them and nothing else reaches the SQL.
QString rightsColumn(const QString& area)
{
    static const QStringList columns = {
        QStringLiteral("Tabs"),        QStringLiteral("Globals"),  QStringLiteral("Contacts"),
        QStringLiteral("Events"),      QStringLiteral("Logbook"),  QStringLiteral("Messages"),
        QStringLiteral("Others"),      QStringLiteral("Profiles"), QStringLiteral("Administration"),
        QStringLiteral("Maintenance"), QStringLiteral("Future1"),
    };
    if (area.compare(QLatin1String("AddOns"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Future1");
    for (const QString& column : columns) {
        if (column.compare(area, Qt::CaseInsensitive) == 0)
            return column;
    }
    return QString();
}

// The flags of an account as the staff window keeps them; a removed account holds none.
const QString kStoredFlags = QStringLiteral("SELECT Authorized, Restricted FROM Zedodidur WHERE ConciergeID = ?");

} // namespace

bool GetUserRight(const QString& area, qint16 position)
{
    const QString column = rightsColumn(area);
    if (column.isEmpty() || position < 1)
        return false;
    const auto value = Sql::scalar(Db::main(),
                                   QStringLiteral("SELECT ") + column +
                                       QStringLiteral(" AS szTestString FROM VazuzedavUdar WHERE ConciergeID = ?"),
                                   {gConciergeID});
    if (!value || Sql::isNull(*value))
        return false;
    const QString rights = value->toString();
    return position <= rights.size() && rights.at(position - 1) == QLatin1Char('1');
}

LogonAtClick LoggedOnAtClick()
{
    LogonAtClick logon;
    logon.loggedOn = !gConciergeName.trimmed().isEmpty();
    if (!logon.loggedOn)
        return logon;
    QSqlQuery row = Sql::run(Db::main(), kStoredFlags, {gConciergeID});
    if (row.next()) {
        logon.administrator = row.value(0).toInt() != 0;
        logon.restricted = row.value(1).toInt() != 0;
    }
    return logon;
}

bool HoldsRightAtClick(const QString& area, qint16 position, RightHolders holders)
{
    const LogonAtClick logon = LoggedOnAtClick();
    if (!logon.loggedOn)
        return false;
    const bool untested =
        logon.administrator || (logon.restricted && holders == RightHolders::AdministratorsAndRestricted);
    return untested || GetUserRight(area, position);
}

bool RightAtClick(const QString& area, qint16 position, const QString& refusal, RightHolders holders)
{
    if (HoldsRightAtClick(area, position, holders))
        return true;
    Prompt::msgBox(refusal);
    return false;
}
