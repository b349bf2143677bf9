/*
 * Streams whole rows out of a table or into one through the engine's own C functions: a stepped
 * SELECT or INSERT for SQLite, COPY for PostgreSQL. ReadTableRows and WriteTableRows choose the
 * class by the connection's driver, and its constructor starts the statement; a failure there
 * stays in m_error, and next() or add() then returns false. A reader fills the same m_row at each
 * next(), with texts that are views into memory good only until the following next(). A writer
 * gathers or writes rows in add() and must be asked finish() at the end, since PostgreSQL's
 * verdict on the rows comes there.
 */
#include "TableRows.h"

#include "PgConnection.h"
#include "PgLibrary.h"
#include "Sql.h"
#include "SqliteLibrary.h"
#include "Transaction.h"

#include <platform/SystemLibrary.h>

#include <QSqlDriver>
#include <QVariant>

#include <charconv>
#include <cmath>
#include <limits>

#include <sqlite3.h>

namespace {

// The engine's own statement functions, from the library Qt's driver loaded.
struct SqliteRowCalls
{
    // decltype only reads the header's declaration, so these fields need no link to the engine:
    // the addresses come from the loaded library at run time.
    decltype(&::sqlite3_prepare_v2) prepare = nullptr;
    decltype(&::sqlite3_step) step = nullptr;
    decltype(&::sqlite3_reset) reset = nullptr;
    decltype(&::sqlite3_finalize) finalize = nullptr;
    decltype(&::sqlite3_errmsg) errmsg = nullptr;
    decltype(&::sqlite3_column_type) columnType = nullptr;
    decltype(&::sqlite3_column_int64) columnInt64 = nullptr;
    decltype(&::sqlite3_column_double) columnDouble = nullptr;
    decltype(&::sqlite3_column_text) columnText = nullptr;
    decltype(&::sqlite3_column_bytes) columnBytes = nullptr;
    decltype(&::sqlite3_bind_null) bindNull = nullptr;
    decltype(&::sqlite3_bind_int64) bindInt64 = nullptr;
    decltype(&::sqlite3_bind_double) bindDouble = nullptr;
    decltype(&::sqlite3_bind_text) bindText = nullptr;
    // Both SQLite classes test this before they call through a pointer above.
    bool found = false;
};

// Looked up at the first call and kept for the life of the process, so the readers and writers can
// hold a plain reference to it.
const SqliteRowCalls& sqliteRowCalls()
{
    static const SqliteRowCalls calls = [] {
        SystemLibrary& library = SqliteLibrary();
        SqliteRowCalls found;
        library.resolve(found.prepare, "sqlite3_prepare_v2");
        library.resolve(found.step, "sqlite3_step");
        library.resolve(found.reset, "sqlite3_reset");
        library.resolve(found.finalize, "sqlite3_finalize");
        library.resolve(found.errmsg, "sqlite3_errmsg");
        library.resolve(found.columnType, "sqlite3_column_type");
        library.resolve(found.columnInt64, "sqlite3_column_int64");
        library.resolve(found.columnDouble, "sqlite3_column_double");
        library.resolve(found.columnText, "sqlite3_column_text");
        library.resolve(found.columnBytes, "sqlite3_column_bytes");
        library.resolve(found.bindNull, "sqlite3_bind_null");
        library.resolve(found.bindInt64, "sqlite3_bind_int64");
        library.resolve(found.bindDouble, "sqlite3_bind_double");
        library.resolve(found.bindText, "sqlite3_bind_text");
        found.found = library.loaded();
        return found;
    }();
    return calls;
}

// The connection of Qt's SQLite driver as the engine knows it, or null when the driver offers
// another kind of handle. The type's name is compared first because the cast below would read
// whatever the variant holds as an sqlite3*.
sqlite3* sqliteHandleOf(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // constData() points at the pointer kept inside the variant, hence the pointer to a pointer.
    return *static_cast<sqlite3* const*>(handle.constData());
}

QSqlError notReachable(const QString& what)
{
    return QSqlError(QString(), what, QSqlError::ConnectionError);
}

// The engine's message is that of the latest call on the handle, so this has to run before another
// call replaces it. The result code becomes the error's native code, such as "19" for a broken
// constraint.
QSqlError sqliteFailure(sqlite3* handle, int code)
{
    return QSqlError(QString(), QString::fromUtf8(sqliteRowCalls().errmsg(handle)), QSqlError::StatementError,
                     QString::number(code));
}

// With a result, its message and SQLSTATE ("23505" for a duplicate key); without one, the
// connection's latest message and no code. It must run before the result is cleared, since both
// texts belong to the result.
QSqlError pgFailure(pg_conn* connection, const PGresult* result = nullptr)
{
    const char* message = result ? pq().PQresultErrorMessage(result) : pq().PQerrorMessage(connection);
    const char* state = result ? pq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return QSqlError(QString(), QString::fromUtf8(message).trimmed(), QSqlError::StatementError,
                     state ? QString::fromLatin1(state) : QString());
}

// The names go into the statement as they are given, so one that needs quotes has to arrive
// quoted.
QByteArray columnList(const QStringList& columns)
{
    return columns.join(QStringLiteral(", ")).toUtf8();
}

// Steps one SELECT a row at a time, so memory holds a row and not the table. The statement has no
// ORDER BY: the order of rows is the engine's choice. It stays open until the destructor finalizes
// it, so the reader has to be gone before its connection closes.
class SqliteReader final : public TableRowsReader
{
public:
    SqliteReader(const QSqlDatabase& db, const QString& table, const QStringList& columns, TableValueKinds kinds)
        : m_calls(sqliteRowCalls()), m_handle(sqliteHandleOf(db)), m_kinds(std::move(kinds))
    {
        m_row.resize(columns.size());
        if (!m_calls.found || !m_handle) {
            m_error = notReachable(QStringLiteral("The embedded database's own functions cannot be reached."));
            return;
        }
        const QByteArray sql = "SELECT " + columnList(columns) + " FROM " + table.toUtf8();
        Sql::countStatement();
        // A failed prepare leaves m_statement null, so next() returns false and the destructor has
        // nothing to finalize.
        if (const int code = m_calls.prepare(m_handle, sql.constData(), int(sql.size()), &m_statement, nullptr);
            code != SQLITE_OK)
            m_error = sqliteFailure(m_handle, code);
    }
    ~SqliteReader() override
    {
        if (m_statement)
            m_calls.finalize(m_statement);
    }

