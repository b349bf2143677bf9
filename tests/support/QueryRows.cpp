#include "QueryRows.h"

#include <platform/db/Db.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>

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
    QStringList dump;
    for (const Schema::Part& part : Schema::catalogue()) {
        for (const Schema::Table& table : part.tables) {
            // The table names are the schema's own constants.
            QStringList rows = QueryRows(Db::main(), QStringLiteral("SELECT * FROM ") + table.name);
            rows.sort();
            for (const QString& row : rows)
                dump << table.name + QLatin1Char(':') + row;
        }
    }
    return dump;
}
