#include "PgConnection.h"

#include "Dialect.h"
#include "PgLibrary.h"

#include <QSqlDriver>
#include <QVariant>

pg_conn* PgConnectionOf(const QSqlDatabase& db)
{
    if (!db.isOpen() || Dialect::of(db).engine() != Dialect::Engine::Postgres || !PgLibrary::get())
        return nullptr;
    // Qt hands the connection out as a PGconn*, named by its struct.
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}
