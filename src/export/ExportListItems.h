#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QListWidget>
#include <QListWidgetItem>
#include <QTreeWidget>
#include <QTreeWidgetItem>

// The export window's list and tree items: each holds a key beside its text, as the window's
// lists address their items by key.
namespace ExportListItems {

inline constexpr int kKeyRole = Qt::UserRole;
// The check mark the window last handled: a change of bold or colour also notifies the list, and
// only a changed mark is a check.
inline constexpr int kHandledCheckRole = Qt::UserRole + 1;

inline QString key(const QListWidgetItem* item)
{
    return item ? item->data(kKeyRole).toString() : QString();
}

inline QListWidgetItem* add(QListWidget* list, const QString& key, const QString& text, bool checkable)
{
    auto* item = new QListWidgetItem(text);
    item->setData(kKeyRole, key);
    if (checkable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(kHandledCheckRole, false);
    }
    list->addItem(item);
    return item;
}

inline QListWidgetItem* findByKey(const QListWidget* list, const QString& key)
{
    for (int row = 0; row < list->count(); ++row)
        if (ExportListItems::key(list->item(row)) == key)
            return list->item(row);
    return nullptr;
}

inline bool checked(const QListWidgetItem* item)
{
    return item->checkState() == Qt::Checked;
}

// True once per change of the item's check mark.
inline bool checkChanged(QListWidgetItem* item)
{
    const bool now = checked(item);
    if (item->data(kHandledCheckRole).toBool() == now)
        return false;
    item->setData(kHandledCheckRole, now);
    return true;
}

inline bool bold(const QListWidgetItem* item)
{
    return item->font().bold();
}

// Bold and red, or plain and black.
inline void mark(QListWidgetItem* item, bool marked)
{
    QFont font = item->font();
    font.setBold(marked);
    item->setFont(font);
    item->setForeground(QBrush(marked ? QColor(255, 0, 0) : QColor(0, 0, 0)));
}

inline QString lineKey(const QTreeWidgetItem* line)
{
    return line ? line->data(0, kKeyRole).toString() : QString();
}

inline QTreeWidgetItem* findLine(const QTreeWidget* tree, const QString& key)
{
    for (int top = 0; top < tree->topLevelItemCount(); ++top) {
        QTreeWidgetItem* root = tree->topLevelItem(top);
        if (lineKey(root) == key)
            return root;
        for (int child = 0; child < root->childCount(); ++child)
            if (lineKey(root->child(child)) == key)
                return root->child(child);
    }
    return nullptr;
}

inline QTreeWidgetItem* addLine(QTreeWidgetItem* parent, const QString& key, const QString& text)
{
    auto* line = new QTreeWidgetItem(parent, QStringList{text});
    line->setData(0, kKeyRole, key);
    return line;
}

} // namespace ExportListItems