    // False stands for the table's end as well as for a failure; m_error tells them apart.
    bool next() override
    {
        if (!m_statement || m_error.isValid())
            return false;
        const int code = m_calls.step(m_statement);
        if (code == SQLITE_DONE)
            return false;
        if (code != SQLITE_ROW) {
            m_error = sqliteFailure(m_handle, code);
            return false;
        }
        for (int i = 0; i < m_row.size(); ++i)
            read(i);
        return true;
    }

private:
    // Sets the kind and the member that goes with it; the other members keep what an earlier row
    // left there, so a value is read by its kind.
    void read(int i)
    {
        TableValue& value = m_row[i];
        const int stored = m_calls.columnType(m_statement, i);
        if (stored == SQLITE_NULL) {
            value.kind = TableValue::Kind::Null;
            return;
        }
        // A text column's values are its texts whatever they look like; a number column's keep what
        // the file holds, a text among them included.
        const TableValue::Kind declared = m_kinds.value(i, TableValue::Kind::Text);
        // SQLite stores 12.0 in a NUMERIC column as the integer 12. With the column declared Real
        // the value keeps the kind Real, and both members are filled: integer 12 and real 12.0.
        if (declared != TableValue::Kind::Text && stored == SQLITE_INTEGER) {
            value.kind = declared;
            value.integer = m_calls.columnInt64(m_statement, i);
            value.real = double(value.integer);
            return;
        }
        // A fraction in a column declared Integer turns the value into a Real instead of being
        // cut: 2.5 stays 2.5.
        if (declared != TableValue::Kind::Text && stored == SQLITE_FLOAT) {
            value.kind = TableValue::Kind::Real;
            value.real = m_calls.columnDouble(m_statement, i);
            return;
        }
        // The text is asked for before its length, because columnText may convert the value and
        // columnBytes then counts the converted bytes: the integer 42 in a text column gives "42"
        // and 2. The engine keeps these bytes only until the next step or finalize.
        const auto* text = reinterpret_cast<const char*>(m_calls.columnText(m_statement, i));
        value.kind = TableValue::Kind::Text;
        value.text = QByteArrayView(text, m_calls.columnBytes(m_statement, i));
    }

