#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class Dialect;

// The event names and locations the events carry, each once whatever its letter case, kept
// on SQLite by triggers as events are added or changed. A keyword search of the Events tab
// matches the few kept values and reads the events of those values through the events' own
// index, in the list's order where that index gives it, so a first screen stops early.
// PostgreSQL matches the events through their trigram indexes instead; a value no event
// carries any more stays behind and matches no event.

// Creates the triggers where missing and fills the kept values of a database that had events
// before. Runs inside the schema transaction.
bool KeepEventKeywords(QSqlDatabase& db, QString* error);

// A condition on 'column' ("EventName" or "Location") that matches the LIKE pattern as
// Dialect::likeSql does, its value appended to 'values'. On SQLite through the kept values.
QString EventKeywordSql(const Dialect& dialect, const QString& column, const QString& pattern, QVariantList& values);
