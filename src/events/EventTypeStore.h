#pragma once

#include <QList>
#include <QString>

struct EventTypeItem
{
    qint32 typeId = 0;
    QString name;
};

// Every event type ordered by name (the type lists of the search and event windows).
QList<EventTypeItem> GetAllEventTypes();