    const SqliteRowCalls& m_calls;
    // Borrowed from Qt's connection, which closes it.
    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    // A column past the end of this list is read as Text.
    TableValueKinds m_kinds;
};

// Prepares one INSERT and runs it again for each row with new values bound. It begins and commits
// nothing itself: the rows belong to the transaction given to WriteTableRows.
class SqliteWriter final : public TableRowsWriter
{
public:
    SqliteWriter(const QSqlDatabase& db, const QString& table, const QStringList& columns)
        : m_calls(sqliteRowCalls()), m_handle(sqliteHandleOf(db))
    {
        if (!m_calls.found || !m_handle) {
            m_error = notReachable(QStringLiteral("The embedded database's own functions cannot be reached."));
            return;
        }
        const QByteArray sql = "INSERT INTO " + table.toUtf8() + " (" + columnList(columns) + ") VALUES (" +
                               Sql::placeholders(columns.size()).toUtf8() + ')';
        Sql::countStatement();
        if (const int code = m_calls.prepare(m_handle, sql.constData(), int(sql.size()), &m_statement, nullptr);
            code != SQLITE_OK)
            m_error = sqliteFailure(m_handle, code);
    }
    ~SqliteWriter() override
    {
        if (m_statement)
            m_calls.finalize(m_statement);
    }

    // The row needs a value for every column, in the constructor's order: sqlite3_reset keeps the
    // bindings, so a column left out would repeat the value of the row before.
    bool add(const QList<TableValue>& row) override
    {
        if (!m_statement || m_error.isValid())
            return false;
        for (int i = 0; i < row.size(); ++i) {
            const TableValue& value = row.at(i);
            switch (value.kind) {
            case TableValue::Kind::Null:
                // SQLite numbers parameters from 1, the row's values start at 0.
                m_calls.bindNull(m_statement, i + 1);
                break;
            case TableValue::Kind::Integer:
                m_calls.bindInt64(m_statement, i + 1, value.integer);
                break;
            case TableValue::Kind::Real:
                m_calls.bindDouble(m_statement, i + 1, value.real);
                break;
            case TableValue::Kind::Text:
                // Bound for this one step: the text lives until the row is written.
                m_calls.bindText(m_statement, i + 1, value.text.data(), int(value.text.size()), SQLITE_STATIC);
                break;
            }
        }
        const int code = m_calls.step(m_statement);
        // Reset whether or not the step succeeded, so that the statement is ready for the next
        // row. After a failed step the reset reports the same failure again, so the message is
        // still there for sqliteFailure.
        m_calls.reset(m_statement);
        if (code != SQLITE_DONE) {
            m_error = sqliteFailure(m_handle, code);
            return false;
        }
        return true;
    }

