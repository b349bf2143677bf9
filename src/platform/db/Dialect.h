#pragma once

#include <QSqlDatabase>
#include <QString>

// The few places where the embedded engine (SQLite) and the server (PostgreSQL)
// differ. All other SQL is written once and runs on both.
class Dialect
{
public:
    enum class Engine { Sqlite, Postgres };

    explicit Dialect(Engine engine) : m_engine(engine) {}
    static Dialect of(const QSqlDatabase& db);

    Engine engine() const { return m_engine; }

    // Column types of the schema declarations.
    QString idColumnType() const;
    QString textType() const; // case-insensitive text, as on the original server
    QString integerType() const;
    QString bigIntegerType() const;
    QString doubleType() const;
    QString booleanType() const;

    // A statement that yields a row when a table or view of that name exists (one "?" parameter).
    QString tableExistsSql() const;
    // A statement that yields a row when an index of that name exists (one "?" parameter).
    QString indexExistsSql() const;
    // The column names of a table, in order.
    QStringList columnNames(const QSqlDatabase& db, const QString& table) const;
    // "LIMIT n" clause.
    QString limit(int rows) const;
    // The clause that locks the rows a SELECT reads until the transaction ends. Empty on
    // SQLite, where the first write of a transaction locks the whole database: there a
    // transaction must write before it reads.
    QString forUpdate() const;
    // A subquery that joins the 'column' texts of the 'table' rows selected by 'where', without a
    // separator, in 'orderBy' order; NULL when no row is selected. The pieces are fixed names.
    QString joinedTextSql(const QString& column, const QString& table, const QString& where,
                          const QString& orderBy) const;
    // A condition that holds when the text expression contains one bound value ("?"), letter
    // case included (also on case-insensitive columns).
    QString containsExactlySql(const QString& expression) const;

private:
    Engine m_engine;
};
