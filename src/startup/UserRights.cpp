#include "UserRights.h"

#include "Globals.h"
#include "LogonState.h"

#include <platform/Prompt.h>
#include <platform/db/AccountWrites.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTimer>

#include <utility>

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

// The failure of the last rights read, or an invalid error when it was made. A click's test reads
// in turn and stops at the first read that says no, so the last read is the one its answer rests on.
QSqlError g_readFailure;

void readMade(const QSqlError& error)
{
    g_readFailure = error;
    // A failure belongs to the click whose test read it: by the desk's next event it is over.
    if (error.isValid() && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { g_readFailure = QSqlError(); });
}

// A save reached by a question asks the account as it writes (AccountWrites) what a command asks
// when pressed: nobody, and an account switched off, removed or read-only, writes nothing. An
// account that could not be read (the server away) is no refusal: the write goes on and fails with
// its own cause, which the save tells.
[[maybe_unused]] const bool kAccountWritesAsked = [] {
    AccountWrites::setCheck([] { return LoggedOnAtClick().writes() || g_readFailure.isValid(); });
    return true;
}();

} // namespace

bool GetUserRight(const QString& area, qint16 position)
{
    readMade({});
    const QString column = rightsColumn(area);
    if (column.isEmpty() || position < 1)
        return false;
    QSqlError error;
    const auto value = Sql::scalar(
        Db::main(), QStringLiteral("SELECT R.") + column + QStringLiteral(" AS szTestString") + kOfActiveAccount,
        {gConciergeID}, &error);
    readMade(error);
    if (!value || Sql::isNull(*value))
        return false;
    const QString rights = value->toString();
    return position <= rights.size() && rights.at(position - 1) == QLatin1Char('1');
}

LogonAtClick LoggedOnAtClick()
{
    LogonAtClick logon;
    readMade({});
    if (gConciergeName.trimmed().isEmpty())
        return logon;
    // The guest viewer has no account row: it reads and holds no flag.
    if (gConciergeName == kGuestViewerName) {
        logon.loggedOn = true;
        logon.readOnly = true;
        return logon;
    }
    QSqlQuery row = Sql::run(Db::main(), kStoredFlags, {gConciergeID});
    const bool found = row.next();
    readMade(row.lastError());
    if (!found || isInactive(row.value(2)))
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
    RefuseAtClick(refusal);
    return false;
}

bool RightsReadFailed()
{
    return g_readFailure.isValid();
}

void RefuseAtClick(const QString& refusal, Prompt::Buttons buttons, Prompt::Icon icon, const QString& title)
{
    if (!RightsReadFailed()) {
        Prompt::msgBox(refusal, buttons, icon, title);
        return;
    }
    const QSqlError failure = std::exchange(g_readFailure, QSqlError());
    // A lost connection is told in plain words (the server away); any other failure by its own.
    Prompt::errorBoxOccurredAt(Db::errorNumber(failure), QStringLiteral("RightAtClick"),
                               QStringLiteral("Module modUserRights"), failure.text());
}
