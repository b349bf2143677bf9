#include "PgPipeline.h"

#include "AccountWrites.h"
#include "KeptStatements.h"
#include "LostConnection.h"
#include "PgConnection.h"
#include "PgLibrary.h"
#include "Sql.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace PgPipeline {

namespace {

struct ResultDeleter
{
    void operator()(PGresult* result) const { pq().PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

QSqlError errorOf(const PGresult* result, PGconn* connection)
{
    const char* message = result ? pq().PQresultErrorMessage(result) : pq().PQerrorMessage(connection);
    const char* state = result ? pq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return QSqlError(QStringLiteral("Unable to run the statements"), QString::fromUtf8(message).trimmed(),
                     QSqlError::StatementError, state ? QString::fromLatin1(state) : QString());
}

Outcome outcomeOf(const PGresult* result)
{
    Outcome outcome;
    outcome.rowsAffected = QByteArray(pq().PQcmdTuples(const_cast<PGresult*>(result))).toLongLong();
    const int columns = pq().PQnfields(result);
    for (int row = 0; row < pq().PQntuples(result); ++row) {
        QVariantList values;
        for (int column = 0; column < columns; ++column)
            values << (pq().PQgetisnull(result, row, column)
                           ? QVariant()
                           : QVariant(QString::fromUtf8(pq().PQgetvalue(result, row, column),
                                                        pq().PQgetlength(result, row, column))));
        outcome.rows << values;
    }
    return outcome;
}

// The statements prepared on each connection, by connection name, under the names given them.
struct Prepared
{
    PGconn* connection = nullptr;
    QHash<QString, QByteArray> names;
    int next = 0;
};
std::map<QString, Prepared>& preparedStatements()
{
    static std::map<QString, Prepared> statements;
    return statements;
}

// What the server answers, in order: a statement prepared in this message first answers its
// preparing, then each statement its run.
struct Expected
{
    QString sql; // set for a preparing
    QByteArray name;
    bool answered = true; // its outcome goes to the caller
};

// Makes the rest of the message's transaction plan each statement once (Planning::OncePerStatement).
const Statement kPlanOnce{QStringLiteral("SELECT set_config('plan_cache_mode', 'force_generic_plan', true)"), {}};

bool send(PGconn* connection, Prepared& prepared, const Statement& statement, QList<Expected>& expected)
{
    QByteArray name = prepared.names.value(statement.sql);
    if (name.isEmpty()) {
        name = "quorvel_p" + QByteArray::number(++prepared.next);
        // Types left to the server, which takes them from where each value stands.
        if (pq().PQsendPrepare(connection, name.constData(), numbered(statement.sql).toUtf8().constData(),
                               int(statement.values.size()), nullptr) != 1)
            return false;
        expected.append({statement.sql, name});
    }
    const TextValues values = textValues(statement.values);
    if (pq().PQsendQueryPrepared(connection, name.constData(), int(values.pointers.size()), values.pointers.data(),
                                 nullptr, nullptr, 0) != 1)
        return false;
    expected.append({QString(), name});
    return true;
}

// Reads every result up to the pipeline's end; the first failure, if any, in 'error'. A
// statement the server prepared is kept for the next message.
bool readResults(PGconn* connection, Prepared& prepared, const QList<Expected>& expected, QList<Outcome>& outcomes,
                 QSqlError& error)
{
    bool failed = false;
    for (const Expected& answer : expected) {
        // One result per message, then a null that ends it.
        Result result(pq().PQgetResult(connection));
        const ExecStatusType status = result ? pq().PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            if (!answer.sql.isEmpty())
                prepared.names.insert(answer.sql, answer.name);
            else if (answer.answered)
                outcomes << outcomeOf(result.get());
        } else if (!failed) {
            failed = true;
            error = errorOf(result.get(), connection);
        }
        if (!result)
            return false;
        while (Result(pq().PQgetResult(connection))) {
        }
    }
    Result sync(pq().PQgetResult(connection));
    if (!sync || pq().PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC) {
        if (!failed)
            error = errorOf(sync.get(), connection);
        return false;
    }
    return !failed;
}

} // namespace

qint64 session(const QSqlDatabase& db)
{
    PGconn* connection = PgConnectionOf(db);
    return connection ? pq().PQbackendPID(connection) : 0;
}

TextValues textValues(const QVariantList& values)
{
    TextValues given;
    given.texts.reserve(values.size());
    for (const QVariant& value : values) {
        const QVariant bound = Sql::bindable(value);
        if (Sql::isNull(bound)) {
            given.pointers.push_back(nullptr);
            continue;
        }
        given.texts.push_back(bound.toString().toUtf8());
        given.pointers.push_back(given.texts.back().constData());
    }
    return given;
}

void release(const QString& connectionName)
{
    preparedStatements().erase(connectionName);
}

bool available(const QSqlDatabase& db)
{
    // A connection the server dropped while it was idle is opened again first, so the statements
    // still go at once.
    LostConnection::reviveIfDropped(db.driver());
    return PgConnectionIdle(PgConnectionOf(db));
}

namespace {

bool runOnce(const QSqlDatabase& db, const QList<Statement>& statements, Planning planning, QList<Outcome>& outcomes,
             QSqlError& error)
{
    outcomes.clear();
    error = QSqlError();
    if (!available(db)) {
        error = QSqlError(QString(), QStringLiteral("The connection cannot take statements at once."),
                          QSqlError::ConnectionError);
        return false;
    }
    PGconn* connection = PgConnectionOf(db);
    Prepared& prepared = preparedStatements()[db.connectionName()];
    if (prepared.connection != connection)
        prepared = Prepared{connection, {}, 0}; // opened again: nothing is prepared on it yet
    Sql::countStatement();
    if (pq().PQenterPipelineMode(connection) != 1) {
        error = errorOf(nullptr, connection);
        return false;
    }
    QList<Expected> expected;
    bool sentAll = true;
    if (planning == Planning::OncePerStatement) {
        sentAll = send(connection, prepared, kPlanOnce, expected);
        if (sentAll)
            expected.last().answered = false;
    }
    for (const Statement& statement : statements) {
        if (!sentAll)
            break;
        if (!send(connection, prepared, statement, expected)) {
            sentAll = false;
            break;
        }
    }
    QSqlError notSent;
    if (!sentAll) {
        notSent = errorOf(nullptr, connection);
        // What went out must not be committed at the end of the message: a statement that fails
        // there makes the server roll it back. (On a broken connection nothing is committed.)
        if (pq().PQsendQueryParams(connection, "SELECT 1 / 0", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1)
            expected.append({QString(), QByteArray()});
    }
    // The end of the message; the server commits here, or rolls back when a statement failed.
    const bool synced = pq().PQpipelineSync(connection) == 1;
    bool ran = synced && readResults(connection, prepared, expected, outcomes, error);
    if (!sentAll) {
        ran = false;
        error = notSent;
    } else if (!synced) {
        error = errorOf(nullptr, connection);
    }
    if (pq().PQexitPipelineMode(connection) != 1 && !error.isValid())
        error = errorOf(nullptr, connection);
    if (!ran || error.isValid()) {
        outcomes.clear();
        return false;
    }
    if (const KeptStatements::Watcher& watcher = KeptStatements::watcher())
        for (const Statement& statement : statements)
            watcher(statement.sql, statement.values);
    return true;
}

} // namespace

bool run(const QSqlDatabase& db, const QList<Statement>& statements, QList<Outcome>& outcomes, QSqlError& error,
         Planning planning)
{
    // A refused write stores none of the message's statements.
    if (AccountWrites::checking() &&
        std::any_of(statements.cbegin(), statements.cend(),
                    [](const Statement& s) { return AccountWrites::writes(s.sql); }) &&
        AccountWrites::refused()) {
        outcomes.clear();
        error = AccountWrites::refusalError();
        return false;
    }
    // The statements are one transaction that the server ends with the message: lost with the
    // connection, none of them was stored, and they go once more on a new one.
    return runOnce(db, statements, planning, outcomes, error) ||
           (LostConnection::revivedAfter(db.driver(), error) && runOnce(db, statements, planning, outcomes, error));
}

QString numbered(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    int next = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++next);
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace PgPipeline
