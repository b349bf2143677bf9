#include "Schema.h"

#include "Dialect.h"
#include "DuplicateKey.h"
#include "Sql.h"
#include "Transaction.h"
#include "WatchedStatement.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <cstring>
#include <mutex>
#include <optional>

namespace Schema {
namespace {

Catalogue g_catalogue;
qint64 g_rowsIndexedAtOnce = 10000;

// What the last check of each connection left out, by connection name: the check may run on the
// thread that looks at a file ahead of its open.
std::mutex g_leftOutLock;
QHash<QString, QList<IndexLeftOut>> g_leftOut;

QString columnSql(const Dialect& dialect, const Column& column)
{
    QString type;
    switch (column.type) {
    case Type::Id:
        type = dialect.idColumnType();
        break;
    case Type::Text:
    case Type::Memo:
        type = column.exact ? dialect.exactTextType() : dialect.textType();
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

bool exists(QSqlDatabase& db, const QString& sql, const QVariant& value)
{
    QSqlQuery query(db);
    query.prepare(sql);
    query.addBindValue(value);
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

// What the database holds already, read in two statements rather than several per table, so
// that opening a database whose schema is complete costs a few round trips.
struct Inventory {
    QHash<QString, QStringList> columns; // by lower-case table name, in column order
    QSet<QString> indexes;               // lower-case names
    bool indexLeftOut = false;           // a unique index the rows did not allow yet
    QList<IndexLeftOut> leftOut;         // left to the start's window
};

bool readInventory(QSqlDatabase& db, const Dialect& dialect, Inventory& inventory, QString* error)
{
    const bool sqlite = dialect.engine() == Dialect::Engine::Sqlite;
    QSqlQuery query(db);
    if (!Sql::execute(
            query, sqlite ? QStringLiteral("SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                                           "WHERE m.type IN ('table', 'view') ORDER BY m.name, p.cid")
                          : QStringLiteral("SELECT c.relname, a.attname FROM pg_class c "
                                           "JOIN pg_attribute a ON a.attrelid = c.oid "
                                           "WHERE c.relnamespace = CAST(current_schema() AS regnamespace) "
                                           "AND c.relkind IN ('r', 'p', 'v', 'm', 'f') "
                                           "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY c.relname, a.attnum"))) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    while (query.next())
        inventory.columns[query.value(0).toString().toLower()] << query.value(1).toString();
    if (!Sql::execute(
            query, sqlite ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")
                          : QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"))) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    while (query.next())
        inventory.indexes.insert(query.value(0).toString().toLower());
    return true;
}

bool ensureTable(QSqlDatabase& db, const Dialect& dialect, Inventory& inventory, const Table& table,
                 bool trigrams, QString* error)
{
    // Identifiers come from the declarations in the code, never from input.
    QStringList& known = inventory.columns[table.name.toLower()];
    const QStringList existing = known;
    if (existing.isEmpty()) {
        if (!run(db, tableStatement(dialect, table), error))
            return false;
        for (const Column& column : table.columns)
            known << column.name;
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
            known << column.name;
        }
    }
    // Whether the table was there with more rows than are indexed at once: read once, when one of
    // its indexes is missing.
    std::optional<bool> many;
    const auto holdsMany = [&] {
        if (!many)
            many = exists(db, QStringLiteral("SELECT 1 FROM ") + table.name + QStringLiteral(" LIMIT 1 OFFSET ?"),
                          g_rowsIndexedAtOnce);
        return *many;
    };
    for (const Index& index : table.indexes) {
        if (inventory.indexes.contains(index.name.toLower()))
            continue;
        const QString sql = indexSql(dialect, table, index, trigrams);
        if (sql.isEmpty())
            continue;
        if (!existing.isEmpty() && (index.byUpdate || holdsMany())) {
            inventory.leftOut.append({table.name, index, sql});
            continue;
        }
        if (index.unique && !existing.isEmpty() && hasDuplicates(db, dialect, table, index)) {
            inventory.indexLeftOut = true;
            continue;
        }
        if (!run(db, sql, error))
            return false;
        inventory.indexes.insert(index.name.toLower());
    }
    return true;
}

// The declarations as the check creates them, in one text: a line a table, column and index, its
// fields apart by blanks. Written field by field, as the start builds it each time.
QByteArray declarations(const QList<Part>& parts)
{
    QString text;
    const auto field = [&text](const QString& value) {
        text += QLatin1Char(' ');
        text += value;
    };
    const auto flag = [&text](bool on) {
        text += QLatin1Char(' ');
        text += on ? QLatin1Char('1') : QLatin1Char('0');
    };
    for (const Part& part : parts) {
        for (const Table& table : part.tables) {
            text += QStringLiteral("T ") + table.name + QLatin1Char('\n');
            for (const Column& column : table.columns) {
                text += QLatin1Char('C');
                field(column.name);
                field(QString::number(int(column.type)));
                flag(column.notNull);
                field(column.defaultSql);
                text += QLatin1Char('\n');
            }
            for (const Index& index : table.indexes) {
                text += QLatin1Char('I');
                field(index.name);
                text += QLatin1Char(' ');
                for (qsizetype i = 0; i < index.columns.size(); ++i) {
                    if (i > 0)
                        text += QLatin1Char(',');
                    text += index.columns.at(i);
                }
                flag(index.unique);
                flag(index.pattern);
                flag(index.byUpdate);
                text += QLatin1Char('\n');
            }
        }
    }
    return text.toUtf8();
}

// The mark a check that found everything in place leaves in an embedded file's user version: the
// declarations with the schema's version number, which every change of a table, column, index or
// trigger moves. Never 0, which marks a file not checked whole.
qint32 markOf(const QByteArray& declared, qint64 schemaVersion)
{
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray(declared + QByteArray::number(schemaVersion)), QCryptographicHash::Sha1);
    qint32 mark = 0;
    std::memcpy(&mark, digest.constData(), sizeof mark);
    return mark == 0 ? 1 : mark;
}

std::optional<qint64> schemaVersion(QSqlDatabase& db)
{
    const auto version = Sql::scalar(db, QStringLiteral("PRAGMA schema_version"));
    return version ? std::optional<qint64>(version->toLongLong()) : std::nullopt;
}

} // namespace

bool prepareExtensions(QSqlDatabase& db, bool* trigrams, QString* error)
{
    *trigrams = false;
    if (Dialect::of(db).engine() != Dialect::Engine::Postgres)
        return true;
    // Case-insensitive text as on the original server. citext is a trusted extension,
    // so the database owner may create it. Two programs opening a new database at once
    // may both try to create it; one wins.
    if (!hasExtension(db, QStringLiteral("citext")) &&
        !run(db, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public"), error) &&
        !hasExtension(db, QStringLiteral("citext")))
        return false;
    // Trigrams let the name searches find a part of a name without reading the table; a
    // server without pg_trgm still runs them.
    *trigrams = hasExtension(db, QStringLiteral("pg_trgm")) ||
                run(db, QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA public"), nullptr) ||
                hasExtension(db, QStringLiteral("pg_trgm"));
    return true;
}

bool ensure(QSqlDatabase& db, const QList<Part>& parts, QString* error)
{
    const Dialect dialect = Dialect::of(db);
    bool trigrams = false;
    if (!prepareExtensions(db, &trigrams, error))
        return false;
    Transaction transaction(db, QStringLiteral("Schema"));
    if (!transaction.isActive()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    // An embedded file whose mark stands has had nothing changed since a check found everything
    // in place: the tables and indexes are not read again.
    const bool sqlite = dialect.engine() == Dialect::Engine::Sqlite;
    const QByteArray declared = sqlite ? declarations(parts) : QByteArray();
    const std::optional<QVariant> markFound =
        sqlite ? Sql::scalar(db, QStringLiteral("PRAGMA user_version")) : std::nullopt;
    const std::optional<qint64> versionFound = sqlite ? schemaVersion(db) : std::nullopt;
    const bool checked = markFound && versionFound && markFound->toLongLong() == markOf(declared, *versionFound);
    bool inPlace = true;
    QList<IndexLeftOut> leftOut;
    if (!checked) {
        Inventory inventory;
        if (!readInventory(db, dialect, inventory, error))
            return false;
        for (const Part& part : parts) {
            for (const Table& table : part.tables) {
                if (!ensureTable(db, dialect, inventory, table, trigrams, error))
                    return false;
            }
        }
        inPlace = !inventory.indexLeftOut && inventory.leftOut.isEmpty();
        leftOut = inventory.leftOut;
    }
    if (!runSeeds(db, parts, error))
        return false;
    bool remarked = false;
    if (sqlite) {
        // Taken after the seeds, which may add triggers. An index left out is looked for again
        // at the next start, so the file is then not marked.
        qint64 mark = 0;
        if (inPlace) {
            // A mark that stood stands while the seeds changed nothing of the schema.
            const std::optional<qint64> version = schemaVersion(db);
            mark = !version                             ? 0
                   : checked && version == versionFound ? markFound->toLongLong()
                                                        : markOf(declared, *version);
        }
        remarked = !markFound || markFound->toLongLong() != mark;
        if (remarked && !run(db, QStringLiteral("PRAGMA user_version = ") + QString::number(mark), error))
            return false;
    }
    if (!transaction.commit()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    // What the check made (a new file's every table, a new version's) is folded from the log into
    // the file at once: a program that ends without closing (killed, or a power cut) would otherwise
    // leave it in the log, and every later start would read it back from there, once for its look
    // and once for its open, until the engine's own checkpoint a thousand pages on. A passive
    // checkpoint waits for no one; what other workstations still read stays in the log.
    if (remarked)
        run(db, QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"), nullptr);
    const std::lock_guard lock(g_leftOutLock);
    g_leftOut.insert(db.connectionName(), leftOut);
    return true;
}

QList<IndexLeftOut> indexesLeftOut(const QSqlDatabase& db)
{
    const std::lock_guard lock(g_leftOutLock);
    return g_leftOut.value(db.connectionName());
}

bool makeIndexLeftOut(const QSqlDatabase& db, const IndexLeftOut& index, const std::function<void()>& tick,
                      QSqlError* error)
{
    // Under the check's lock: two programs starting at once make it one after the other, and the
    // second finds it there (IF NOT EXISTS).
    Transaction transaction(db, QStringLiteral("Schema"));
    if (!transaction.isActive()) {
        *error = db.lastError();
        return false;
    }
    QSqlError failure;
    if (WatchedStatement::exec(db, index.sql, {}, tick, &failure))
        return transaction.commit(tick, error);
    // One pass over the rows finds the duplicates, where a look for them first took a pass more.
    if (index.index.unique && Db::isDuplicateKey(failure))
        return true;
    *error = failure;
    return false;
}

qint64 rowsIndexedAtOnce()
{
    return g_rowsIndexedAtOnce;
}

void setRowsIndexedAtOnce(qint64 rows)
{
    g_rowsIndexedAtOnce = rows;
}

QString tableStatement(const Dialect& dialect, const Table& table)
{
    QStringList columns;
    for (const Column& column : table.columns)
        columns << columnSql(dialect, column);
    return QStringLiteral("CREATE TABLE ") + table.name + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

QString indexStatement(const Dialect& dialect, const Table& table, const Index& index, bool trigrams)
{
    return indexSql(dialect, table, index, trigrams);
}

bool runSeeds(QSqlDatabase& db, const QList<Part>& parts, QString* error)
{
    for (const Part& part : parts) {
        if (part.seed && !part.seed(db, error))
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

bool refreshStatistics(const QSqlDatabase& db, QSqlError* error, const std::function<void()>& tick)
{
    // The catalogue's tables by name, so that only this database's own schema is read.
    const QString sql = Dialect::of(db).statisticsSql(tableNames(catalogue()));
    if (sql.isEmpty())
        return true;
    return tick ? WatchedStatement::exec(db, sql, {}, tick, error) : Sql::exec(db, sql, {}, error);
}

} // namespace Schema
