#pragma once

#include <QStringList>

#include <optional>

// The entries of a staff list as the message windows offer them.
struct ConciergeList
{
    QStringList entries;
    // The item data of each entry: the OtherID of a message group's pick-list row, else 0.
    QList<qint32> itemData;
    // The logged-on user's entry when asked for and listed, else -1.
    int selected = -1;
};

// The all-users entry that heads a recipient list with groups.
inline const QString kAllQrUsers = QStringLiteral("*All QR Users");

// The staff names for a list: with 'withGroups' first "*All QR Users" and each message group
// as "*" and its name; then the members in name order (only active ones with 'activeOnly'),
// never language-skill-only entries, members who take no messages, members without a name, or
// the built-in support and manager accounts however their names are spelt; 'withInitials'
// adds " (initials)". 'selectOwn' marks the entry of the
// logged-on user (gConciergeName). Nothing after the error box when the read failed.
std::optional<ConciergeList> GetAllConcierges(bool withGroups, bool activeOnly, bool withInitials, bool selectOwn);

// The job title of the staff member with this display name; empty when there is none or on
// any failure.
QString GetJobTitle(const QString& displayName);
