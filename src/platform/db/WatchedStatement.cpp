/*
 * Runs a statement that may take long while calling the caller's tick about every tenth of a
 * second, on the calling thread. On PostgreSQL the statement is sent without blocking and its
 * socket is polled between ticks. On SQLite it runs on a second thread through the engine's exec,
 * or on this one with the engine's progress callback ticking; where those functions are not found,
 * Qt's driver does the work without ticks. One Ticker per call, on the caller's stack and started
 * before the statement, is passed down by reference.
 */
#include "WatchedStatement.h"

#include "AccountWrites.h"
#include "PgConnection.h"
#include "PgLibrary.h"
#include "PgPipeline.h"
#include "Sql.h"
#include "SqliteLibrary.h"

#include <platform/SystemLibrary.h>

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <poll.h>

#include <chrono>
#include <future>
#include <optional>

struct sqlite3;

namespace {

constexpr qint64 kTickMs = 100;
// SQLite calls back after this many of its steps, a small part of a tenth of a second.
constexpr int kStepsPerCallback = 20000;

// The engine's own functions, from the library Qt's driver loaded; none where it is not there.
struct SqliteFunctions
{
    void (*progressHandler)(sqlite3*, int, int (*)(void*), void*) = nullptr;
    int (*exec)(sqlite3*, const char*, int (*)(void*, int, char**, char**), void*, char**) = nullptr;
    const char* (*errmsg)(sqlite3*) = nullptr;
};
// Looked up once, at the first use, and kept for the life of the program. A function that was not
// found stays null, so callers test the ones they need.
const SqliteFunctions& sqlite()
{
    static const SqliteFunctions functions = [] {
        SystemLibrary& library = SqliteLibrary();
        SqliteFunctions found;
        library.resolve(found.progressHandler, "sqlite3_progress_handler");
        library.resolve(found.exec, "sqlite3_exec");
        library.resolve(found.errmsg, "sqlite3_errmsg");
        return found;
    }();
    return functions;
}

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    // The driver's handle is typed by its engine; the name check keeps another engine's pointer
    // from being read as SQLite's.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// Holds a reference to the caller's function, so it must not outlive the call that made it.
// 'since' has to be started before the first maybeTick().
struct Ticker
{
    const std::function<void()>& tick;
    QElapsedTimer since;

