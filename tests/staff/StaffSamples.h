#pragma once

#include <platform/db/Sql.h>
#include <staff/StaffAccount.h>

#include <QSqlDatabase>
#include <QStringList>

// An ordinary account as the staff window hands it over.
inline StaffAccount SampleStaffAccount(const QString& name, const QString& initials, const QString& logonName)
{
    StaffAccount account;
    account.name = name;
    account.initials = initials;
    account.userProfile = logonName;
    account.jobTitle = QStringLiteral("Concierge");
    account.telephone = QStringLiteral("555-0100");
    account.emailAddress = logonName.toLower() + QStringLiteral("@example.test");
    account.messageGroups = QStringLiteral("Night Desk");
    return account;
}

// The stored rights strings of the account (Tabs first), or an empty list when it has no row.
inline QStringList StoredRightsStrings(const QSqlDatabase& db, qint32 conciergeId)
{
    QSqlQuery query = Sql::run(db,
                               QStringLiteral("SELECT Tabs, Globals, Contacts, Events, Logbook, Messages, Others, "
                                              "Profiles, Administration, Maintenance, Future1 FROM VazuzedavUdar "
                                              "WHERE ConciergeID = ?"),
                               {conciergeId});
    QStringList strings;
    if (!query.next())
        return strings;
    for (int i = 0; i < 11; ++i)
        strings << query.value(i).toString();
    return strings;
}

inline int RightsRowCount(const QSqlDatabase& db, qint32 conciergeId)
{
    return Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM VazuzedavUdar WHERE ConciergeID = ?"), {conciergeId})
        ->toInt();
}
