/*
 * Copies a whole database into an empty one, between SQLite and PostgreSQL or within one engine,
 * and compares both sides before the copy is kept. CopyDatabase hands the work to a Copier, whose
 * run() takes its steps in a fixed order: source opened and read in one snapshot, target opened
 * and found empty, then tables, rows, indexes, triggers, ids, statistics and the check inside one
 * target transaction. The TablePlan list made from the source carries columns, digests and last
 * ids from step to step. A step that fails writes the outcome itself and returns false, which ends
 * the run with the transaction uncommitted.
 */
#include "DatabaseCopy.h"

#include "DatabaseShape.h"
#include "RowsDigest.h"

#include <common/TextFormat.h>
#include <platform/FileModes.h>
#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/DbBeside.h>
#include <platform/db/Dialect.h>
#include <platform/db/DuplicateKey.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>
#include <platform/db/TableRows.h>
#include <platform/db/Transaction.h>
#include <platform/db/WatchedStatement.h>
#include <startup/StartupSchema.h>

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>

#include <memory>
#include <optional>

namespace {

// A tick at least this often while rows stream, so a window of the copy paints and answers.
constexpr qint64 kCopyTickMs = 80;

// A plain BEGIN is deferred in SQLite: the read view starts with the first SELECT and then holds
// until the ROLLBACK.
const QString kBeginSqliteSnapshot = QStringLiteral("BEGIN");
// Every table read at one moment, and nothing written: desks still open change nothing the copy sees.
const QString kBeginPgSnapshot = QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
// The source is just read, so a rollback loses nothing.
const QString kEndSnapshot = QStringLiteral("ROLLBACK");
// The target's one transaction writes the file itself rather than a log of every page written: the
// file was empty, so its rollback journal holds next to nothing, and a kill leaves it empty again.
const QString kTargetJournal = QStringLiteral("PRAGMA journal_mode = DELETE");
// Run after the commit, because SQLite does not switch into WAL mode inside a transaction.
const QString kTargetLog = QStringLiteral("PRAGMA journal_mode = WAL");
// Sorting an index's keys in memory, in fewer runs: a few hundred MiB for the copy's few minutes.
const QString kTargetCache = QStringLiteral("PRAGMA cache_size = -262144");
// PostgreSQL refuses further statements in a transaction after one has failed, until it is rolled
// back to a savepoint. Without these three, one unique index the rows do not allow would cost the
// whole copy.
const QString kSavepoint = QStringLiteral("SAVEPOINT copy_index");
const QString kReleaseSavepoint = QStringLiteral("RELEASE SAVEPOINT copy_index");
const QString kRollbackSavepoint = QStringLiteral("ROLLBACK TO SAVEPOINT copy_index");
// The last argument marks the value as already used: with 57 the next id is 58.
const QString kPgSetIdentity = QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), ?, true)");
// sqlite_sequence has no unique key on its name column, so the old row is deleted before the new
// one is inserted; otherwise a table could have two.
const QString kSqliteDropIdentity = QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ? COLLATE NOCASE");
const QString kSqliteSetIdentity = QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)");
// A table name cannot be bound as a parameter, so it is appended; the names come from the
// program's own catalogue.
const QString kCountRows = QStringLiteral("SELECT COUNT(*) FROM ");

QString formatted(qint64 number)
{
    // Grouped the English way whatever the machine's locale: 1234567 becomes "1,234,567".
    return QLocale(QLocale::English).toString(number);
}

QString levelText(double level)
{
    return QString::number(level, 'f', 0);
}

TableValue::Kind kindOf(Schema::Type type)
{
    // Whatever is neither text nor a double counts as an integer, ids included; a new schema type
    // lands there too unless it gets a case here. Source and target are read with the same kinds,
    // so their digests compare like with like.
    switch (type) {
    case Schema::Type::Text:
    case Schema::Type::Memo:
        return TableValue::Kind::Text;
    case Schema::Type::Double:
        return TableValue::Kind::Real;
    default:
        return TableValue::Kind::Integer;
    }
}

