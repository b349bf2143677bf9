#pragma once

#include <QString>

// A member's message groups (Zedodidur.MessageGroup): group names separated by a comma and a
// blank. A group is a whole item of the list, letter case ignored and blanks around it not
// counted, so "Bellmen" and "Front Bell Team" are no members of "Bell".

// Whether the list holds the group.
bool ListsMessageGroup(const QString& groups, const QString& group);

// The list with every item that is 'oldName' replaced by 'newName'; when the list already holds
// 'newName', the old items go instead, so no group is listed twice. Items are joined by ", ".
QString RenameInMessageGroupList(const QString& groups, const QString& oldName, const QString& newName);
