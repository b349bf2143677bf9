#include "RemovedCopies.h"

#include "Dialect.h"
#include "Sql.h"
#include "WatchedStatement.h"

#include <platform/Prompt.h>

#include <QElapsedTimer>
#include <QThread>

#include <optional>

namespace {

// How long a wipe tries again while another program keeps SQLite's checkpoint from ending (its own
// checkpoint, which the engine does not wait for, or a reading of an older state): as long as a
// connection waits for a lock.
constexpr qint64 kDefaultRetryMs = 10000;
constexpr unsigned long kRetryAfterMs = 50;
qint64 g_retryMs = kDefaultRetryMs;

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
