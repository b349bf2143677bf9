#pragma once

#include <platform/db/Db.h>
#include <platform/db/PgPipeline.h>
#include <platform/db/Sql.h>

#include <QSqlDatabase>

#include <gtest/gtest.h>

// Ends the server session of the test's own PostgreSQL connection, as an administrator or a
// server restart would, and waits until it is gone. Only that session: it is found by the process
// id the connection itself reports, and ended from a second connection. Others on the cluster
// (the same role among them) are never touched.
inline void EndSessionOf(qint64 pid)
{
    ASSERT_NE(pid, 0) << "not an open PostgreSQL connection";
    Db::ScopedConnection other(qEnvironmentVariable("QUORVEL_TEST_PG"));
    ASSERT_TRUE(other.isOpen()) << other.error().toStdString();
    // With a time-out the server answers once the process has ended.
    QSqlError error;
    const auto ended =
        Sql::scalar(other.db(), QStringLiteral("SELECT pg_terminate_backend(CAST(? AS integer), 5000)"), {pid}, &error);
    ASSERT_TRUE(ended && ended->toBool()) << error.text().toStdString();
}

inline void EndOwnSession(const QSqlDatabase& db)
{
    EndSessionOf(PgPipeline::session(db));
}
