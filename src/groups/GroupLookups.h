#pragma once

#include <common/modDatabaseCommon.h>

#include <QList>

#include <optional>

// The group lists other windows offer: every group by name, with its id as the item data.

// Every group in name order for the entry window's group box; nothing after the error box.
std::optional<QList<GroupItem>> GetTheGroupsCombo();
// The same for the group pick lists of the search, profile and report windows.
std::optional<QList<GroupItem>> GetGroupNames();

// The name of the group; empty when there is no such group or the read failed.
QString GetGroupName(qint32 groupId);
// The day the group's logbook entries were created for the guest, in the short date format
// (a stored text that is no date as it stands); empty when they were not or the read failed.
QString GetGroupCreationDate(qint32 profileId, qint32 groupId);
