#include "RemovedCopies.h"

#include "Dialect.h"
#include "Sql.h"
#include "WatchedStatement.h"

#include <platform/Prompt.h>

#include <QElapsedTimer>
#include <QThread>

#include <optional>

namespace {

// How long a wipe waits for another program that still reads the database as it was before the
// change (on SQLite also for its checkpoint, which the engine does not wait for), trying again.
constexpr qint64 kDefaultRetryMs = 30000;
constexpr unsigned long kRetryAfterMs = 50;
qint64 g_retryMs = kDefaultRetryMs;

const QString kOlderReading = QStringLiteral("Another program still reads the database as it was before the change.");

// Waits until no other session on a server may still see the rows as they were: a rewrite of a
// table keeps every row version a snapshot older than the change could see.
bool waitForOlderSnapshots(const QSqlDatabase& db, const Dialect& dialect, const std::function<void()>& tick,
                           QSqlError* error)
{
    if (dialect.snapshotMarkSql().isEmpty())
        return true;
    const std::optional<QVariant> mark = Sql::scalar(db, dialect.snapshotMarkSql(), {}, error);
    if (!mark)
        return false;
    QElapsedTimer since;
    since.start();
    for (;;) {
        const std::optional<QVariant> older = Sql::scalar(db, dialect.olderSnapshotsSql(), {*mark}, error);
        if (!older)
            return false;
        if (older->toLongLong() == 0)
            return true;
        if (since.elapsed() >= g_retryMs) {
            *error = QSqlError(QString(), kOlderReading, QSqlError::StatementError);
            return false;
        }
        QThread::msleep(kRetryAfterMs);
        tick();
    }
}

// Runs one statement of the wipe, again while the engine says another program kept it from ending.
bool runToTheEnd(const QSqlDatabase& db, const Dialect& dialect, const QString& sql, const std::function<void()>& tick,
                 QSqlError* error)
{
    QElapsedTimer since;
    since.start();
    for (;;) {
        QString answer;
        if (!WatchedStatement::ask(db, sql, tick, &answer, error))
            return false;
        if (!dialect.wipeStopped(answer))
            return true;
        if (since.elapsed() >= g_retryMs) {
            *error = QSqlError(QString(),
                               QStringLiteral("The database's log could not be emptied while another program read "
                                              "or wrote the database."),
                               QSqlError::StatementError, QStringLiteral("5"));
            return false;
        }
        QThread::msleep(kRetryAfterMs);
        tick();
    }
}

} // namespace

namespace RemovedCopies {

void setRetryTime(qint64 ms)
{
    g_retryMs = ms > 0 ? ms : kDefaultRetryMs;
}

bool wipe(const QSqlDatabase& db, const QStringList& tables, const Progress& progress, QSqlError* error)
{
    const Dialect dialect = Dialect::of(db);
    const QStringList statements = dialect.wipeSql(tables);
    const QString tableFile = dialect.tableFileSql();
    if (statements.isEmpty())
        return true;
    if (!waitForOlderSnapshots(
            db, dialect,
            [&progress, &statements] {
                if (progress)
                    progress(0, statements.size());
            },
            error))
        return false;
    for (qsizetype i = 0; i < statements.size(); ++i) {
        const auto tick = [&progress, i, count = statements.size()] {
            if (progress)
                progress(i, count);
        };
        tick();
        // Where the engine writes each table anew, its file is asked before and after.
        const QString table = tableFile.isEmpty() ? QString() : tables.at(i);
        std::optional<QVariant> before;
        if (!table.isEmpty() && !(before = Sql::scalar(db, tableFile, {table}, error)))
            return false;
        if (!runToTheEnd(db, dialect, statements.at(i), tick, error))
            return false;
        if (table.isEmpty())
            continue;
        const std::optional<QVariant> after = Sql::scalar(db, tableFile, {table}, error);
        if (!after)
            return false;
        if (*after == *before) {
            *error = QSqlError(QString(),
                               QStringLiteral("The table ") + table +
                                   QStringLiteral(" could not be written anew: only its owner may."),
                               QSqlError::StatementError);
            return false;
        }
    }
    return true;
}

bool wipeAfterPurge(const QSqlDatabase& db, const QStringList& tables, QSqlError* error)
{
    const QString text = QStringLiteral("Wiping the deleted rows from the database's files...");
    const auto box = Prompt::beginProgress(text);
    return wipe(
        db, tables, [&box, &text](qsizetype table, qsizetype count) { box->progress(table, count, text); }, error);
}

} // namespace RemovedCopies
