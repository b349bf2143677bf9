#pragma once

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <optional>

// What a database holds, read before a copy: its tables and their columns (and which of those the
// engine fills as the table's key), its indexes, the last id each table's identity has given, and
// its schema level. Names are in lower case: the engines keep them in their own letter case.
struct DatabaseShape
{
    struct TableShape
    {
        QStringList columns;
        QSet<QString> keys; // columns the engine fills with new ids
    };
    QHash<QString, TableShape> tables;
    QSet<QString> indexes;
    QHash<QString, qint64> lastIds;
    std::optional<double> level; // none where the database has no GlobalValues
};

// Reads the shape of the connection's database (its own schema on PostgreSQL). False with the
// failure in 'error'.
bool ReadDatabaseShape(const QSqlDatabase& db, DatabaseShape* shape, QSqlError* error);
