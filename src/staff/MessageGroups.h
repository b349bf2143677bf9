#pragma once

#include <QString>

#include <optional>

// The message groups: the pick list "MsgGroup" of the Other table, and in each member's
// MessageGroup the groups the member belongs to (see common/MessageGroupList.h). Group names
// compare trimmed and without regard to letter case. Changes of the list run under
// kMessageGroupLock, so two workstations renaming groups at once run one after the other.

inline const QString kMsgGroupType = QStringLiteral("MsgGroup");
inline const QString kMessageGroupLock = QStringLiteral("MsgGroup");

enum class MsgGroupResult {
    Done,
    Exists,  // a group of the (new) name is already listed
    Missing, // no group of the (old) name is listed
    InUse,   // members hold the group: it is not deleted
    Failed,  // the error box has been shown; nothing changed
};

// Adds the group, as typed, unless a group of that name exists.
MsgGroupResult InsertMsgGroup(const QString& name);

// Renames the group in every member's list and in the pick list as one change; the group row
// is renamed, never deleted. Refused when the old name is not listed or the new one is.
MsgGroupResult RenameMsgGroup(const QString& oldName, const QString& newName);

// How many members hold the group. Nothing after the error box.
std::optional<qint32> CountMsgGroup(const QString& name);

// Deletes the group unless members hold it (counted in the same change); 'members' gets the count.
MsgGroupResult DeleteMsgGroup(const QString& name, qint32* members = nullptr);
