#pragma once

#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>

#include <QList>
#include <QString>

// Staff whose rights the tests read from real rights rows, so that a rights test asks whoever is
// logged on at that moment, as the desk does.

// A rights row holding, in one rights column ("Future1" for the add-ons), the positions given as
// "1" and every other position "0"; with allButThese the reverse.
inline bool InsertRightsRow(const QSqlDatabase& db, qint32 conciergeId, const QString& column,
                            const QList<int>& positions, bool allButThese = false)
{
    QString rights(30, allButThese ? QLatin1Char('1') : QLatin1Char('0'));
    for (int position : positions)
        rights[position - 1] = allButThese ? QLatin1Char('0') : QLatin1Char('1');
    // The column is the test's own constant, never typed text.
    return Sql::exec(
        db, QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, ") + column + QStringLiteral(") VALUES (?, ?)"),
        {conciergeId, rights});
}

// What the logon window leaves behind for a staff member; an id of 0 leaves nobody logged on.
inline void LogOnAs(qint32 id, const QString& name, const QString& initials, bool administrator,
                    const QString& logonName = QString())
{
    ClearLogonState();
    if (id == 0)
        return;
    gConciergeID = id;
    gConciergeName = name;
    gUserProfile = logonName;
    gConciergeInitials = initials;
    gAuthorized = administrator;
}

// The administrator and restricted flags of whoever the globals log on, set in the globals and in
// that account as stored, since a command asks the stored flags when it is pressed. The account is
// made, under names of its own, when the test has none; a test that logs on by name only is given
// the id of the stored account of that name, or an id of its own when none is stored.
inline void StoreLogonFlags(bool administrator, bool restricted = false)
{
    gAuthorized = administrator;
    gRestricted = restricted;
    if (gConciergeID == 0 && !gConciergeName.isEmpty()) {
        const auto named = Sql::scalar(
            Db::main(), QStringLiteral("SELECT MIN(ConciergeID) FROM Zedodidur WHERE Zedodidur = ?"), {gConciergeName});
        if (named && !Sql::isNull(*named))
            gConciergeID = named->toInt();
    }
    if (gConciergeID == 0)
        gConciergeID = 9000;
    const QVariantList id{gConciergeID};
    const auto stored =
        Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM Zedodidur WHERE ConciergeID = ?"), id);
    if (stored && stored->toInt() == 0) {
        const QString own = QStringLiteral("logon-") + QString::number(gConciergeID);
        Sql::exec(Db::main(),
                  QStringLiteral("INSERT INTO Zedodidur (ConciergeID, UserProfile, Zedodidur, Initials, Status) "
                                 "VALUES (?, ?, ?, ?, 'A')"),
                  {gConciergeID, own, own, own});
    }
    Sql::exec(Db::main(), QStringLiteral("UPDATE Zedodidur SET Authorized = ?, Restricted = ? WHERE ConciergeID = ?"),
              {administrator ? 1 : 0, restricted ? 1 : 0, gConciergeID});
    // The desk counts someone as logged on by name; a test that logs on by id only takes the
    // stored name of that account.
    if (gConciergeName.trimmed().isEmpty()) {
        const auto name =
            Sql::scalar(Db::main(), QStringLiteral("SELECT Zedodidur FROM Zedodidur WHERE ConciergeID = ?"), id);
        if (name && !Sql::isNull(*name))
            gConciergeName = name->toString();
    }
}

// The globals' flags as they stand, stored on the account of whoever they log on.
inline void StoreLogonFlags()
{
    StoreLogonFlags(gAuthorized, gRestricted);
}

// LogOnAs, with the flags stored on the account as well.
inline void LogOnStored(qint32 id, const QString& name, const QString& initials, bool administrator,
                        bool restricted = false)
{
    LogOnAs(id, name, initials, administrator);
    StoreLogonFlags(administrator, restricted);
}
