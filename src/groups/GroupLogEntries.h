#pragma once

#include <logbook/LogbookEntry.h>

#include <QList>
#include <QString>

#include <optional>

// A group's logbook entry set turned into entries for one guest, and the guest's links to
// groups (ProfileGL) that record it.

// The guest as the profile window shows it, saved or not.
struct GroupLogGuest
{
    qint32 profileId = 0;
    QString firstName;
    QString lastName;
    QString guestId;     // the profile's "GuestID" indicator; empty when it has none
    QString arrivalDate; // "YYYY/MM/DD" or empty (see GroupLogArrivalDate)
};

enum class GroupLogOutcome {
    Created,        // the entries and the link are stored
    NoTemplates,    // the group has no templates: nothing stored
    AlreadyCreated, // the guest's link with the group exists (another desk may just have made it)
    Failed,         // after the error box: nothing stored
};

struct GroupLogResult
{
    GroupLogOutcome outcome = GroupLogOutcome::Failed;
    int created = 0;      // entries created
    QString creationDate; // the link's day as stored, "YYYY/MM/DD"
};

// One link of a guest to a group, newest first in the lists.
struct ProfileGroupLink
{
    qint32 profileGLId = 0;
    QString creationDate; // as stored, "YYYY/MM/DD"
    QString groupName;
};

// The text of a created entry as it is stored: a text of up to 255 characters stays whole,
// trimmed of blanks, in the row's NoteField; a longer one keeps its first 255 characters as
// they stand there and the rest goes into the entry's LogText rows.
inline constexpr int kGroupEntryNoteLength = 255;
struct GroupEntryText
{
    QString noteField;
    QString rest; // empty when the text fits
};
GroupEntryText SplitGroupEntryText(const QString& text);

// The number of templates in the group's set; 0 on any error (no box).
qint32 CountGroupLogs(qint32 groupId);

// One live logbook entry per template of the group's set (in template-name order) for the
// guest, and the guest's link with the group dated the stamp's day, all in one transaction.
// The entries carry the template's category with its Restricted flag (false for a category
// that is gone), refer date and time as stored, and its text stamped with the author's
// initials and the moment (SplitGroupEntryText); the stamp's user is the author, its moment
// the entry date and time of every entry. A link that exists already stores nothing, so two
// desks doing it at once create the entries once.
GroupLogResult CreateGroupLogEntries(qint32 groupId, const GroupLogGuest& guest,
                                     const SaveStamp& stamp = CurrentSaveStamp());

// The arrival date the entries take from the "Arrival Date" indicator: its first ten
// characters as "YYYY/MM/DD", or as they stand when they are no date.
QString GroupLogArrivalDate(const QString& indicatorValue);

// The guest's links with groups that still exist, newest first; nothing after the error box.
std::optional<QList<ProfileGroupLink>> ReadProfileGroupLinks(qint32 profileId);
