#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <optional>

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
    // Text compared letter case counting and ordered by its bytes, for a key that is only ever
    // compared exactly: cheaper to keep in an index than citext. SQLite keeps its text type, whose
    // comparisons are cheap, so its tables need no rebuild.
    QString exactTextType() const;
    QString integerType() const;
    QString bigIntegerType() const;
    QString doubleType() const;
    QString booleanType() const;

    // A statement that yields a row when a table or view of that name exists (one "?" parameter).
    QString tableExistsSql() const;
    // The same for an index of that name.
    QString indexExistsSql() const;
    // A statement that gives the bytes a table of that name takes with its indexes (one "?"
    // parameter): on SQLite read from its pages (the dbstat table, which a build of SQLite may leave
    // out: the statement then fails), on PostgreSQL from the server's count. NULL for no such table.
    QString tableBytesSql() const;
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
    // A condition that holds when the column's value is among the values of the subquery, for
    // a filter that keeps most rows: the engine finds the rows by the search's other criteria,
    // never by this one (SQLite plans without statistics; PostgreSQL, taking the subquery's
    // estimate, would join through it). Values compare as the column does.
    QString amongSql(const QString& column, const QString& subquery) const;
    // Ends a subquery in FROM so that the engine plans it on its own, before the query around
    // it: " OFFSET 0" on PostgreSQL; nothing on SQLite, which plans the whole as one.
    QString subqueryFence() const;
    // An ORDER BY key that the engine does not read an index for: SQLite, which plans without
    // statistics, would rather read a whole table in the order of the key's index than find the
    // rows by the search's criteria and sort them. The column's collation stays.
    QString sortKeySql(const QString& column) const;
    // Follows a table and its alias in FROM: the engine reads that table through the named index
    // (a fixed name), for an order the index gives. SQLite, without statistics, may take another
    // index with the same first keys that gives less of the order; PostgreSQL weighs the order
    // itself, and gets nothing.
    QString readThroughIndexSql(const QString& index) const;
    // A condition that holds when the text expression matches one bound LIKE pattern ("?"),
    // letter case ignored as the text columns compare; a pattern index (Schema::Index) of the
    // column serves it. The pattern is bound as likePattern() gives it.
    QString likeSql(const QString& expression) const;
    // The value bound for likeSql: "%" and "_" are its wildcards, every other character stands
    // for itself on both engines (a backslash too, which PostgreSQL would take as an escape).
    static QString likePattern(const QString& pattern);
    // A condition that holds when the text expression contains one bound value ("?"), letter
    // case included (also on case-insensitive columns).
    QString containsExactlySql(const QString& expression) const;
    // The same with the value given as a text expression.
    QString containsExactlySql(const QString& expression, const QString& part) const;
    // A condition that holds when the text expression equals one bound value ("?"), letter case
    // included (also on case-insensitive columns).
    QString equalsExactlySql(const QString& expression) const;
    // A condition that holds when the two text expressions are the same, letter case counting, or
    // both NULL.
    QString sameTextSql(const QString& left, const QString& right) const;
    // A condition that holds when the column's value is among the values of the subquery, found
    // through an index whose keys begin with the column (the subquery's few values looked up in
    // turn). Values compare as the column does.
    QString amongIndexedSql(const QString& column, const QString& subquery) const;
    // The FROM clause and the first condition that read the rows of 'table' (as "T") whose
    // 'key' (its integer key) is among the values of 'subquery', a few rows: found through the
    // subquery first, then the key, whatever order the statement lists them in. SQLite joins the
    // subquery first (its column named 'column'); PostgreSQL reads it once into an array of
    // keys, which a planner weighing the list's order cannot turn into a walk of the table.
    struct KeyedRows
    {
        QString from;
        QString condition;
    };
    KeyedRows keyedRowsSql(const QString& table, const QString& key, const QString& subquery,
                           const QString& column) const;
    // The clauses of a subquery that reads rows only when 'condition' holds, a test of values the
    // statement computes once (scalar subqueries of its WITH clause), at most 'rows' of them
    // (0: all): a term for its WHERE (empty on SQLite) and its LIMIT clause. A failing condition
    // reads no row: PostgreSQL tests it once before the scan, SQLite through a limit of none
    // (a WHERE term would be tested row by row).
    struct Gate
    {
        QString condition;
        QString limit;
    };
    Gate gate(const QString& condition, int rows) const;
    // Ends a subquery in FROM whose computed columns must be computed once a row before the query
    // around it joins the row to others: " LIMIT -1" on SQLite, which would otherwise compute
    // them again for every row joined, " OFFSET 0" on PostgreSQL.
    QString computeOnceFence() const;
    // A statement that gives 'count' (its one "?") new ids of the table's id column, one a row, for
    // rows the caller then inserts with those ids: the identity's sequence on PostgreSQL; on
    // SQLite the ids after the table's last, so only in the one writer's transaction that inserts
    // them, before its next such statement for the table (the rows inserted move the last id on).
    // Fixed names.
    QString newIdsSql(const QString& table, const QString& idColumn) const;
    // The statement that brings the planner's statistics of the tables up to date: ANALYZE on
    // PostgreSQL; empty on SQLite, which plans without statistics (the forms above are written for
    // that). Fixed names.
    QString statisticsSql(const QStringList& tables) const;
    // The statements that leave no copy of rows a committed change rewrote or deleted in the
    // database's files, run outside a transaction. SQLite, whose connections overwrite what they
    // delete (secure_delete), still holds the pages as they were in its write-ahead log: a checkpoint
    // copies the pages back into the database and cuts the log to nothing, whatever the tables.
    // PostgreSQL keeps the old row versions in a table's pages until they are written over, which a
    // plain VACUUM may never do: each table, its TOAST table and indexes are written anew whole
    // (VACUUM FULL, which holds the table against every other use meanwhile). Fixed names.
    QStringList wipeSql(const QStringList& tables) const;
    // Whether a forward-only query may stay open, its rows read as they come, while other statements
    // run on its connection: SQLite steps each statement on its own; PostgreSQL's driver takes a
    // forward-only result row by row from the server, and a second statement cuts it short.
    bool streamsBesideOtherStatements() const;
    // Whether the answer of a wipeSql statement (the first value of its row) says that it could not
    // end its work: SQLite's checkpoint kept from emptying the log by another connection.
    bool wipeStopped(const QString& answer) const;
    // A statement that names the file a table's rows are in (one "?": the table's name), which a
    // wipe writes anew: PostgreSQL passes over a table its account does not own with no more than a
    // warning. Empty on SQLite, whose wipe answers for itself.
    QString tableFileSql() const;
    // PostgreSQL's rewrite keeps a deleted row version while another session's snapshot may still
    // see it, a snapshot taken before the delete committed, whatever that session reads. The first
    // statement gives the mark of what has begun by now (the next transaction's number, as text); the
    // second (one "?": that mark) counts the other sessions on the database whose snapshot, or whose
    // transaction's own number, is older than it, of those the account may see. Empty on SQLite,
    // whose checkpoint waits by itself.
    QString snapshotMarkSql() const;
    QString olderSnapshotsSql() const;
    // The statement that gives the connection the memory for a bulk fill of a large table and its
    // indexes ('begin'), or gives it back: PostgreSQL's memory of an index build, for the rest of
    // the transaction. Empty where there is nothing to give or give back.
    QString bulkWorkSql(bool begin) const;
    // The engine's name as its makers write it ("SQLite", "PostgreSQL"), and the statement that gives
    // the version of the engine this connection runs on (the library's, or the server's).
    QString engineName() const;
    QString engineVersionSql() const;
    // The database server's local date and time as text "yyyy-mm-dd hh:mm:ss", for stamps that
    // must not depend on a workstation's clock.
    QString serverNowSql() const;
    // The instant every program on the database reads alike, in milliseconds since 1970 UTC, for
    // stamps that are compared at other workstations: the server's clock on PostgreSQL. An
    // embedded database has no server: a file made and removed at once beside the database file
    // takes the time of the file system that holds it (the file server's, for a file shared over
    // the network) and that stamp is read; the database file itself is left as it is. Where no file
    // can be made there, the workstation's clock, never before the database file's latest stamp.
    // Nothing, with 'error' set, when the server could not be asked. 'exact' tells whether the
    // instant is the shared clock's own reading (the server's, the file system's stamp) rather than
    // that guess.
    std::optional<qint64> sharedNowUtc(const QSqlDatabase& db, QSqlError* error, bool* exact = nullptr) const;

private:
    Engine m_engine;
};
