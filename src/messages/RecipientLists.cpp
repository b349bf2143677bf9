#include "RecipientLists.h"

#include <staff/StaffLists.h>

#include <QListWidget>

void FillRecipientList(QListWidget* available)
{
    if (const auto staff = GetAllConcierges(true, true, false, true)) {
        available->clear();
        available->addItems(staff->entries);
        available->setCurrentRow(staff->selected);
    }
}

void MoveRecipient(QListWidget* from, QListWidget* to)
{
    QListWidgetItem* chosen = from->currentItem();
    if (!chosen)
        return;
    to->addItem(chosen->text());
    if (from->count() < 2)
        from->clear();
    else
        delete from->takeItem(from->row(chosen));
}
