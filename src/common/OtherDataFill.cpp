/*
 * Loads the pick list entries into a combo box or a list widget; both overloads take them from the
 * same call and keep the id with each row.
 */
#include "OtherDataFill.h"

#include "modDatabaseOther.h"

#include <QComboBox>
#include <QListWidget>

void GetOtherData(QComboBox* control, const OtherKind& kind, bool append, bool starred, bool withAbbreviations)
{
    if (!append)
        control->clear();
    const QList<OtherEntry> entries = GetOtherDataEntries(kind, starred, withAbbreviations);
    for (const OtherEntry& entry : entries)
        control->addItem(entry.text, entry.otherId);
}

void GetOtherData(QListWidget* control, const OtherKind& kind, bool append, bool starred, bool withAbbreviations)
{
    if (!append)
        control->clear();
    const QList<OtherEntry> entries = GetOtherDataEntries(kind, starred, withAbbreviations);
    for (const OtherEntry& entry : entries) {
        // The list given as parent appends and owns the item, so no addItem follows.
        auto* item = new QListWidgetItem(entry.text, control);
        item->setData(Qt::UserRole, entry.otherId);
    }
}
