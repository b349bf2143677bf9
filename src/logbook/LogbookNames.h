#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class Dialect;

// The last names the entries carry, one row a name whatever its letter case, kept by the
// database itself as entries are added or renamed (live and archived). A part-of-name search
// finds the few names that match through the names' trigram index, then reads the entries of
// those names through the entries' name index, in the list's order, so the first screen stops
// early. A name no entry carries any more stays behind; it matches no entry.

// Creates what keeps the names (triggers, and the trigram index on SQLite) where missing, and
// fills the names of a database that had entries before. Runs inside the schema transaction.
bool KeepLogbookNames(QSqlDatabase& db, QString* error);

// A subquery of the kept names that match one LIKE pattern as Dialect::likeSql does, with its
// values (the pattern once or twice) in 'values'.
QString LogbookNamesLikeSql(const Dialect& dialect, const QString& pattern, QVariantList& values);
