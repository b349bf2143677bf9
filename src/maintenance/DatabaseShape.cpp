/*
 * Reads a database's catalogue into one DatabaseShape through pairs of queries, one for SQLite and
 * one for PostgreSQL, that return their columns in the same order, so that one row handler serves
 * both engines. ReadDatabaseShape runs them in turn through readRows: the columns, the indexes,
 * the last ids and then the level. The columns have to come first, because the later steps look in
 * the table list before they query a table that may not exist. A query that fails to run ends the
 * reading, and the shape then holds only what was read before it.
 */
#include "DatabaseShape.h"

#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

namespace {

// The third value is the column's place in the primary key, counted from 1, or 0 outside the key.
// A key of two columns gives 1 and 2, so both are taken as keys.
const QString kSqliteColumns =
    QStringLiteral("SELECT m.name, p.name, p.pk FROM sqlite_master m, pragma_table_info(m.name) p "
                   "WHERE m.type IN ('table', 'view') ORDER BY m.name, p.cid");
// Partitioned tables, views, materialized views and foreign tables are read with the plain ones.
// System columns have an attnum below 1, and a dropped column keeps its row in pg_attribute, so
// both are filtered out.
const QString kPgColumns =
    QStringLiteral("SELECT c.relname, a.attname, CASE WHEN a.attidentity <> '' THEN 1 ELSE 0 END FROM pg_class c "
                   "JOIN pg_attribute a ON a.attrelid = c.oid "
                   "WHERE c.relnamespace = CAST(current_schema() AS regnamespace) "
                   "AND c.relkind IN ('r', 'p', 'v', 'm', 'f') AND a.attnum > 0 AND NOT a.attisdropped "
                   "ORDER BY c.relname, a.attnum");
const QString kSqliteIndexes = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'");
const QString kPgIndexes = QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()");
// AUTOINCREMENT keeps the last id each table gave, deleted rows' included.
const QString kSqliteLastIds = QStringLiteral("SELECT name, seq FROM sqlite_sequence");
// An identity's sequence belongs to its table; its last value is NULL until it first gave an id.
const QString kPgLastIds =
    QStringLiteral("SELECT t.relname, s.last_value FROM pg_sequences s "
                   "JOIN pg_class q ON q.relname = s.sequencename "
                   "AND q.relnamespace = CAST(s.schemaname AS regnamespace) "
                   "JOIN pg_depend d ON d.objid = q.oid AND d.classid = CAST('pg_class' AS regclass) "
                   "AND d.refclassid = CAST('pg_class' AS regclass) AND d.deptype IN ('i', 'a') "
                   "JOIN pg_class t ON t.oid = d.refobjid "
                   "WHERE s.schemaname = current_schema() AND s.last_value IS NOT NULL");
const QString kLevel = QStringLiteral("SELECT MAX(DBUpdateLevel) FROM GlobalValues");

bool readRows(const QSqlDatabase& db, const QString& sql, const std::function<void(const QSqlQuery&)>& row,
              QSqlError* error)
{
    QSqlQuery query = Sql::run(db, sql);
    if (query.lastError().isValid()) {
        *error = query.lastError();
        return false;
    }
    while (query.next())
        row(query);
    return true;
}

} // namespace

bool ReadDatabaseShape(const QSqlDatabase& db, DatabaseShape* shape, QSqlError* error)
{
    const bool sqlite = Dialect::of(db).engine() == Dialect::Engine::Sqlite;
    *shape = DatabaseShape();
    const bool read = readRows(
        db, sqlite ? kSqliteColumns : kPgColumns,
        [shape](const QSqlQuery& row) {
            DatabaseShape::TableShape& table = shape->tables[row.value(0).toString().toLower()];
            const QString column = row.value(1).toString().toLower();
            table.columns << column;
            if (row.value(2).toInt() != 0)
                table.keys.insert(column);
        },
        error);
    if (!read ||
        !readRows(
            db, sqlite ? kSqliteIndexes : kPgIndexes,
            [shape](const QSqlQuery& row) { shape->indexes.insert(row.value(0).toString().toLower()); }, error))
        return false;
    // On SQLite a key that is no AUTOINCREMENT one is no identity; the table keeps no last id then.
    if (!sqlite || shape->tables.contains(QStringLiteral("sqlite_sequence"))) {
        if (!readRows(
                db, sqlite ? kSqliteLastIds : kPgLastIds,
                [shape](const QSqlQuery& row) {
                    qint64& last = shape->lastIds[row.value(0).toString().toLower()];
                    // A table with two sequences, at 40 and 12, keeps 40 whichever row comes
                    // first. A new entry starts at 0.
                    last = qMax(last, row.value(1).toLongLong());
                },
                error))
            return false;
    }
    if (shape->tables.contains(QStringLiteral("globalvalues"))) {
        // MAX gives a row even for an empty table, with NULL in it. The level then stays unset, as
        // it does where the table is missing.
        const auto level = Sql::scalar(db, kLevel, {}, error);
        if (error->isValid())
            return false;
        if (level && !Sql::isNull(*level))
            shape->level = level->toDouble();
    }
    return true;
}
