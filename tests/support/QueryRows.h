#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// "column1|column2|..." of every row of a query, in order.
QStringList QueryRows(const QSqlDatabase& db, const QString& sql);

// Every row of every table of the schema's catalogue on the main connection, each as
// "table:column1|column2|...", each table's rows sorted: any change to any table shows.
QStringList EveryTableRows();