    // Each row was written by its own step, so nothing is left to send; what remains to say is
    // whether the prepare or a row failed.
    bool finish() override { return !m_error.isValid(); }

private:
    const SqliteRowCalls& m_calls;
    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

// COPY's text form of a value in the stream's row: NULL as \N, the separators and the escape
// character escaped; a number written exactly (the shortest text that reads back as the same double).
void appendCopyText(QByteArray& out, const TableValue& value)
{
    // Enough for the longest number: a 64-bit integer takes up to 20 characters, the shortest
    // exact form of a double up to 24, as in -2.2250738585072014e-308.
    char digits[32];
    switch (value.kind) {
    case TableValue::Kind::Null:
        // Written past the escaping below. A text that is itself \N leaves there with its
        // backslash doubled, so the two cannot be confused; an empty text becomes an empty field,
        // which is not NULL either.
        out += "\\N";
        return;
    case TableValue::Kind::Integer:
        out.append(digits, std::to_chars(digits, digits + sizeof digits, value.integer).ptr - digits);
        return;
    case TableValue::Kind::Real:
        // These are PostgreSQL's own spellings, which PgReader looks for as well; to_chars would
        // write nan and inf.
        if (std::isnan(value.real))
            out += "NaN";
        else if (std::isinf(value.real))
            out += value.real > 0 ? "Infinity" : "-Infinity";
        else
            out.append(digits, std::to_chars(digits, digits + sizeof digits, value.real).ptr - digits);
        return;
    case TableValue::Kind::Text:
        break;
    }
    // 'from' marks the first byte not yet copied, so runs without special characters are appended
    // whole. For a, tab, b the tab appends "a" and its escape and moves 'from' to b, which the
    // last append adds.
    const char* from = value.text.data();
    const char* end = from + value.text.size();
    for (const char* c = from; c != end; ++c) {
        const char* escaped = nullptr;
        // Looking at single bytes suits UTF-8: every byte of a multi-byte character is 0x80 or
        // above and matches none of these.
        switch (*c) {
        case '\\':
            escaped = "\\\\";
            break;
        case '\n':
            escaped = "\\n";
            break;
        case '\r':
            escaped = "\\r";
            break;
        case '\t':
            escaped = "\\t";
            break;
        default:
            continue;
        }
        out.append(from, c - from);
        out += escaped;
        from = c + 1;
    }
    out.append(from, end - from);
}

// Rows are sent in pieces of about this size: large enough that a piece costs the stream little,
// small enough that the program's memory stays flat whatever the table's size.
constexpr qsizetype kCopyPieceBytes = 1 << 20;

// Sends the rows as COPY text. m_streaming is true from the server's consent until finish() ends
// the stream; in between the connection is in copy mode and can run no other statement.
class PgWriter final : public TableRowsWriter
{
public:
    PgWriter(const QSqlDatabase& db, const QString& table, const QStringList& columns, bool madeInTransaction)
        : m_connection(PgConnectionOf(db))
    {
        if (!m_connection) {
            m_error = notReachable(QStringLiteral("The connection is not open."));
            return;
        }
        // PostgreSQL accepts FREEZE only for a table created or truncated in the current
        // transaction, and fails the command otherwise, so madeInTransaction must be true only
        // then. The rows are stored already frozen, which spares a later vacuum the work.
        const QByteArray command = "COPY " + table.toUtf8() + " (" + columnList(columns) + ") FROM STDIN" +
                                   (madeInTransaction ? " WITH (FREEZE)" : "");
        Sql::countStatement();
        // PQexec can return null, as when memory runs out. libpq reads a null result's status as a
        // fatal error, pgFailure then takes the connection's message, and PQclear accepts null.
        PGresult* started = pq().PQexec(m_connection, command.constData());
        if (pq().PQresultStatus(started) == PGRES_COPY_IN)
            m_streaming = true;
        else
            m_error = pgFailure(m_connection, started);
        pq().PQclear(started);
        // add() measures the piece only after a whole row is in it, so a piece can pass the limit
        // by its last row; the extra bytes are room for that.
        m_piece.reserve(kCopyPieceBytes + 4096);
    }
    ~PgWriter() override
    {
        // A stream left open would hold the connection: it is ended as failed, which undoes its rows.
        if (m_streaming) {
            pq().PQputCopyEnd(m_connection, "the copy was stopped");
            drainResults();
        }
    }

    bool add(const QList<TableValue>& row) override
    {
        if (!m_streaming)
            return false;
        for (int i = 0; i < row.size(); ++i) {
            if (i > 0)
                m_piece += '\t';
            appendCopyText(m_piece, row.at(i));
        }
        m_piece += '\n';
        // True means the row was gathered or passed on, not that the server accepted it: a value
        // it refuses may show only at finish().
        return m_piece.size() < kCopyPieceBytes || sendPiece();
    }

