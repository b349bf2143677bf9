#pragma once

#include <platform/db/Sql.h>

#include <QSqlDatabase>
#include <QString>

#include <optional>

// Guest profiles as the tests of the profile pane need them.
namespace ProfileSamples {

struct Guest
{
    QString first;
    QString last;
    QString salutation;
    std::optional<bool> isPrivate = false; // nothing: the flag left unset
    qint32 groupId = 0;
    QString city = QStringLiteral("Boston");
    QString state = QStringLiteral("MA");
    std::optional<QString> unit;
};

inline qint32 addProfile(const QSqlDatabase& db, const Guest& guest)
{
    const QVariant flag = guest.isPrivate ? QVariant(*guest.isPrivate) : QVariant();
    const QVariant unit = guest.unit ? QVariant(*guest.unit) : QVariant();
    const qint32 id =
        qint32(Sql::insertId(db,
                             QStringLiteral("INSERT INTO Profile (FirstName, LastName, Salutation, City, State, "
                                            "Address1S, CityS, StateS, PostalCodeS, EmailAddress, EmailAddressB, "
                                            "HomePhone, CellPhone, BusinessPhone, FaxPhone, GroupID, "
                                            "DocumentLink) VALUES (?, ?, ?, ?, ?, '1 Main St', ?, ?, '02110', "
                                            "'g@example.com', 'b@example.com', '555-0101', '555-0102', "
                                            "'555-0103', '555-0104', ?, ?) RETURNING ProfileID"),
                             {guest.first, guest.last, guest.salutation, guest.city, guest.state, guest.city,
                              guest.state, guest.groupId, unit})
                   .value_or(0));
    Sql::exec(db, QStringLiteral("UPDATE Profile SET PublicPrivate = ? WHERE ProfileID = ?"), {flag, id});
    return id;
}

inline void addIndicator(const QSqlDatabase& db, qint32 profileId, const QString& type, const QString& selection,
                         bool isPrivate = false)
{
    Sql::exec(db,
              QStringLiteral("INSERT INTO ProfilePI (ProfileID, PublicPrivate, SequenceNo, PreferenceType, "
                             "PreferenceSelection) VALUES (?, ?, 1, ?, ?)"),
              {profileId, isPrivate, type, selection});
}

} // namespace ProfileSamples
