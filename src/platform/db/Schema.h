#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class Dialect;

// Each area declares the tables it owns once, as data. When a connection opens, the
// missing tables, columns and indexes are created and every area seeds the rows a
// new database needs, so an empty database gets the whole current schema and one
// made by an earlier build gets what was added since.
namespace Schema {

enum class Type {
    Id,      // integer key, filled by the database, never reused
    Text,    // case-insensitive text (size is the width the system allows; informative)
    Memo,    // long case-insensitive text
    Integer, // 16- and 32-bit integers
    Long,    // 64-bit integers
    Double,
    Boolean, // stored as 1 / 0
};

struct Column
{
    QString name;
    Type type = Type::Text;
    int size = 0;
    QString defaultSql;   // literal SQL default, e.g. "0" or "''"; empty for none
    bool cipher = false;  // holds cipher text under the site's keys (card data, stored secrets)
    bool notNull = false; // refuses NULL; give it a default, so inserts that leave it out still pass
    bool exact = false;   // text compared letter case counting only (Dialect::exactTextType)
};

// A unique index is created where the rows allow it: on a table that already holds
// duplicates (a database of the original system) it is left out, and tried again at the
// next start. A missing index of a table that holds many rows is left to the start's window
// (see indexesLeftOut).
struct Index
{
    QString name;
    QStringList columns;
    bool unique = false;
    // A text index for Dialect::likeSql on its one column, wildcards anywhere in the pattern:
    // a trigram index on PostgreSQL (left out where the server lacks pg_trgm, the search
    // then reads the table); none on SQLite, where no index serves a leading wildcard and
    // the column's plain index serves a leading text.
    bool pattern = false;
    // Made by the update step that declares it, which tells its progress: on a table that holds
    // rows already the check leaves it to that step (a million entries' index takes seconds), and
    // the start makes it after the steps if it is still missing. A new table gets it at once.
    bool byUpdate = false;
};

struct Table
{
    QString name;
    QList<Column> columns;
    QList<Index> indexes;
};

// What one area contributes: its tables and the rows a new database needs.
// The seed runs after every schema check and must only add what is missing. It runs
// inside the schema transaction (see ensure), so it opens no transaction of its own.
struct Part
{
    QString area;
    QList<Table> tables;
    std::function<bool(QSqlDatabase& db, QString* error)> seed;
};

// Creates what is missing and runs the seeds, all in one transaction under the schema lock
// (Transaction with a lock name), so two programs opening one new database at once do it one
// after the other and the second finds everything in place. False with a message on the
// first failure; then nothing of this call is kept.
bool ensure(QSqlDatabase& db, const QList<Part>& parts, QString* error);

// An index the last check of a connection left out on a table that holds rows: the table holds
// more than rowsIndexedAtOnce() of them, or an update step makes the index. The check runs before
// any window, and an index over a million entries takes seconds: the start makes these in its
// window, telling its progress.
struct IndexLeftOut
{
    QString table;
    Index index;
    QString sql; // its CREATE INDEX statement
};
QList<IndexLeftOut> indexesLeftOut(const QSqlDatabase& db);

// Makes one index left out, in a transaction under the schema lock, 'tick' called meanwhile
// (WatchedStatement). A unique index whose rows hold duplicates is left out again, and tried again
// at the next start: true all the same. False with the failure in 'error'.
bool makeIndexLeftOut(const QSqlDatabase& db, const IndexLeftOut& index, const std::function<void()>& tick,
                      QSqlError* error);

// The most rows a table may hold for the check to make a missing index of it at once: 10,000 take
// a few hundredths of a second. Tests lower it.
qint64 rowsIndexedAtOnce();
void setRowsIndexedAtOnce(qint64 rows);

// The CREATE TABLE statement of a declared table, without its indexes.
QString tableStatement(const Dialect& dialect, const Table& table);

// The CREATE INDEX statement of one of the table's declared indexes, for a writer that fills a large
// table before it makes its indexes; empty for a pattern index the engine makes none of (every one
// on SQLite, and on PostgreSQL without 'trigrams', see prepareExtensions).
QString indexStatement(const Dialect& dialect, const Table& table, const Index& index, bool trigrams = false);

// What ensure does before its transaction: on PostgreSQL the extensions the tables' types and
// pattern indexes need (citext, and pg_trgm where the server has it; 'trigrams' says whether it
// is there). Nothing on SQLite. False with the failure in 'error'.
bool prepareExtensions(QSqlDatabase& db, bool* trigrams, QString* error);

// Runs every part's seed, as ensure does after its tables, in the caller's transaction: for a
// writer that makes the tables and fills them itself (a copy of a whole database), after its rows.
bool runSeeds(QSqlDatabase& db, const QList<Part>& parts, QString* error);

// Every table of the given parts, in declaration order (tests use it to empty a database).
QStringList tableNames(const QList<Part>& parts);

// The whole system's schema, set once by the program and by the tests.
using Catalogue = std::function<QList<Part>()>;
void setCatalogue(Catalogue catalogue);
QList<Part> catalogue();

// Brings the planner's statistics of every catalogue table up to date after many rows changed at
// once (a bulk load, the update ladder), where the engine keeps them (Dialect::statisticsSql).
// False with the failure in 'error'. 'tick', when given, is called every tenth of a second or so
// meanwhile (WatchedStatement).
bool refreshStatistics(const QSqlDatabase& db, QSqlError* error = nullptr, const std::function<void()>& tick = {});

} // namespace Schema
