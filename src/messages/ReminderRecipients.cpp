#include "ReminderRecipients.h"

#include "RecipientLists.h"

#include <common/DesignParts.h>
#include <platform/Prompt.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

ReminderRecipients::ReminderRecipients()
    : lstConcierges(DesignParts::named(new QListWidget, QStringLiteral("lstConcierges"))),
      lstSelected(DesignParts::named(new QListWidget, QStringLiteral("lstSelected")))
{
}

void ReminderRecipients::addTo(QVBoxLayout* layout) const
{
    auto* lists = new QHBoxLayout;
    lists->addWidget(lstConcierges);
    lists->addWidget(lstSelected);
    layout->addWidget(new QLabel(QStringLiteral("Please select message recipient(s):")));
    layout->addLayout(lists, 1);
}

void ReminderRecipients::fill() const
{
    FillRecipientList(lstConcierges);
}

void ReminderRecipients::choose() const
{
    MoveRecipient(lstConcierges, lstSelected);
}

void ReminderRecipients::unchoose() const
{
    MoveRecipient(lstSelected, lstConcierges);
}

bool ReminderRecipients::anyChosen() const
{
    return lstSelected->count() > 0;
}

std::optional<QStringList> ReminderRecipients::chosenOrAsked() const
{
    if (!anyChosen()) {
        Prompt::msgBox(QStringLiteral("Please select the message recipient(s).  Thank you."));
        lstConcierges->setFocus();
        return std::nullopt;
    }
    QStringList names;
    for (int i = 0; i < lstSelected->count(); ++i)
        names << lstSelected->item(i)->text();
    return names;
}