    bool finish() override
    {
        if (!m_streaming)
            return false;
        // When this fails m_streaming stays true, so the destructor still ends the stream.
        if (!m_piece.isEmpty() && !sendPiece())
            return false;
        // Cleared before the end is sent, so that the destructor does not end the stream a second
        // time if a step below fails.
        m_streaming = false;
        // A null message ends the copy as complete; a text, as in the destructor, makes the server
        // fail it.
        if (pq().PQputCopyEnd(m_connection, nullptr) != 1) {
            m_error = pgFailure(m_connection);
            return false;
        }
        return drainResults();
    }

private:
    bool sendPiece()
    {
        // Pieces need not match rows, the server reads one stream of bytes. A return of 1 means
        // libpq is done with the buffer, so it can be emptied.
        if (pq().PQputCopyData(m_connection, m_piece.constData(), int(m_piece.size())) != 1) {
            m_error = pgFailure(m_connection);
            return false;
        }
        m_piece.clear();
        return true;
    }

    // Reads results until libpq gives null, without which the connection would not take its next
    // statement. The first failure is kept as the error, and the loop goes on after it for that
    // reason.
    bool drainResults()
    {
        bool copied = true;
        while (PGresult* result = pq().PQgetResult(m_connection)) {
            if (pq().PQresultStatus(result) != PGRES_COMMAND_OK && copied) {
                copied = false;
                m_error = pgFailure(m_connection, result);
            }
            pq().PQclear(result);
        }
        return copied;
    }

    pg_conn* m_connection = nullptr;
    bool m_streaming = false;
    QByteArray m_piece;
};

// A field of COPY's text form read back: its escapes undone into 'scratch' where it has any.
QByteArrayView unescapeCopyField(QByteArrayView field, QByteArray& scratch)
{
    // A field without escapes is returned as a view of the line itself, with nothing copied.
    if (!field.contains('\\'))
        return field;
    scratch.clear();
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        // A backslash that ends the field has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == field.size()) {
            scratch += c;
            continue;
        }
        // Escape and character are consumed together, so a doubled backslash followed by n gives a
        // backslash and an n, not a line break. appendCopyText writes no \b, \f or \v, but the
        // server does in its output.
        switch (const char e = field.at(++i)) {
        case 'n':
            scratch += '\n';
            break;
        case 'r':
            scratch += '\r';
            break;
        case 't':
            scratch += '\t';
            break;
        case 'b':
            scratch += '\b';
            break;
        case 'f':
            scratch += '\f';
            break;
        case 'v':
            scratch += '\v';
            break;
        default:
            scratch += e;
        }
    }
    return scratch;
}

// Reads the table as COPY text, a line for each row. A row's texts point into m_line or m_scratch,
// both reused by the following next(), so a caller that keeps a text has to copy it first.
class PgReader final : public TableRowsReader
{
public:
    PgReader(const QSqlDatabase& db, const QString& table, const QStringList& columns, TableValueKinds kinds)
        : m_connection(PgConnectionOf(db)), m_kinds(std::move(kinds))
    {
        m_row.resize(columns.size());
        // A buffer for each column, since the unescaped texts of one row have to stay valid side
        // by side.
        m_scratch.resize(columns.size());
        if (!m_connection) {
            m_error = notReachable(QStringLiteral("The connection is not open."));
            return;
        }
        const QByteArray command = "COPY " + table.toUtf8() + " (" + columnList(columns) + ") TO STDOUT";
        Sql::countStatement();
        PGresult* started = pq().PQexec(m_connection, command.constData());
        if (pq().PQresultStatus(started) == PGRES_COPY_OUT)
            m_streaming = true;
        else
            m_error = pgFailure(m_connection, started);
        pq().PQclear(started);
    }
    ~PgReader() override
    {
        freeLine();
        // The rest of a stream left part-read is read and dropped: the connection serves again after.
        while (m_streaming && next()) {
        }
    }

    bool next() override
    {
        if (!m_streaming)
            return false;
        freeLine();
        // The last argument 0 makes the call wait for a whole row, so the length is never 0 here.
        // Below zero there is no row: -1 is the stream's end, -2 a failure.
        const int length = pq().PQgetCopyData(m_connection, &m_line, 0);
        if (length < 0) {
            m_streaming = false;
            m_line = nullptr;
            endStream(length == -2);
            return false;
        }
        return parse(QByteArrayView(m_line, length));
    }

private:
    void freeLine()
    {
        if (m_line)
            pq().PQfreemem(m_line);
        m_line = nullptr;
    }

