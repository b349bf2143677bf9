#include "RoundTrips.h"

#include <platform/db/PgConnection.h>
#include <platform/db/Sql.h>

#include <QByteArray>
#include <QList>

#include <libpq-fe.h>

RoundTrips::RoundTrips(const QSqlDatabase& db) : m_connection(PgConnectionOf(db))
{
    if (!m_connection) {
        m_statements = Sql::statementCount();
        return;
    }
    m_trace = std::tmpfile();
    PQtrace(m_connection, m_trace);
    PQsetTraceFlags(m_connection, PQTRACE_SUPPRESS_TIMESTAMPS);
}

RoundTrips::~RoundTrips()
{
    if (!m_trace)
        return;
    PQuntrace(m_connection);
    std::fclose(m_trace);
}

int RoundTrips::count()
{
    if (!m_trace) {
        const qint64 now = Sql::statementCount();
        const int trips = int(now - m_statements);
        m_statements = now;
        return trips;
    }
    // Lines "F <length> <message> ...": what the program sent, one message a line.
    std::fflush(m_trace);
    std::rewind(m_trace);
    QByteArray text;
    char buffer[4096];
    while (const size_t read = std::fread(buffer, 1, sizeof buffer, m_trace))
        text.append(buffer, qsizetype(read));
    int trips = 0;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() >= 3 && fields.at(0) == "F" && (fields.at(2) == "Query" || fields.at(2) == "Sync"))
            ++trips;
    }
    // Start again on an empty trace.
    PQuntrace(m_connection);
    std::fclose(m_trace);
    m_trace = std::tmpfile();
    PQtrace(m_connection, m_trace);
    PQsetTraceFlags(m_connection, PQTRACE_SUPPRESS_TIMESTAMPS);
    return trips;
}
