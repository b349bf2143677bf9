#pragma once

#include <QList>
#include <QSqlError>
#include <QString>

#include <optional>

class Transaction;

// The event types (EventType) and the events that name them (Event.EventType), on the
// common database while it holds the events. Failures show the error box
// "Procedure: <procedure> of Module modDatabase".

struct EventTypeItem
{
    qint32 typeId = 0;
    QString name;
};

// Every event type ordered by name (the type lists of the search and event windows).
QList<EventTypeItem> GetAllEventTypes();
// The types an administrator maintains (not reserved), ordered by name; nothing after the box.
std::optional<QList<EventTypeItem>> GetMntEventTypes();
// 1 when no type has the name (trimmed), 0 when one has; 1 after the box on a failure.
qint32 GetTheType(const QString& name);
// Adds a type (trimmed); false after the box.
bool InsertEventType(const QString& name);
bool InsertEventType(Transaction& transaction, const QString& name, QSqlError* error);
// The number of events of the type; 0 after the box.
qint32 CountTypes(const QString& name);
// Deletes the type; 0, or the error number after the box.
qint32 DeleteTypeByCategory(const QString& name);
// Gives every event of oldName the type newName.
bool ReplaceTypeInEvents(Transaction& transaction, const QString& oldName, const QString& newName, QSqlError* error);

enum class EventTypeChange { Done, NotFound, Failed };
// Files every event of oldName under newName and removes oldName, in one transaction; a new
// name that is no type yet becomes one, another letter case of the same name renames the
// type. NotFound (no box) when oldName is no type; Failed after the box, nothing changed.
EventTypeChange ReplaceEventType(const QString& oldName, const QString& newName);
