#pragma once

#include <QByteArrayView>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <memory>

class Transaction;

// The rows of one table streamed whole, for a copy of a whole database from one engine to another:
// on PostgreSQL through COPY, out and in, on SQLite through the engine's own statements, past Qt's
// driver, which makes a QVariant of every value. Values keep every character and every bit: no text
// is cleaned as a bound value is (Sql::bindable), a number travels exactly.
struct TableValue
{
    enum class Kind : quint8 { Null, Integer, Real, Text };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView text; // UTF-8; valid until the reader reads its next row
};

// The kind each column is declared to hold (Integer, Real or Text). A reader gives a column's values
// in it: PostgreSQL's come as text and are read as the column's kind; SQLite's keep what the file
// stores where it differs (a text kept in a number column is a text), so nothing is changed unseen.
using TableValueKinds = QList<TableValue::Kind>;

class TableRowsReader
{
public:
    virtual ~TableRowsReader() = default;
    // Reads the next row into row(); false at the end, and on a failure, which error() then holds.
    virtual bool next() = 0;
    const QList<TableValue>& row() const { return m_row; }
    const QSqlError& error() const { return m_error; }

protected:
    QList<TableValue> m_row;
    QSqlError m_error;
};

// Reads the named columns of every row of the table, in the connection's transaction (its snapshot
// of the rows). The names are fixed names of the code.
std::unique_ptr<TableRowsReader> ReadTableRows(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                                               const TableValueKinds& kinds);

class TableRowsWriter
{
public:
    virtual ~TableRowsWriter() = default;
    // Writes a row, one value per column; false on a failure, which error() then holds.
    virtual bool add(const QList<TableValue>& row) = 0;
    // Sends what is held and ends the stream; false on a failure.
    virtual bool finish() = 0;
    const QSqlError& error() const { return m_error; }

protected:
    QSqlError m_error;
};

// Writes rows into the named columns of the table, in the caller's transaction. 'madeInTransaction':
// the table was created in this transaction, so PostgreSQL may write the rows as already visible to
// every later transaction (COPY FREEZE), sparing the first readers after the commit that work.
std::unique_ptr<TableRowsWriter> WriteTableRows(Transaction& transaction, const QString& table,
                                                const QStringList& columns, bool madeInTransaction);
