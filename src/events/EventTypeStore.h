#pragma once

#include <QList>
#include <QSqlError>
#include <QString>

#include <optional>

class Transaction;

// The event types (EventType) and the events that name them (Event.EventType), on the events
// connection. Names are stored trimmed and compare as the database compares them (letter case
// aside), so one name is one type.

struct EventTypeItem
{
    qint32 typeId = 0;
    QString name;
};

// Every event type, reserved ones included, ordered by name (the type lists of the search and
// event windows); what was read before the box "Occurred at:  GetAllEventTypes ..." on a failure.
QList<EventTypeItem> GetAllEventTypes();
// The types an administrator maintains (reserved flag False; a NULL flag counts as reserved),
// ordered by name; nothing after the box "Occurred at:  GetMntEventTypes ...".
std::optional<QList<EventTypeItem>> GetMntEventTypes();
// 1 when no type has the name (trimmed), 0 when one has; -1 after the box on a failure.
qint32 GetTheType(const QString& name);
// Adds the type (trimmed) unless it is there already; false after the box (also for a name
// longer than 50 characters) and for a blank name.
bool InsertEventType(const QString& name);
bool InsertEventType(Transaction& transaction, const QString& name, QSqlError* error);
// The number of events of the type; 0 after the box.
qint32 CountTypes(const QString& name);
// Deletes the type while no event carries it (an event added meanwhile keeps its type);
// 0, or the error number after the box.
qint32 DeleteTypeByCategory(const QString& name);
// Gives every event of oldName the type newName.
bool ReplaceTypeInEvents(Transaction& transaction, const QString& oldName, const QString& newName, QSqlError* error);

enum class EventTypeChange { Done, NotFound, Failed };
// Files every event of oldName under newName and removes oldName, in one transaction; a new
// name that is no type yet becomes one, an existing one takes the events under its name as
// stored. A new name that the database takes for the same name (another letter case) renames
// the type and its events and deletes nothing. NotFound (no box) when oldName is no type;
// Failed after the box, nothing changed.
EventTypeChange ReplaceEventType(const QString& oldName, const QString& newName);
