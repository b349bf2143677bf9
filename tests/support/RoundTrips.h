#pragma once

#include <QSqlDatabase>

#include <cstdio>

struct pg_conn;

// Counts the round trips a connection makes to its database from construction to count(): on
// PostgreSQL the messages libpq sends that wait for the server's answer (a simple query, or the
// Sync that ends an extended-protocol exchange or a pipeline), read from libpq's protocol trace;
// on SQLite, which runs inside the program, the statements sent through the database layer
// (Sql::statementCount).
class RoundTrips
{
public:
    explicit RoundTrips(const QSqlDatabase& db);
    ~RoundTrips();
    RoundTrips(const RoundTrips&) = delete;
    RoundTrips& operator=(const RoundTrips&) = delete;

    // The round trips so far; the count then starts again from nought.
    int count();

private:
    pg_conn* m_connection = nullptr;
    std::FILE* m_trace = nullptr;
    qint64 m_statements = 0;
};
