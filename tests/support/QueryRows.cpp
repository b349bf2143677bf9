#include "QueryRows.h"

#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

QStringList QueryRows(const QSqlDatabase& db, const QString& sql)
{
    QStringList result;
    QSqlQuery query = Sql::run(db, sql);
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < query.record().count(); ++i)
            cells << query.value(i).toString();
        result << cells.join(QLatin1Char('|'));
    }
    return result;
}

QStringList EveryTableRows()
{
    const QSqlDatabase db = Db::main();
    QList<QString> tables;
    for (const Schema::Part& part : Schema::catalogue()) {
        for (const Schema::Table& table : part.tables)
            tables << table.name;
    }
    QMap<QString, QStringList> rowsOf;
    if (Dialect::of(db).engine() == Dialect::Engine::Postgres) {
        // The server answers one statement for every table, where a statement a table made the
        // sweeps that dump the tables around each click wait on some hundred round trips each time.
        // A table made only when first used may not be there yet.
        QSet<QString> present;
        for (const QString& name : QueryRows(db, QStringLiteral("SELECT tablename FROM pg_tables "
                                                               "WHERE schemaname = current_schema()")))
            present.insert(name.toLower());
        QStringList selects;
        for (const QString& table : std::as_const(tables)) {
            // The table names are the schema's own constants.
            if (present.contains(table.toLower()))
                selects << QStringLiteral("SELECT '") + table + QStringLiteral("', t::text FROM ") + table +
                               QStringLiteral(" t");
        }
        for (const QString& row : QueryRows(db, selects.join(QStringLiteral(" UNION ALL "))))
            rowsOf[row.section(QLatin1Char('|'), 0, 0)] << row.section(QLatin1Char('|'), 1);
    } else {
        for (const QString& table : std::as_const(tables))
            rowsOf[table] = QueryRows(db, QStringLiteral("SELECT * FROM ") + table);
    }
    QStringList dump;
    for (const QString& table : std::as_const(tables)) {
        QStringList rows = rowsOf.value(table);
        rows.sort();
        for (const QString& row : std::as_const(rows))
            dump << table + QLatin1Char(':') + row;
    }
    return dump;
}
