#pragma once

#include <QSqlDatabase>

class QSqlDriver;
struct pg_conn;

// The PostgreSQL driver's own libpq connection behind a Qt connection, for the few paths that
// speak to the server past the driver (PgPipeline, BulkRows); nothing for a connection that is not
// an open PostgreSQL one.
pg_conn* PgConnectionOf(const QSqlDatabase& db);
// The same whatever its state: the driver counts a connection the server dropped as not open, yet
// it stays the one to open again (LostConnection).
pg_conn* PgConnectionHandle(const QSqlDriver* driver);
// Whether the connection can take a statement now: open, outside any transaction, and not sending
// statements ahead in a pipeline.
bool PgConnectionIdle(pg_conn* connection);
