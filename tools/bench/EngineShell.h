#pragma once

#include "LiteralSql.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QVariantList>

#include <optional>

// The engine's own shell (sqlite3 with .timer on, psql with \timing), kept open for a whole
// benchmark so that each statement can be timed right beside the program's own run of it, on
// the same machine state and in one warm session. Rows go to /dev/null: the time is the
// engine's and the transfer's, never the printing.
class EngineShell
{
public:
    explicit EngineShell(const QSqlDatabase& db);
    ~EngineShell();

    bool isRunning() const { return m_running; }
    // sqlite3 gives whole milliseconds, read off a millisecond clock at both ends: one time is
    // then off by up to a millisecond, the mean of many is not.
    bool wholeMilliseconds() const { return !m_postgres; }
    // The statement's time in nanoseconds as the shell reports it; none when the shell gave no
    // time for it (the shell then stops being used).
    std::optional<qint64> time(const QString& statement);

private:
    std::optional<QString> readLine(int timeoutMs);

    QProcess m_shell;
    QRegularExpression m_timeLine;
    bool m_postgres = false;
    bool m_running = false;
};

