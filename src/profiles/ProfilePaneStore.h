#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the logbook entry window's profile pane reads of the guest profiles: the matches of its
// guest lookup and the summary of one profile.

// How the lookup finds profiles: by the exact selection of their "GuestID" indicator, or by a
// part of the last name.
enum class GuestSearchField { GuestID, LastName };

// One profile the lookup found.
struct GuestMatch
{
    qint32 profileId = 0;
    QString salutation;
    QString firstName;
    QString lastName;
    QString city;
    QString state;
    qint32 groupId = 0;
    // The first selections of the profile's "GuestID", "Arrival Date" and "Departure Date" indicators.
    QString guestId;
    QString arrivalDate;
    QString departureDate;
    // The unit at residential sites; nothing when the profile has none.
    std::optional<QString> documentLink;
};

// The public profiles (PublicPrivate False; a true or unset flag hides one) that match: by
// "GuestID" those whose indicator equals the text, by "LastName" those whose last name
// contains it, ordered by first and last name. With neither 'listFlag' nor the administrator
// flag nothing is listed. Nothing after the error box naming GetGuestSelections.
std::optional<QList<GuestMatch>> GetGuestSelections(const QString& searchText, GuestSearchField field, bool listFlag);

// The cells of a match row of the pane's grid from column 0 to 10: the name with salutation,
// "City, State", an empty column, the ProfileID, salutation and first name, last name, GroupID,
// the three indicators and the unit.
QStringList GuestMatchGridTexts(const GuestMatch& match);

// The summary of one profile as the pane shows it.
struct ProfileSummary
{
    qint32 profileId = 0;
    QString name;
    // The primary street, a line feed, "City, State", two blanks and the postal code.
    QString address;
    QString emailAddress;
    QString emailAddressB;
    QString homePhone;
    QString cellPhone;
    QString businessPhone;
    QString faxPhone;
    std::optional<QString> unit;
    QString notes;
};

// The profile's summary; nothing when there is no such profile, or after the error box naming
// GetProfileDisplayInformation.
std::optional<ProfileSummary> GetProfileDisplayInformation(qint32 profileId);