    void maybeTick()
    {
        if (since.elapsed() < kTickMs)
            return;
        tick();
        // Counted from the end of the tick: one that takes 30 ms is followed by the next no sooner
        // than 130 ms after it began.
        since.restart();
    }
};

// Called by SQLite on the thread that runs the statement, with the pointer given at registration.
// A result other than 0 would interrupt the statement.
int onSqliteProgress(void* ticker)
{
    static_cast<Ticker*>(ticker)->maybeTick();
    return 0; // go on
}

// Keeps the first column of each row the engine's exec hands back.
int keepFirstColumn(void* rows, int columns, char** values, char**)
{
    // A NULL is kept as an empty string, so the list still has one entry per row but no longer
    // tells the two apart.
    if (columns > 0)
        static_cast<QStringList*>(rows)->append(QString::fromUtf8(values[0] ? values[0] : ""));
    return 0;
}

// Runs 'sql' on a thread of its own through the engine's own exec, this one ticking until it ends:
// the connection is left to it meanwhile. The first column of each row goes into 'rows', when given.
// A null result where the engine's functions are not there.
std::optional<bool> execSqliteOnThread(sqlite3* handle, const QByteArray& sql, Ticker& ticker,
                                       QSqlError::ErrorType type, QSqlError* error, QStringList* rows = nullptr)
{
    const SqliteFunctions& engine = sqlite();
    // Null means that nothing was run, so the caller may still run the statement another way;
    // false means it ran and failed.
    if (!handle || !engine.exec || !engine.errmsg)
        return std::nullopt;
    Sql::countStatement();
    // The lambda borrows this function's locals, which is sound because the future is waited for
    // before they go, even if a tick throws. The message is read right after exec, on the same
    // thread, before later work on the connection can replace it.
    auto done = std::async(std::launch::async, [&] {
        const int code = engine.exec(handle, sql.constData(), rows ? &keepFirstColumn : nullptr, rows, nullptr);
        return std::make_pair(code, code == 0 ? QString() : QString::fromUtf8(engine.errmsg(handle)));
    });
    // The wait ends as soon as the statement does, so one that takes 30 ms calls no tick.
    while (done.wait_for(std::chrono::milliseconds(kTickMs)) != std::future_status::ready)
        ticker.maybeTick();
    const auto [code, message] = done.get();
    if (code != 0 && error)
        *error = QSqlError(QString(), message, type, QString::number(code));
    return code == 0;
}

bool execSqlite(const QSqlDatabase& db, const QString& sql, const QVariantList& values, Ticker& ticker,
                QSqlError* error, qint64* rows)
{
    sqlite3* handle = sqliteHandle(db);
    // The engine calls no progress callback inside one of its steps, and some take a second or
    // more: the sort of an index's keys over millions of rows. A statement that binds nothing and
    // whose rows changed are not asked for runs on a thread of its own instead.
    if (values.isEmpty() && !rows) {
        if (const auto ran = execSqliteOnThread(handle, sql.toUtf8(), ticker, QSqlError::StatementError, error))
            return *ran;
    }
    const auto handler = handle ? sqlite().progressHandler : nullptr;
    if (handler)
        handler(handle, kStepsPerCallback, &onSqliteProgress, &ticker);
    QSqlQuery query(db);
    const bool ran = Sql::execute(query, sql, values);
    // The handler belongs to the connection and points at this call's ticker, so it is removed
    // after a failure too; a later statement would otherwise call into an object that is gone.
    if (handler)
        handler(handle, 0, nullptr, nullptr);
    if (!ran && error)
        *error = query.lastError();
    if (ran && rows)
        *rows = query.numRowsAffected();
    return ran;
}

// Without a result, as when sending failed, the message is the connection's and the state code is
// empty. With one, it must be called before PQclear, which frees the texts copied here.
QSqlError failure(PGconn* connection, PGresult* result)
{
    const char* message = result ? pq().PQresultErrorMessage(result) : pq().PQerrorMessage(connection);
    const char* state = result ? pq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return QSqlError(QString(), QString::fromUtf8(message).trimmed(), QSqlError::StatementError,
                     QString::fromLatin1(state ? state : ""));
}

bool execPostgres(PGconn* connection, const QString& sql, const QVariantList& given, Ticker& ticker, QSqlError* error,
                  qint64* rows, QString* answer = nullptr)
{
    Sql::countStatement();
    const PgPipeline::TextValues values = PgPipeline::textValues(given);
    if (pq().PQsendQueryParams(connection, PgPipeline::numbered(sql).toUtf8().constData(), int(values.pointers.size()),
                               nullptr, values.pointers.data(), nullptr, nullptr, 0) != 1) {
        if (error)
            *error = failure(connection, nullptr);
        return false;
    }
    pollfd socket{pq().PQsocket(connection), POLLIN, 0};
    // poll returns when data arrives or after 100 ms. PQconsumeInput is needed either way, as
    // PQisBusy looks only at what has been read in. If reading fails, the loop ends and
    // PQgetResult below reports the failure.
    while (pq().PQisBusy(connection) == 1) {
        ::poll(&socket, 1, int(kTickMs));
        if (pq().PQconsumeInput(connection) != 1)
            break;
        ticker.maybeTick();
    }
    bool ok = true;
    // Read until null even after an error, or libpq would refuse the connection's next command.
    // Only the first failure is kept. The row count arrives as text: "12" gives 12, and the empty
    // text of a CREATE gives 0.
    while (PGresult* result = pq().PQgetResult(connection)) {
        const ExecStatusType status = pq().PQresultStatus(result);
        if (ok && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            ok = false;
            if (error)
                *error = failure(connection, result);
        } else if (ok && rows) {
            *rows = QByteArray(pq().PQcmdTuples(result)).toLongLong();
        }
        if (ok && answer && status == PGRES_TUPLES_OK && pq().PQntuples(result) > 0 && pq().PQnfields(result) > 0)
            *answer = QString::fromUtf8(pq().PQgetvalue(result, 0, 0));
        pq().PQclear(result);
    }
    return ok;
}

// SQLite's commit on a thread of its own, this one ticking until it ends.
bool commitSqlite(const QSqlDatabase& db, Ticker& ticker, QSqlError* error)
{
    // Qt's driver commits only when COMMIT was not run here at all; a COMMIT that ran and failed
    // is reported as it is.
    if (const auto committed = execSqliteOnThread(sqliteHandle(db), QByteArrayLiteral("COMMIT"), ticker,
                                                  QSqlError::TransactionError, error))
        return *committed;
    if (db.driver()->commitTransaction())
        return true;
    if (error)
        *error = db.driver()->lastError();
    return false;
}

} // namespace

