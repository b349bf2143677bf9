#pragma once

#include <QList>
#include <QString>

#include <optional>

// The group lists other windows offer: every group by name, with its id as the item data.

struct GroupItem
{
    QString name;
    qint32 groupId = 0;
};

// Every group in name order for the entry window's group box; nothing after the error box.
std::optional<QList<GroupItem>> GetTheGroupsCombo();
