/*
 * Rows gather in add() and leave in flush(), over the connection of the transaction given to the
 * constructor. The engine, tested once there, picks the route: for PostgreSQL a row becomes COPY
 * text at once and copyIn() streams it; otherwise its values are kept and insertRows() binds them
 * into INSERT statements of many rows. Nothing here commits, rolls back or flushes by itself, so
 * the caller flushes before committing and ends the transaction after a failure.
 */
#include "BulkRows.h"

#include "AccountWrites.h"
#include "Dialect.h"
#include "KeptStatements.h"
#include "PgConnection.h"
#include "PgLibrary.h"
#include "Sql.h"
#include "Transaction.h"

#include <memory>

namespace {

// Rows of one INSERT statement on SQLite: few statements, well under its limit of bound values.
constexpr qsizetype kRowsPerInsert = 200;
constexpr qsizetype kValuesPerInsert = 30000;

struct ResultDeleter
{
    void operator()(PGresult* result) const { pq().PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Without a result the message comes from the connection and no SQLSTATE is set. The texts are
// copied, so the result may be cleared afterwards.
QSqlError copyError(pg_conn* connection, const PGresult* result = nullptr)
{
    const char* message = result ? pq().PQresultErrorMessage(result) : pq().PQerrorMessage(connection);
    const char* state = result ? pq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return QSqlError(QStringLiteral("Unable to copy the rows"), QString::fromUtf8(message).trimmed(),
                     QSqlError::StatementError, state ? QString::fromLatin1(state) : QString());
}

// One value in COPY's text form: NULL as \N, the separators and the escape character escaped.
void appendCopyValue(QByteArray& out, const QVariant& given)
{
    const QVariant value = Sql::bindable(given);
    if (Sql::isNull(value)) {
        out += "\\N";
        return;
    }
    const QByteArray text = value.toString().toUtf8();
    for (const char c : text) {
        switch (c) {
        // Doubling the backslash keeps a text that reads \N apart from NULL: it goes out as \\N.
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
}

QString insertRowsSql(const QString& table, const QStringList& columns, qsizetype rows)
{
    const QString row = QLatin1Char('(') + Sql::placeholders(columns.size()) + QLatin1Char(')');
    QStringList all(rows, row);
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES ") + all.join(QStringLiteral(", "));
}

} // namespace

BulkRows::BulkRows(Transaction& transaction, QString table, QStringList columns)
    : m_db(transaction.db()), m_table(std::move(table)), m_columns(std::move(columns)),
      m_copy(Dialect::of(m_db).engine() == Dialect::Engine::Postgres)
{
}

void BulkRows::add(const QVariantList& row)
{
    ++m_pending;
    if (!m_copy) {
        m_rows.append(row);
        return;
    }
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (i > 0)
            m_copyData += '\t';
        appendCopyValue(m_copyData, row.at(i));
    }
    // The newline ends the row for COPY: the values 7 and NULL leave 7, a tab, \N and a newline.
    m_copyData += '\n';
}

bool BulkRows::flush(QSqlError* error)
{
    if (m_pending == 0)
        return true;
    QSqlError failure;
    // Rows copied in pass no statement of the layer: the account is asked here.
    const bool refused = m_copy && AccountWrites::refused();
    if (refused)
        failure = AccountWrites::refusalError();
    const bool sent = !refused && (m_copy ? copyIn(&failure) : insertRows(&failure));
    // The rows go even when sending failed, so a second flush() finds nothing pending and returns
    // true: the first false is the only sign of the loss.
    m_pending = 0;
    m_copyData.clear();
    m_rows.clear();
    if (!sent && error)
        *error = failure;
    return sent;
}

bool BulkRows::copyIn(QSqlError* error)
{
    pg_conn* connection = PgConnectionOf(m_db);
    if (!connection) {
        *error = QSqlError(QString(), QStringLiteral("The connection is not open."), QSqlError::ConnectionError);
        return false;
    }
    Sql::countStatement();
    const QByteArray command =
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(m_table, m_columns.join(QStringLiteral(", "))).toUtf8();
    const Result started(pq().PQexec(connection, command.constData()));
    if (pq().PQresultStatus(started.get()) != PGRES_COPY_IN) {
        *error = copyError(connection, started.get());
        return false;
    }
    const bool streamed = pq().PQputCopyData(connection, m_copyData.constData(), int(m_copyData.size())) == 1;
    // A message in place of null makes the server fail the COPY, so a broken stream is not taken
    // for a complete one; the failure then arrives with the results below.
    if (pq().PQputCopyEnd(connection, streamed ? nullptr : "the rows could not be sent") != 1) {
        *error = copyError(connection);
        return false;
    }
    bool copied = true;
    // Results are read until none is left, since the connection takes no new command before that.
    // The first failure is the one kept.
    while (Result result{pq().PQgetResult(connection)}) {
        if (pq().PQresultStatus(result.get()) != PGRES_COMMAND_OK && copied) {
            copied = false;
            *error = copyError(connection, result.get());
        }
    }
    return copied;
}

bool BulkRows::insertRows(QSqlError* error)
{
    // Wide tables get fewer rows a statement: 10 columns would allow 3000 and are held to 200, 300
    // columns give 100. The lower bound of 1 keeps the loop moving.
    const qsizetype perStatement =
        qBound<qsizetype>(1, kValuesPerInsert / qMax<qsizetype>(1, m_columns.size()), kRowsPerInsert);
    for (qsizetype from = 0; from < m_rows.size(); from += perStatement) {
        const qsizetype rows = qMin(perStatement, m_rows.size() - from);
        // The text depends on the row count alone: 450 rows of 10 columns go as 200, 200 and 50,
        // which makes two different statements.
        QSqlQuery& insert = KeptStatements::get(m_db, insertRowsSql(m_table, m_columns, rows));
        // Positions run on across rows: with 3 columns the second row starts at 3.
        int at = 0;
        for (qsizetype r = from; r < from + rows; ++r) {
            for (const QVariant& value : m_rows.at(r))
                insert.bindValue(at++, Sql::bindable(value));
        }
        Sql::countStatement();
        if (!KeptStatements::exec(insert)) {
            *error = insert.lastError();
            return false;
        }
    }
    return true;
}