namespace WatchedStatement {

bool exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values, const std::function<void()>& tick,
          QSqlError* error, qint64* rows)
{
    // Asked before anything is sent, so a refused write leaves the database and 'rows' untouched.
    if (AccountWrites::checking() && AccountWrites::writes(sql) && AccountWrites::refused()) {
        if (error)
            *error = AccountWrites::refusalError();
        return false;
    }
    Ticker ticker{tick, {}};
    ticker.since.start();
    if (PGconn* connection = PgConnectionOf(db))
        return execPostgres(connection, sql, values, ticker, error, rows);
    return execSqlite(db, sql, values, ticker, error, rows);
}

bool readRows(const QSqlDatabase& db, const QString& sql, const std::function<void()>& tick, QStringList* rows,
              QSqlError* error)
{
    Ticker ticker{tick, {}};
    ticker.since.start();
    if (!PgConnectionOf(db)) {
        if (const auto ran = execSqliteOnThread(sqliteHandle(db), sql.toUtf8(), ticker, QSqlError::StatementError,
                                                error, rows))
            return *ran;
    }
    QSqlQuery query(db);
    if (!Sql::execute(query, sql)) {
        if (error)
            *error = query.lastError();
        return false;
    }
    while (query.next())
        rows->append(query.value(0).toString());
    return true;
}

bool ask(const QSqlDatabase& db, const QString& sql, const std::function<void()>& tick, QString* answer,
         QSqlError* error)
{
    // Emptied first, so a query without rows leaves an empty answer, the same as a NULL in the
    // first column.
    answer->clear();
    if (PGconn* connection = PgConnectionOf(db)) {
        Ticker ticker{tick, {}};
        ticker.since.start();
        return execPostgres(connection, sql, {}, ticker, error, nullptr, answer);
    }
    QStringList rows;
    if (!readRows(db, sql, tick, &rows, error))
        return false;
    if (!rows.isEmpty())
        *answer = rows.first();
    return true;
}

// On false, undoing a transaction that SQLite still holds open is left to the caller, as
// Transaction::commit does.
bool commit(const QSqlDatabase& db, const std::function<void()>& tick, QSqlError* error)
{
    Ticker ticker{tick, {}};
    ticker.since.start();
    if (PGconn* connection = PgConnectionOf(db))
        return execPostgres(connection, QStringLiteral("COMMIT"), {}, ticker, error, nullptr);
    return commitSqlite(db, ticker, error);
}

// Seconds with one decimal: 12340 ms gives "12.3 s" and 40 ms gives "0.0 s". The timer must have
// been started.
QString timeSpent(const QElapsedTimer& timer)
{
    return QString::number(double(timer.elapsed()) / 1000.0, 'f', 1) + QStringLiteral(" s");
}

} // namespace WatchedStatement