// The tables of a database but the engine's own.
QStringList ownTables(const DatabaseShape& shape)
{
    QStringList tables;
    for (auto table = shape.tables.cbegin(); table != shape.tables.cend(); ++table) {
        // SQLite keeps sqlite_sequence even after the last table using it is dropped. Counted
        // here, it would make an emptied file look occupied, and in a source it would be reported
        // as an unknown table.
        if (!table.key().startsWith(QLatin1String("sqlite_")))
            tables << table.key();
    }
    // Sorted so that messages name the tables in a steady order.
    tables.sort();
    return tables;
}

// Whether two connection strings name one database.
bool sameDatabase(const QString& one, const QString& other)
{
    const ConnectionString a = ConnectionString::parse(one);
    const ConnectionString b = ConnectionString::parse(other);
    if (a.provider() != b.provider())
        return false;
    if (a.provider() == ConnectionString::Provider::Sqlite) {
        const QFileInfo fileA(a.value(QStringLiteral("Data Source")));
        const QFileInfo fileB(b.value(QStringLiteral("Data Source")));
        // The absolute paths settle it for files that do not exist yet; the canonical ones see
        // through links, so a link to the source is recognised as the source.
        return fileA.absoluteFilePath() == fileB.absoluteFilePath() ||
               (fileA.exists() && fileA.canonicalFilePath() == fileB.canonicalFilePath());
    }
    // User and password are left out on purpose of the comparison: two logins to one database
    // still name the same database. A key absent from both strings compares as equal.
    for (const char* key : {"Server", "Port", "Database", "Schema"}) {
        if (a.value(QLatin1String(key)).compare(b.value(QLatin1String(key)), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// One table of the catalogue as the copy makes and fills it.
struct TablePlan
{
    Schema::Table table; // as created in the target: an id the source keeps as a plain number stays one
    // One entry for each column of 'table', in the same order; the readers are given both.
    TableValueKinds kinds;
    // An index into the columns and into 'kinds'; -1 for none.
    int idColumn = -1; // the identity, where the target's table has one
    // Counted beforehand for the progress total; the check compares the digests' own row counts.
    qint64 sourceRows = 0;
    // Filled while the rows are copied, so the source's rows are read just once.
    RowsDigest source;
    qint64 lastId = 0; // the last id the source's identity gave, or its largest id
};

// Holds both connections for one copy. The request, tick and outcome are kept by reference and
// must outlive it.
class Copier
{
public:
    // The counter gives each Copier connection names of its own, such as "copy-source-0" and
    // "copy-source-0-target", because Qt knows connections by name and a second one under the same
    // name would replace the first.
    Copier(const CopyRequest& request, const CopyTick& tick, CopyOutcome& outcome)
        : m_request(request), m_tick(tick), m_outcome(outcome),
          m_sourceName(QStringLiteral("copy-source-") + QString::number(s_copies.fetchAndAddRelaxed(1))),
          m_targetName(m_sourceName + QStringLiteral("-target"))
    {
        m_sinceTick.start();
    }

    ~Copier()
    {
        // The order matters: the transaction goes first, while its connection is still open, and
        // an uncommitted one takes the partial copy with it. Then the source's snapshot ends, and
        // both handles are emptied before the closing, since Qt wants no handle left on a
        // connection that is removed.
        m_transaction.reset();
        if (m_source.isOpen())
            Sql::exec(m_source, kEndSnapshot);
        m_source = QSqlDatabase();
        m_target = QSqlDatabase();
        Db::close(m_targetName);
        Db::close(m_sourceName);
    }

    void run()
    {
        // All of this comes before the transaction: the target's journal mode, set in readTarget,
        // cannot change within one.
        if (!openSource() || !readSource() || !openTarget() || !readTarget())
            return;
        m_transaction = std::make_unique<Transaction>(m_target);
        if (!m_transaction->isActive())
            return fail(m_target.lastError().text());
        if (const QString more = m_dialect.bulkWorkSql(true); !more.isEmpty() && !exec(more))
            return;
        // Rows go in before the indexes, so each index is built once over the finished table
        // rather than kept up row by row. The check comes last before the commit, so it also sees
        // what the triggers and ids steps did, and a difference found there is not committed.
        if (!createTables() || !copyRows() || !makeIndexes() || !seed() || !continueIdentities() ||
            !refreshStatistics() || !check())
            return;
        tell(QStringLiteral("Committing the copy"), 0, 0, true);
        QSqlError error;
        // A slow commit keeps ticking under the step just named. The error may come back empty, in
        // which case the connection's last error is shown.
        if (!m_transaction->commit([this] { tell(m_step, 0, 0, true); }, &error))
            return fail(error.isValid() ? error.text() : m_target.lastError().text());
        m_transaction.reset();
        // The copy is already committed here, so the outcome stays Copied whether or not the
        // journal mode changes.
        if (m_dialect.engine() == Dialect::Engine::Sqlite)
            Sql::exec(m_target, kTargetLog);
        m_outcome.result = CopyOutcome::Result::Copied;
        m_outcome.message = QStringLiteral("The database ") + DatabaseShownName(m_request.source) +
                            QStringLiteral(" was copied into ") + DatabaseShownName(m_request.target) +
                            QStringLiteral(": ") + formatted(m_outcome.rows) + QStringLiteral(" rows in ") +
                            CountOf(m_plans.size(), QStringLiteral("table"), QStringLiteral("tables")) +
                            QStringLiteral(", each table's count and checksum the same in both.");
    }

private:
    // For what is found before the copy writes: a wrong request, an unreadable source, a level
    // that does not fit, a target in use. Later trouble goes through fail().
    void refuse(const QString& message)
    {
        m_outcome.result = CopyOutcome::Result::Refused;
        m_outcome.message = message;
    }

    // Names the step last given to tell(), as in: stopped at "Making the triggers": and the
    // engine's text.
    void fail(const QString& message)
    {
        m_outcome.result = CopyOutcome::Result::Failed;
        m_outcome.message = QStringLiteral("The copy into ") + DatabaseShownName(m_request.target) +
                            QStringLiteral(" stopped") +
                            (m_step.isEmpty() ? QString() : QStringLiteral(" at \"") + m_step + QLatin1Char('"')) +
                            QStringLiteral(": ") + message.trimmed() +
                            QStringLiteral(" Nothing of it was kept; the database copied was not changed.");
    }

    // Runs a statement on the target and reports its failure itself, so callers just return.
    bool exec(const QString& sql)
    {
        QSqlError error;
        if (Sql::exec(m_target, sql, {}, &error))
            return true;
        fail(error.text());
        return false;
    }

    void tell(const QString& step, qint64 done, qint64 total, bool now = false, const QString& unit = QString())
    {
        // Kept even when no tick is sent, because fail() takes the step from here.
        m_step = step;
        // A step's first tick passes 'now' to be shown at once; the others wait until 80 ms have
        // passed since the last one sent. A request without a tick function is allowed.
        if (!m_tick || (!now && m_sinceTick.elapsed() < kCopyTickMs))
            return;
        m_tick({step, done, total, unit});
        m_sinceTick.restart();
    }

    void tellRows(const QString& step, qint64 done, bool now = false)
    {
        // Progress counts over the whole database and not by table: with tables of 300 and 700
        // rows, the middle of the second shows 650 of 1000.
        tell(step, done, m_totalRows, now, QStringLiteral("rows"));
    }

    bool openSource()
    {
        const ConnectionString cs = ConnectionString::parse(m_request.source);
        const QString shown = DatabaseShownName(m_request.source);
        if (cs.provider() == ConnectionString::Provider::Unknown) {
            refuse(QStringLiteral("The connection string of the database to copy names no known provider."));
            return false;
        }
        // Compared before a connection is opened, so a copy into itself is refused with neither
        // side touched.
        if (sameDatabase(m_request.source, m_request.target)) {
            refuse(QStringLiteral("The database ") + shown + QStringLiteral(" cannot be copied into itself."));
            return false;
        }
        // An embedded file is opened read-only by the engine itself; one that is not there is not made.
        const QString file = cs.value(QStringLiteral("Data Source"));
        if (cs.provider() == ConnectionString::Provider::Sqlite && !QFileInfo(file).isFile()) {
            refuse(QStringLiteral("There is no database file ") + file + QLatin1Char('.'));
            return false;
        }
        tell(QStringLiteral("Reading the database ") + shown, 0, 0, true);
        QString error;
        if (!Db::openBeside(m_request.source, m_sourceName, false, &error)) {
            refuse(QStringLiteral("The database ") + shown + QStringLiteral(" cannot be opened: ") + error);
            return false;
        }
        // The false keeps Qt from opening the connection again; openBeside has already done it.
        m_source = QSqlDatabase::database(m_sourceName, false);
        // The log and its index a reader makes beside a file are the desks' as well.
        if (cs.provider() == ConnectionString::Provider::Sqlite && FileModes::forPath(file) == FileModes::kShared) {
            FileModes::settle(file + QStringLiteral("-wal"));
            FileModes::settle(file + QStringLiteral("-shm"));
        }
        // Begun before the shape is read, so that the columns, the row counts and the rows copied
        // later belong to one moment.
        QSqlError begun;
        if (!Sql::exec(m_source,
                       Dialect::of(m_source).engine() == Dialect::Engine::Sqlite ? kBeginSqliteSnapshot
                                                                                 : kBeginPgSnapshot,
                       {}, &begun)) {
            refuse(QStringLiteral("The database ") + shown + QStringLiteral(" cannot be read: ") + begun.text());
            return false;
        }
        return true;
    }

    bool readSource()
    {
        const QString shown = DatabaseShownName(m_request.source);
        DatabaseShape shape;
        QSqlError error;
        if (!ReadDatabaseShape(m_source, &shape, &error)) {
            refuse(QStringLiteral("The database ") + shown + QStringLiteral(" cannot be read: ") + error.text());
            return false;
        }
        if (!shape.level) {
            refuse(QStringLiteral("The database ") + shown +
                   QStringLiteral(" holds no database of this program: it has no GlobalValues with its level."));
            return false;
        }
        m_level = *shape.level;
        m_sourceIndexes = shape.indexes;
        // Levels are stored as floating point, so both are rounded first: 211.9999 and 212 count
        // as the same level. Older and newer are both refused, with different advice.
        if (qRound64(m_level) != qRound64(kTopDBUpdateLevel)) {
            const bool later = m_level > kTopDBUpdateLevel;
            refuse(QStringLiteral("The database ") + shown + QStringLiteral(" is at level ") + levelText(m_level) +
                   QStringLiteral(", and this program copies a database of its own level, ") +
                   levelText(kTopDBUpdateLevel) +
                   (later
                        ? QStringLiteral(": a newer version of the program has updated it. Copy it with that version.")
                        : QStringLiteral(": start the desk program on it once, which brings it to that level, "
                                         "then copy it.")) +
                   QStringLiteral(" Nothing was copied."));
            return false;
        }
        // What the catalogue has and the source lacks always refuses the copy; what the source has
        // beyond the catalogue may be left behind if the caller agrees. Both lists are gathered in
        // full first, so that one message names everything.
        QStringList missing;
        QStringList unknown;
        QSet<QString> declared;
        for (const Schema::Part& part : Schema::catalogue()) {
            for (const Schema::Table& table : part.tables) {
                // Names are looked up in lower case, so the catalogue's spelling need not match
                // the database's.
                const QString name = table.name.toLower();
                declared.insert(name);
                const auto found = shape.tables.constFind(name);
                if (found == shape.tables.cend()) {
                    missing << table.name;
                    continue;
                }
                TablePlan plan;
                // A copy of the catalogue's table, because column types may be changed below for
                // this one database.
                plan.table = table;
                QSet<QString> columns;
                for (Schema::Column& column : plan.table.columns) {
                    const QString columnName = column.name.toLower();
                    columns.insert(columnName);
                    if (!found->columns.contains(columnName))
                        missing << table.name + QLatin1Char('.') + column.name;
                    // An id added to a table that had rows is a plain number there, and stays one.
                    if (column.type == Schema::Type::Id && !found->keys.contains(columnName))
                        column.type = Schema::Type::Integer;
                    // The kinds so far number the columns before this one, which makes their count
                    // this column's index: with two already added, the third column is 2.
                    if (column.type == Schema::Type::Id)
                        plan.idColumn = int(plan.kinds.size());
                    plan.kinds << kindOf(column.type);
                }
                for (const QString& column : found->columns) {
                    if (!columns.contains(column))
                        unknown << table.name + QLatin1Char('.') + column;
                }
                // Zero when the source has no last id for the table; copyRows raises it to the
                // largest id it meets.
                plan.lastId = shape.lastIds.value(name);
                m_plans.push_back(std::move(plan));
            }
        }
        if (!missing.isEmpty()) {
            refuse(QStringLiteral("The database ") + shown + QStringLiteral(" lacks what its level holds (") +
                   missing.join(QStringLiteral(", ")) +
                   QStringLiteral("): start the desk program on it once, which makes it, then copy it. "
                                  "Nothing was copied."));
            return false;
        }
        for (const QString& table : ownTables(shape)) {
            if (!declared.contains(table))
                unknown << table;
        }
        // Without a function to ask, unknown tables or columns refuse the copy, just as a "no"
        // from it does.
        if (!unknown.isEmpty() && (!m_request.copyWithout || !m_request.copyWithout(unknown))) {
            refuse(QStringLiteral("Nothing was copied."));
            return false;
        }
        // The counts tell the copy's progress as a share of the whole.
        for (TablePlan& plan : m_plans) {
            // Counted inside the snapshot, so the total agrees with the rows that copyRows reads
            // later.
            const auto rows = Sql::scalar(m_source, kCountRows + plan.table.name, {}, &error);
            if (!rows) {
                refuse(QStringLiteral("The database ") + shown + QStringLiteral(" cannot be read: ") + error.text());
                return false;
            }
            plan.sourceRows = rows->toLongLong();
            m_totalRows += plan.sourceRows;
        }
        return true;
    }

    bool openTarget()
    {
        const ConnectionString cs = ConnectionString::parse(m_request.target);
        if (cs.provider() == ConnectionString::Provider::Unknown) {
            refuse(QStringLiteral("The connection string of the database to copy into names no known provider."));
            return false;
        }
        QString error;
        // True where the source passes false: this connection is opened for writing.
        if (!Db::openBeside(m_request.target, m_targetName, true, &error)) {
            refuse(QStringLiteral("The database ") + DatabaseShownName(m_request.target) +
                   QStringLiteral(" cannot be opened: ") + error);
            return false;
        }
        m_target = QSqlDatabase::database(m_targetName, false);
        // Replaces the SQLite default of the member; the steps that ask for the engine all run
        // after this.
        m_dialect = Dialect::of(m_target);
        return true;
    }

    bool readTarget()
    {
        const QString shown = DatabaseShownName(m_request.target);
        DatabaseShape shape;
        QSqlError error;
        if (!ReadDatabaseShape(m_target, &shape, &error)) {
            refuse(QStringLiteral("The database ") + shown + QStringLiteral(" cannot be read: ") + error.text());
            return false;
        }
        // One table is enough to refuse, even one without rows. The message tells the cases apart:
        // a database of this program at another level, one at the same level, or tables without a
        // level, which are just counted.
        if (const QStringList tables = ownTables(shape); !tables.isEmpty()) {
            QString holds = QStringLiteral("it holds ") + QString::number(tables.size()) +
                            (tables.size() == 1 ? QStringLiteral(" table") : QStringLiteral(" tables"));
            if (shape.level && qRound64(*shape.level) != qRound64(m_level))
                holds = QStringLiteral("it holds a database at level ") + levelText(*shape.level) +
                        QStringLiteral(", and the one to copy is at level ") + levelText(m_level);
            else if (shape.level)
                holds = QStringLiteral("it holds a database at level ") + levelText(*shape.level);
            refuse(QStringLiteral("The database ") + shown + QStringLiteral(" is not empty: ") + holds +
                   QStringLiteral(". The copy goes only into an empty database (a new one, or a file that is not "
                                  "there yet); nothing in it was changed."));
            return false;
        }
        QString failure;
        // Also tells whether trigram indexes can be made here; makeIndexes passes that on for each
        // index.
        if (!Schema::prepareExtensions(m_target, &m_trigrams, &failure)) {
            fail(failure);
            return false;
        }
        // Both settings must come before the transaction begins. A negative cache size counts KiB
        // in SQLite, so 262144 means 256 MiB.
        if (m_dialect.engine() == Dialect::Engine::Sqlite)
            return exec(kTargetJournal) && exec(kTargetCache);
        return true;
    }

    bool createTables()
    {
        for (qsizetype i = 0; i < m_plans.size(); ++i) {
            tell(QStringLiteral("Making the tables"), i, m_plans.size(), i == 0);
            // Tables alone: the indexes follow once the rows are in.
            if (!exec(Schema::tableStatement(m_dialect, m_plans.at(i).table)))
                return false;
        }
        return true;
    }

    bool copyRows()
    {
        qint64 done = 0;
        for (qsizetype i = 0; i < m_plans.size(); ++i) {
            // A reference, since the digest and last id gathered here are read again by
            // continueIdentities and check.
            TablePlan& plan = m_plans[i];
            const QString step = QStringLiteral("Copying ") + plan.table.name + QStringLiteral(" (table ") +
                                 QString::number(i + 1) + QStringLiteral(" of ") + QString::number(m_plans.size()) +
                                 QLatin1Char(')');
            tellRows(step, done, true);
            QStringList columns;
            for (const Schema::Column& column : plan.table.columns)
                columns << column.name;
            // The columns are named one by one, so both engines give them in the catalogue's order
            // whatever order their tables hold them in.
            const auto reader = ReadTableRows(m_source, plan.table.name, columns, plan.kinds);
            const auto writer = WriteTableRows(*m_transaction, plan.table.name, columns, true);
            qint64 largestId = 0;
            while (reader->next()) {
                const QList<TableValue>& row = reader->row();
                plan.source.add(row);
                // An id that is null, or not an integer as read, is passed over.
                if (plan.idColumn >= 0 && row.at(plan.idColumn).kind == TableValue::Kind::Integer)
                    largestId = qMax(largestId, row.at(plan.idColumn).integer);
                if (!writer->add(row)) {
                    fail(plan.table.name + QStringLiteral(": ") + writer->error().text());
                    return false;
                }
                // True at every 256th row (256, 512 and so on), which spares reading the clock for
                // each row; tell() then still holds to its 80 ms.
                if ((++done & 0xFF) == 0)
                    tellRows(step, done);
            }
            // next() returns false at the end and on an error alike, so without this question a
            // table cut short would pass for a complete one.
            if (reader->error().isValid()) {
                fail(QStringLiteral("the database ") + DatabaseShownName(m_request.source) +
                     QStringLiteral(" could not be read (") + plan.table.name + QStringLiteral("): ") +
                     reader->error().text());
                return false;
            }
            // Rows the writer still holds go out here, so the table counts as copied after this
            // and not after the last add().
            if (!writer->finish()) {
                fail(plan.table.name + QStringLiteral(": ") + writer->error().text());
                return false;
            }
            // The larger of the two: with a sequence at 90 and a largest id of 85, ids 86 to 90
            // were given and deleted, and 90 is kept so they are not given again. With no sequence
            // value, 85 is taken.
            plan.lastId = qMax(plan.lastId, largestId);
        }
        m_outcome.rows = done;
        return true;
    }

    bool makeIndexes()
    {
        struct Made
        {
            QString sql;
            bool unique = false;
        };
        QList<Made> indexes;
        for (const TablePlan& plan : m_plans) {
            for (const Schema::Index& index : plan.table.indexes) {
                // What the source has, as this engine makes it: an index left out there (a unique one
                // its rows did not allow, one its start had not made yet) is left to the desks' start
                // here too. Pattern indexes are the server's alone.
                if (!index.pattern && !m_sourceIndexes.contains(index.name.toLower()))
                    continue;
                const QString sql = Schema::indexStatement(m_dialect, plan.table, index, m_trigrams);
                // An empty statement means this engine makes no such index. Leaving it out of the
                // list keeps "index 3 of 40" true.
                if (!sql.isEmpty())
                    indexes.append({sql, index.unique});
            }
        }
        const bool server = m_dialect.engine() == Dialect::Engine::Postgres;
        QElapsedTimer clock;
        clock.start();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            // Built anew for each tick, so the time shown goes on growing during one long index.
            // The clock runs over all the indexes together.
            const auto step = [&]() -> QString {
                return QStringLiteral("Making index ") + QString::number(i + 1) + QStringLiteral(" of ") +
                       QString::number(indexes.size()) + QStringLiteral(", ") + WatchedStatement::timeSpent(clock);
            };
            tell(step(), i, indexes.size(), true);
            // SQLite undoes just the failed statement and its transaction goes on, so the
            // savepoint is needed on the server alone, and there just for an index that may meet
            // duplicates.
            const bool guarded = server && indexes.at(i).unique;
            if (guarded && !exec(kSavepoint))
                return false;
            QSqlError error;
            if (WatchedStatement::exec(
                    m_target, indexes.at(i).sql, {}, [&] { tell(step(), i, indexes.size(), true); }, &error)) {
                if (guarded && !exec(kReleaseSavepoint))
                    return false;
                continue;
            }
            // A unique index the rows do not allow here (texts the server's letter case folds alike)
            // is left out, as a desk's start leaves it, and tried again at every start.
            if (indexes.at(i).unique && Db::isDuplicateKey(error)) {
                // This makes the transaction usable again but leaves the savepoint standing; the
                // next one of the same name is laid over it, and the commit ends them together.
                if (guarded && !exec(kRollbackSavepoint))
                    return false;
                continue;
            }
            fail(error.text());
            return false;
        }
        return true;
    }

    bool seed()
    {
        // After the rows: the triggers the seeds make would otherwise index each copied row again.
        tell(QStringLiteral("Making the triggers"), 0, 0, true);
        QString error;
        // The check comes later, so a row that a seed added to a copied table would show there as
        // a difference.
        if (Schema::runSeeds(m_target, Schema::catalogue(), &error))
            return true;
        fail(error);
        return false;
    }

    // The rows were written with their ids given, which does not move a PostgreSQL sequence:
    // without this step the next new row would ask for id 1 again. In SQLite it keeps the ids of
    // deleted last rows from being used a second time.
    bool continueIdentities()
    {
        tell(QStringLiteral("Continuing the ids"), 0, 0, true);
        const bool server = m_dialect.engine() == Dialect::Engine::Postgres;
        for (const TablePlan& plan : m_plans) {
            // A table without an identity has nothing to continue, and one that never gave an id
            // starts at its beginning; a PostgreSQL sequence would by default refuse 0.
            if (plan.idColumn < 0 || plan.lastId <= 0)
                continue;
            const QString& table = plan.table.name;
            // PostgreSQL takes the column name here letter for letter, while it folds the table
            // name itself, so the column has to be in the lower case its catalogue holds.
            const QString column = plan.table.columns.at(plan.idColumn).name.toLower();
            QSqlError error;
            // In SQLite the insert runs only if the delete succeeded.
            const bool set = server ? Sql::exec(m_target, kPgSetIdentity, {table, column, plan.lastId}, &error)
                                    : Sql::exec(m_target, kSqliteDropIdentity, {table}, &error) &&
                                          Sql::exec(m_target, kSqliteSetIdentity, {table, plan.lastId}, &error);
            if (!set) {
                fail(table + QStringLiteral(": ") + error.text());
                return false;
            }
        }
        return true;
    }

    bool refreshStatistics()
    {
        const QString step = QStringLiteral("Bringing the statistics up to date");
        tell(step, 0, 0, true);
        QSqlError error;
        // Still inside the transaction, so a failure here drops the copy like one in any other
        // step. The function passed along repeats the step's tick during the work.
        if (Schema::refreshStatistics(m_target, &error, [&] { tell(step, 0, 0, true); }))
            return true;
        fail(error.text());
        return false;
    }

    bool check()
    {
        // A difference does not stop the loop: the remaining tables are checked too, so the
        // outcome lists each table's result and the message names every one that differs.
        bool same = true;
        qint64 done = 0;
        for (qsizetype i = 0; i < m_plans.size(); ++i) {
            const TablePlan& plan = m_plans.at(i);
            const QString step = QStringLiteral("Checking ") + plan.table.name + QStringLiteral(" (table ") +
                                 QString::number(i + 1) + QStringLiteral(" of ") + QString::number(m_plans.size()) +
                                 QLatin1Char(')');
            tellRows(step, done, true);
            QStringList columns;
            for (const Schema::Column& column : plan.table.columns)
                columns << column.name;
            RowsDigest target;
            // Read back from the target with the columns and kinds used on the source, so a value
            // altered on its way in changes the target's digest. The count of rows starts again
            // from zero, and the progress with it.
            const auto reader = ReadTableRows(m_target, plan.table.name, columns, plan.kinds);
            while (reader->next()) {
                target.add(reader->row());
                if ((++done & 0xFF) == 0)
                    tellRows(step, done);
            }
            if (reader->error().isValid()) {
                fail(plan.table.name + QStringLiteral(": ") + reader->error().text());
                return false;
            }
            TableCheck tableCheck{plan.table.name, plan.source.rows(), target.rows(), plan.source.sumText(),
                                  target.sumText()};
            same = same && tableCheck.same();
            m_outcome.checks << tableCheck;
        }
        if (same)
            return true;
        // Set here and not through fail(): a copy that ran through but differs is a result of its
        // own, and returning false keeps run() from committing it.
        m_outcome.result = CopyOutcome::Result::Different;
        QStringList differing;
        for (const TableCheck& tableCheck : m_outcome.checks) {
            if (!tableCheck.same())
                differing << tableCheck.table;
        }
        m_outcome.message = QStringLiteral("The copy into ") + DatabaseShownName(m_request.target) +
                            QStringLiteral(" differs from the database copied in ") +
                            differing.join(QStringLiteral(", ")) +
                            QStringLiteral(": nothing of it was kept; the database copied was not changed.");
        return false;
    }

    // Shared by all Copiers of the process and atomic, so two copies on different threads do not
    // get the same number.
    static inline QAtomicInt s_copies;
    const CopyRequest& m_request;
    const CopyTick& m_tick;
    CopyOutcome& m_outcome;
    // Must stay declared before m_targetName, which is built from it: members are initialised in
    // the order of their declaration.
    const QString m_sourceName;
    const QString m_targetName;
    QSqlDatabase m_source;
    QSqlDatabase m_target;
    Dialect m_dialect{Dialect::Engine::Sqlite};
    std::unique_ptr<Transaction> m_transaction;
    QList<TablePlan> m_plans;
    // In lower case, as makeIndexes looks them up.
    QSet<QString> m_sourceIndexes;
    bool m_trigrams = false;
    double m_level = 0;
    qint64 m_totalRows = 0;
    QString m_step;
    QElapsedTimer m_sinceTick;
};

} // namespace

CopyOutcome CopyDatabase(const CopyRequest& request, const CopyTick& tick)
{
    QElapsedTimer clock;
    clock.start();
    CopyOutcome outcome;
    {
        // The inner block ends the Copier before the time is taken, so a rollback and the closing
        // of both connections count in the milliseconds and are done when the caller gets the
        // outcome.
        Copier copier(request, tick, outcome);
        copier.run();
    }
    outcome.milliseconds = clock.elapsed();
    return outcome;
}

QString DatabaseShownName(const QString& connectString)
{
    // The name used in the messages here: a SQLite database shows its file path, and any other
    // string, an unknown provider's included, is shown without its credentials.
    const ConnectionString cs = ConnectionString::parse(connectString);
    return cs.provider() == ConnectionString::Provider::Sqlite ? cs.value(QStringLiteral("Data Source"))
                                                               : ConnectionString::withoutCredentials(connectString);
}
