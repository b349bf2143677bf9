#include "PgConnection.h"

#include "PgLibrary.h"

#include <QSqlDriver>
#include <QVariant>

pg_conn* PgConnectionOf(const QSqlDatabase& db)
{
    return db.isOpen() ? PgConnectionHandle(db.driver()) : nullptr;
}

pg_conn* PgConnectionHandle(const QSqlDriver* driver)
{
    if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL || !PgLibrary::get())
        return nullptr;
    // Qt hands the connection out as a PGconn*, named by its struct; none once the driver closed it.
    const QVariant handle = driver->handle();
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

bool PgConnectionIdle(pg_conn* connection)
{
    return connection && pq().PQstatus(connection) == CONNECTION_OK &&
           pq().PQtransactionStatus(connection) == PQTRANS_IDLE && pq().PQpipelineStatus(connection) == PQ_PIPELINE_OFF;
}
