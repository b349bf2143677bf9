#pragma once

#include <common/modDatabaseCommon.h>

#include <QList>

#include <optional>

// The group lists other windows offer: every group by name, with its id as the item data.

// Every group in name order for the entry window's group box; nothing after the error box.
std::optional<QList<GroupItem>> GetTheGroupsCombo();
// The same for the group pick lists of the search, profile and report windows.
std::optional<QList<GroupItem>> GetGroupNames();
