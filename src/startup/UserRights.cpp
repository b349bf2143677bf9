#include "UserRights.h"

#include "Globals.h"
#include "LogonState.h"

#include <platform/Prompt.h>
#include <platform/db/AccountWrites.h>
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
const QString kStoredFlags =
    QStringLiteral("SELECT Authorized, Restricted, Status, ReadOnly FROM Zedodidur WHERE ConciergeID = ?");
// A rights string counts while its account is stored and not switched off.
const QString kOfActiveAccount =
    QStringLiteral(" FROM VazuzedavUdar R WHERE R.ConciergeID = ? AND EXISTS (SELECT 1 FROM Zedodidur Z WHERE "
                   "Z.ConciergeID = R.ConciergeID AND COALESCE(Z.Status, '') <> 'I')");

bool isInactive(const QVariant& status)
{
    return status.toString().trimmed().compare(QLatin1String("I"), Qt::CaseInsensitive) == 0;
}

// A save reached by a question asks the account as it writes (AccountWrites) what a command asks
// when pressed: nobody, and an account switched off, removed or read-only, writes nothing.
[[maybe_unused]] const bool kAccountWritesAsked = [] {
    AccountWrites::setCheck([] { return LoggedOnAtClick().writes(); });
    return true;
}();

} // namespace

bool GetUserRight(const QString& area, qint16 position)
{
    const QString column = rightsColumn(area);
    if (column.isEmpty() || position < 1)
        return false;
    const auto value = Sql::scalar(
        Db::main(), QStringLiteral("SELECT R.") + column + QStringLiteral(" AS szTestString") + kOfActiveAccount,
        {gConciergeID});
    if (!value || Sql::isNull(*value))
        return false;
    const QString rights = value->toString();
    return position <= rights.size() && rights.at(position - 1) == QLatin1Char('1');
}

LogonAtClick LoggedOnAtClick()
{
    LogonAtClick logon;
    if (gConciergeName.trimmed().isEmpty())
        return logon;
    // The guest viewer has no account row: it reads and holds no flag.
    if (gConciergeName == kGuestViewerName) {
        logon.loggedOn = true;
        logon.readOnly = true;
        return logon;
    }
    QSqlQuery row = Sql::run(Db::main(), kStoredFlags, {gConciergeID});
    if (!row.next() || isInactive(row.value(2)))
        return logon;
    logon.loggedOn = true;
    logon.administrator = row.value(0).toInt() != 0;
    logon.restricted = row.value(1).toInt() != 0;
    logon.readOnly = row.value(3).toInt() != 0;
    return logon;
}

bool HoldsRightAtClick(const QString& area, qint16 position, RightHolders holders, RightUse use)
{
    const LogonAtClick logon = LoggedOnAtClick();
    if (!logon.loggedOn || (use == RightUse::Writes && !logon.writes()))
        return false;
    const bool untested =
        logon.administrator || (logon.restricted && holders == RightHolders::AdministratorsAndRestricted);
    return untested || GetUserRight(area, position);
}

bool RightAtClick(const QString& area, qint16 position, const QString& refusal, RightHolders holders, RightUse use)
{
    if (HoldsRightAtClick(area, position, holders, use))
        return true;
    Prompt::msgBox(refusal);
    return false;
}
