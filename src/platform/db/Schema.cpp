#include "Schema.h"

#include "Dialect.h"
#include "Transaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Schema {
namespace {

Catalogue g_catalogue;

QString columnSql(const Dialect& dialect, const Column& column)
{
    QString type;
    switch (column.type) {
    case Type::Id:
        type = dialect.idColumnType();
        break;
    case Type::Text:
    case Type::Memo:
        type = dialect.textType();
        break;
    case Type::Integer:
        type = dialect.integerType();
        break;
    case Type::Long:
        type = dialect.bigIntegerType();
        break;
    case Type::Double:
        type = dialect.doubleType();
        break;
    case Type::Boolean:
        type = dialect.booleanType();
        break;
    }
    QString sql = column.name + QLatin1Char(' ') + type;
    if (!column.defaultSql.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + column.defaultSql;
    if (column.notNull)
        sql += QStringLiteral(" NOT NULL");
    return sql;
}

bool run(QSqlDatabase& db, const QString& sql, QString* error)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    if (error)
        *error = query.lastError().text(); // the driver's words; the statement is no help at a desk
    return false;
}

bool exists(QSqlDatabase& db, const QString& sql, const QString& name)
{
    QSqlQuery query(db);
    query.prepare(sql);
    query.addBindValue(name);
    return query.exec() && query.next();
}

// Whether rows of the table share a value of the index's columns (NULLs never clash).
bool hasDuplicates(QSqlDatabase& db, const Dialect& dialect, const Table& table, const Index& index)
{
    QStringList present;
    for (const QString& column : index.columns)
        present << column + QStringLiteral(" IS NOT NULL");
    QSqlQuery query(db);
    query.exec(QStringLiteral("SELECT 1 FROM ") + table.name + QStringLiteral(" WHERE ") +
               present.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY ") +
               index.columns.join(QStringLiteral(", ")) + QStringLiteral(" HAVING COUNT(*) > 1") + dialect.limit(1));
    return query.next();
}

// Whether the database has the extension (PostgreSQL).
bool hasExtension(QSqlDatabase& db, const QString& name)
{
    return exists(db, QStringLiteral("SELECT 1 FROM pg_extension WHERE extname = ?"), name);
}

// The CREATE INDEX statement; empty when the engine gets no such index.
QString indexSql(const Dialect& dialect, const Table& table, const Index& index, bool trigrams)
{
    QString head = QStringLiteral("CREATE ") + (index.unique ? QStringLiteral("UNIQUE ") : QString()) +
                   QStringLiteral("INDEX IF NOT EXISTS ") + index.name + QStringLiteral(" ON ") + table.name;
    if (!index.pattern)
        return head + QStringLiteral(" (") + index.columns.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (dialect.engine() != Dialect::Engine::Postgres || !trigrams || index.columns.size() != 1)
        return {};
    // The expression Dialect::likeSql tests.
    return head + QStringLiteral(" USING gin ((CAST(") + index.columns.constFirst() +
           QStringLiteral(" AS text)) gin_trgm_ops)");
}

bool ensureTable(QSqlDatabase& db, const Dialect& dialect, const Table& table, bool trigrams, QString* error)
{
    // Identifiers come from the declarations in the code, never from input.
    const QStringList existing = dialect.columnNames(db, table.name);
    if (existing.isEmpty()) {
        QStringList columns;
        for (const Column& column : table.columns)
            columns << columnSql(dialect, column);
        if (!run(db,
                 QStringLiteral("CREATE TABLE ") + table.name + QStringLiteral(" (") +
                     columns.join(QStringLiteral(", ")) + QLatin1Char(')'),
                 error))
            return false;
    } else {
        for (const Column& column : table.columns) {
            const bool present = std::any_of(existing.cbegin(), existing.cend(), [&](const QString& name) {
                return name.compare(column.name, Qt::CaseInsensitive) == 0;
            });
            if (present)
                continue;
            // A key column cannot be added to a table that has rows; it becomes a plain integer.
            Column added = column;
            if (added.type == Type::Id)
                added.type = Type::Integer;
            if (!run(db,
                     QStringLiteral("ALTER TABLE ") + table.name + QStringLiteral(" ADD COLUMN ") +
                         columnSql(dialect, added),
                     error))
                return false;
        }
    }
    for (const Index& index : table.indexes) {
        if (index.unique && !existing.isEmpty() && !exists(db, dialect.indexExistsSql(), index.name) &&
            hasDuplicates(db, dialect, table, index))
            continue;
        const QString sql = indexSql(dialect, table, index, trigrams);
        if (!sql.isEmpty() && !run(db, sql, error))
            return false;
    }
    return true;
}

} // namespace

bool ensure(QSqlDatabase& db, const QList<Part>& parts, QString* error)
{
    const Dialect dialect = Dialect::of(db);
    bool trigrams = false;
    if (dialect.engine() == Dialect::Engine::Postgres) {
        // Case-insensitive text as on the original server. citext is a trusted extension,
        // so the database owner may create it. Two programs opening a new database at once
        // may both try to create it; one wins.
        if (!hasExtension(db, QStringLiteral("citext")) &&
            !run(db, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public"), error) &&
            !hasExtension(db, QStringLiteral("citext")))
            return false;
        // Trigrams let the name searches find a part of a name without reading the table; a
        // server without pg_trgm still runs them.
        trigrams = hasExtension(db, QStringLiteral("pg_trgm")) ||
                   run(db, QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA public"), nullptr) ||
                   hasExtension(db, QStringLiteral("pg_trgm"));
    }
    Transaction transaction(db, QStringLiteral("Schema"));
    if (!transaction.isActive()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    for (const Part& part : parts) {
        for (const Table& table : part.tables) {
            if (!ensureTable(db, dialect, table, trigrams, error))
                return false;
        }
    }
    for (const Part& part : parts) {
        if (part.seed && !part.seed(db, error))
            return false;
    }
    if (!transaction.commit()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    return true;
}

QStringList tableNames(const QList<Part>& parts)
{
    QStringList names;
    for (const Part& part : parts) {
        for (const Table& table : part.tables)
            names << table.name;
    }
    return names;
}

void setCatalogue(Catalogue catalogue)
{
    g_catalogue = std::move(catalogue);
}

QList<Part> catalogue()
{
    return g_catalogue ? g_catalogue() : QList<Part>();
}

} // namespace Schema