    // The end of the data is not yet success: the server's final result says whether the COPY went
    // through. All results are read so that the connection can take its next statement, and the
    // first error is the one kept.
    void endStream(bool broken)
    {
        if (broken)
            m_error = pgFailure(m_connection);
        while (PGresult* result = pq().PQgetResult(m_connection)) {
            if (pq().PQresultStatus(result) != PGRES_COMMAND_OK && !m_error.isValid())
                m_error = pgFailure(m_connection, result);
            pq().PQclear(result);
        }
    }

    bool parse(QByteArrayView line)
    {
        if (line.endsWith('\n'))
            line.chop(1);
        // A tab inside a value arrives escaped, so a raw tab is always a separator. The last field
        // has none after it and runs to the end of the line.
        qsizetype from = 0;
        for (int i = 0; i < m_row.size(); ++i) {
            qsizetype end = line.indexOf('\t', from);
            if (end < 0)
                end = line.size();
            if (!read(i, line.sliced(from, end - from)))
                return false;
            from = end + 1;
        }
        return true;
    }

    bool read(int i, QByteArrayView field)
    {
        TableValue& value = m_row[i];
        // Compared before any escape is undone: a text that is itself \N arrives with two
        // backslashes and does not match.
        if (field == "\\N") {
            value.kind = TableValue::Kind::Null;
            return true;
        }
        // Here only the member of the value's kind is set, while SqliteReader fills 'real' beside
        // 'integer'.
        value.kind = m_kinds.value(i, TableValue::Kind::Text);
        const char* first = field.data();
        const char* last = first + field.size();
        switch (value.kind) {
        case TableValue::Kind::Integer:
            // The number has to reach the field's end: "12x" stops at the x and goes to the error
            // below.
            if (std::from_chars(first, last, value.integer).ptr == last)
                return true;
            break;
        case TableValue::Kind::Real:
            if (field == "NaN")
                value.real = std::numeric_limits<double>::quiet_NaN();
            else if (field == "Infinity" || field == "-Infinity")
                value.real = field.front() == '-' ? -HUGE_VAL : HUGE_VAL;
            else if (std::from_chars(first, last, value.real).ptr != last)
                break;
            return true;
        default:
            value.text = unescapeCopyField(field, m_scratch[i]);
            return true;
        }
        m_error =
            QSqlError(QString(),
                      QStringLiteral("The value \"") + QString::fromUtf8(field) + QStringLiteral("\" is not a number."),
                      QSqlError::StatementError);
        return false;
    }

    pg_conn* m_connection = nullptr;
    TableValueKinds m_kinds;
    bool m_streaming = false;
    // Allocated by libpq for each row, and so released with PQfreemem.
    char* m_line = nullptr;
    QList<QByteArray> m_scratch;
};

} // namespace

// The reader is returned even when its start failed; the failure is in its error. A driver other
// than PostgreSQL's gets the SQLite reader, which reports a handle that is not SQLite's as not
// reachable.
std::unique_ptr<TableRowsReader> ReadTableRows(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                                               const TableValueKinds& kinds)
{
    if (db.driver()->dbmsType() == QSqlDriver::PostgreSQL)
        return std::make_unique<PgReader>(db, table, columns, kinds);
    return std::make_unique<SqliteReader>(db, table, columns, kinds);
}

// madeInTransaction matters to PostgreSQL alone, where it adds FREEZE; the SQLite writer has no
// use for it.
std::unique_ptr<TableRowsWriter> WriteTableRows(Transaction& transaction, const QString& table,
                                                const QStringList& columns, bool madeInTransaction)
{
    const QSqlDatabase db = transaction.db();
    if (db.driver()->dbmsType() == QSqlDriver::PostgreSQL)
        return std::make_unique<PgWriter>(db, table, columns, madeInTransaction);
    return std::make_unique<SqliteWriter>(db, table, columns);
}
