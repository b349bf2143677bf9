#pragma once

#include <QSqlDatabase>

struct pg_conn;

// The PostgreSQL driver's own libpq connection behind a Qt connection, for the few paths that
// speak to the server past the driver (PgPipeline, BulkRows); nothing for a connection that is
// not an open PostgreSQL one.
pg_conn* PgConnectionOf(const QSqlDatabase& db);
