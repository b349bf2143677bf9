#pragma once

#include <QSqlError>

namespace Db {

// True when the statement failed for want of room: SQLite's "database or disk is full" (13, which
// its size limit gives too), PostgreSQL's disk_full (SQLSTATE 53100, "could not extend file ... No
// space left on device"). A failure of another kind is false.
bool isDiskFull(const QSqlError& error);

} // namespace Db
