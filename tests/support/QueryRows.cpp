#include "QueryRows.h"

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
