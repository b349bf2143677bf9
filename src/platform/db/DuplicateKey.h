#pragma once

#include <QSqlError>

namespace Db {

// True when the statement was refused because a unique index (or key) already holds the value:
// SQLite's unique-constraint failure, PostgreSQL's unique violation (SQLSTATE 23505). Any other
// failure, other constraints included, is false. A store reports such a refusal as a duplicate
// instead of a database failure.
bool isDuplicateKey(const QSqlError& error);

} // namespace Db
