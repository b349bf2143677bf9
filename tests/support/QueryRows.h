#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// "column1|column2|..." of every row of a query, in order.
QStringList QueryRows(const QSqlDatabase& db, const QString& sql);
