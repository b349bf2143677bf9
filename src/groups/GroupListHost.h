#pragma once

#include <QString>
#include <QStringList>

// What the group details window takes from the groups list that opened it: the group to open
// ("0" for a new one), the list's current row (its cells, GroupListColumn) and a refill of the
// list after the details window stored or deleted a group.
class GroupListHost
{
public:
    virtual ~GroupListHost() = default;
    virtual QString groupIdToOpen() const = 0;
    virtual QStringList currentGroupRow() const = 0;
    virtual void refillGroups() = 0;
};
