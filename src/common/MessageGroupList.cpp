/*
 * Treats a comma-separated text as a list of group names, tests it for one and renames one in it.
 * Both paths go through the same comparison, so membership and renaming agree on what counts as
 * one group.
 */
#include "MessageGroupList.h"

#include <QStringList>

namespace {

bool sameGroup(const QString& item, const QString& group)
{
    return item.trimmed().compare(group.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

bool ListsMessageGroup(const QString& groups, const QString& group)
{
    // Splitting an empty list, or "A,,B", yields an empty item, which an empty name would
    // otherwise match.
    if (group.trimmed().isEmpty())
        return false;
    const QStringList items = groups.split(QLatin1Char(','));
    for (const QString& item : items) {
        if (sameGroup(item, group))
            return true;
    }
    return false;
}

QString RenameInMessageGroupList(const QString& groups, const QString& oldName, const QString& newName)
{
    // A new spelling of the same name is no other group.
    const bool holdsNew = !sameGroup(newName, oldName) && ListsMessageGroup(groups, newName);
    QStringList items;
    bool renamed = false;
    const QStringList stored = groups.split(QLatin1Char(','));
    for (const QString& item : stored) {
        const QString trimmed = item.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (!sameGroup(trimmed, oldName)) {
            items << trimmed;
        } else if (!holdsNew && !renamed) {
            items << newName.trimmed();
            // Later hits are dropped: "Old, A, old" with "New" for "Old" becomes "New, A".
            renamed = true;
        }
    }
    return items.join(QStringLiteral(", "));
}
