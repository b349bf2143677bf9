#include "ProfilePaneStore.h"

#include "ProfileLookups.h"

#include <common/TextChunkStore.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>

#include <QSqlQuery>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");

const QString kMatchColumns =
    QStringLiteral("SELECT ProfileID, Salutation, FirstName, LastName, City, State, GroupID, PublicPrivate, "
                   "DocumentLink FROM Profile WHERE ");
const QString kByGuestId = QStringLiteral("ProfileID IN (SELECT ProfileID FROM ProfilePI WHERE PreferenceType = ? "
                                          "AND PreferenceSelection = ?) ORDER BY ProfileID");
const QString kByLastNameOrder = QStringLiteral(" ORDER BY FirstName, LastName");

const QString kSelectSummary =
    QStringLiteral("SELECT ProfileID, Salutation, FirstName, LastName, Address1S, CityS, StateS, PostalCodeS, "
                   "EmailAddress, EmailAddressB, HomePhone, CellPhone, BusinessPhone, FaxPhone, DocumentLink "
                   "FROM Profile WHERE ProfileID = ?");

// Only a flag stored as false lists a profile; an unset flag counts as private.
bool isPublic(const QVariant& flag)
{
    return !Sql::isNull(flag) && flag.toInt() == 0;
}

QString nameWithSalutation(const QString& salutation, const QString& first, const QString& last)
{
    if (salutation.trimmed().isEmpty())
        return first + QLatin1Char(' ') + last;
    return salutation + QLatin1Char(' ') + first + QLatin1Char(' ') + last;
}

} // namespace

std::optional<QList<GuestMatch>> GetGuestSelections(const QString& searchText, GuestSearchField field, bool listFlag)
{
    const QSqlDatabase db = Db::main();
    QSqlQuery query =
        field == GuestSearchField::GuestID
            ? Sql::run(db, kMatchColumns + kByGuestId, {QStringLiteral("GuestID"), searchText})
            : Sql::run(db, kMatchColumns + Dialect::of(db).likeSql(QStringLiteral("LastName")) + kByLastNameOrder,
                       {QString(QLatin1Char('%') + searchText + QLatin1Char('%'))});
    if (query.lastError().isValid()) {
        Prompt::errorBoxProcedure(Db::errorNumber(query.lastError()), query.lastError().text(),
                                  QStringLiteral("GetGuestSelections"), kModule);
        return std::nullopt;
    }
    QList<GuestMatch> matches;
    if (!listFlag && !gAuthorized)
        return matches;
    while (query.next()) {
        if (!isPublic(query.value(7)))
            continue;
        GuestMatch match;
        match.profileId = query.value(0).toInt();
        match.salutation = query.value(1).toString();
        match.firstName = query.value(2).toString();
        match.lastName = query.value(3).toString();
        match.city = query.value(4).toString();
        match.state = query.value(5).toString();
        match.groupId = query.value(6).toInt();
        if (!Sql::isNull(query.value(8)))
            match.documentLink = query.value(8).toString();
        matches.append(match);
    }
    query.finish();
    for (GuestMatch& match : matches) {
        match.guestId = GetProfilePreference(match.profileId, QStringLiteral("GuestID"));
        match.arrivalDate = GetProfilePreference(match.profileId, QStringLiteral("Arrival Date"));
        match.departureDate = GetProfilePreference(match.profileId, QStringLiteral("Departure Date"));
    }
    return matches;
}

QStringList GuestMatchGridTexts(const GuestMatch& match)
{
    const QString salutedFirst = match.salutation.trimmed().isEmpty()
                                     ? match.firstName
                                     : match.salutation + QLatin1Char(' ') + match.firstName;
    return {nameWithSalutation(match.salutation, match.firstName, match.lastName),
            match.city + QStringLiteral(", ") + match.state,
            QString(),
            QString::number(match.profileId),
            salutedFirst,
            match.lastName,
            QString::number(match.groupId),
            match.guestId,
            match.arrivalDate,
            match.departureDate,
            match.documentLink.value_or(QString())};
}

std::optional<ProfileSummary> GetProfileDisplayInformation(qint32 profileId)
{
    QSqlQuery query = Sql::run(Db::main(), kSelectSummary, {profileId});
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("GetProfileDisplayInformation"),
                                   kModule, query.lastError().text());
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    const auto text = [&query](int column) { return query.value(column).toString(); };
    ProfileSummary summary;
    summary.profileId = query.value(0).toInt();
    summary.name = nameWithSalutation(text(1), text(2), text(3));
    summary.address = text(4) + QLatin1Char('\n') + text(5) + QStringLiteral(", ") + text(6) + QStringLiteral("  ") +
                      text(7);
    summary.emailAddress = text(8);
    summary.emailAddressB = text(9);
    summary.homePhone = text(10);
    summary.cellPhone = text(11);
    summary.businessPhone = text(12);
    summary.faxPhone = text(13);
    if (!Sql::isNull(query.value(14)))
        summary.unit = text(14);
    query.finish();
    summary.notes = GetECT(profileId, QStringLiteral("P"));
    return summary;
}
