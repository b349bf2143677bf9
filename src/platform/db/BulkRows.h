#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Transaction;

// Many rows of one table sent together, for writers of large generated sets (the data
// generator): on PostgreSQL through COPY, a stream of rows with no statement of its own per row;
// on SQLite in INSERT statements of many rows each. The rows go in the caller's transaction, in
// the order added. Values bind as Sql::bindable binds them (text, numbers, Booleans as 1 / 0, a
// null QVariant as NULL); columns left out take their defaults, ids included.
class BulkRows
{
public:
    // The table and columns are fixed names of the code, never outside text.
    BulkRows(Transaction& transaction, QString table, QStringList columns);

    // Holds a row, one value per column in order, until flush.
    void add(const QVariantList& row);
    qsizetype pending() const { return m_pending; }
    // Sends the rows held. False with the failure in 'error'; the caller's transaction then
    // keeps none of them once it rolls back.
    bool flush(QSqlError* error);

private:
    bool copyIn(QSqlError* error);
    bool insertRows(QSqlError* error);

    QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    bool m_copy = false;
    qsizetype m_pending = 0;
    QByteArray m_copyData;      // PostgreSQL: the rows in COPY's text form
    QList<QVariantList> m_rows; // SQLite
};
