#include "FreshCopy.h"

#include <platform/db/ConnectionString.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

#include <unistd.h>

namespace {

bool copySqlite(const ConnectionString& target, const QString& source, QString* error)
{
    const QString file = target.value(QStringLiteral("Data Source"));
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file + suffix);
    if (!QFile::copy(source, file)) {
        *error = QStringLiteral("Cannot copy ") + source + QStringLiteral(" to ") + file;
        return false;
    }
    // The copy's pages on the disk before the run, not written back while it syncs its own: the
    // larger of two kept databases would otherwise slow its program's commits the more.
    QFile copy(file);
    if (copy.open(QIODevice::ReadWrite) && ::fsync(copy.handle()) == 0)
        return true;
    *error = QStringLiteral("Cannot sync the copy ") + file;
    return false;
}

// A schema made anew from a dump of it (pg_dump -Fc -n SCHEMA): for a user who may not create
// databases, whose runs each take a schema of the developer's own database.
bool restoreSchema(const ConnectionString& target, const QString& dump, QString* error)
{
    const QString schema = target.value(QStringLiteral("Schema"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), target.value(QStringLiteral("Password")));
    const QStringList server{QStringLiteral("-h"), target.value(QStringLiteral("Server")),
                             QStringLiteral("-p"), target.value(QStringLiteral("Port")),
                             QStringLiteral("-U"), target.value(QStringLiteral("User ID")),
                             QStringLiteral("-d"), target.value(QStringLiteral("Database"))};
    const auto run = [&](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        if (process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return true;
        *error = program + QStringLiteral(" failed on ") + schema;
        return false;
    };
    // Names of the developer's own schemas, as in the dump. A restore leaves the tables without
    // statistics, which a copy by template keeps: they are gathered again, for this schema alone.
    return run(QStringLiteral("psql"),
               QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-c"),
                           QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE")} +
                   server) &&
           run(QStringLiteral("pg_restore"), QStringList{QStringLiteral("--no-owner")} + server + QStringList{dump}) &&
           run(QStringLiteral("psql"),
               QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-c"),
                           QStringLiteral("DO $$DECLARE t text; BEGIN FOR t IN SELECT tablename FROM pg_tables WHERE "
                                          "schemaname = lower('") +
                               schema + QStringLiteral("') LOOP EXECUTE 'ANALYZE ") + schema +
                               QStringLiteral(".' || quote_ident(t); END LOOP; END$$")} +
                   server);
}

bool copyPostgres(const ConnectionString& target, const QString& source, QString* error)
{
    if (target.has(QStringLiteral("Schema")))
        return restoreSchema(target, source, error);
    const QString name = QStringLiteral("quorvel_fresh_copy");
    bool done = false;
    {
        QSqlDatabase server = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        server.setHostName(target.value(QStringLiteral("Server")));
        server.setPort(target.value(QStringLiteral("Port")).toInt());
        server.setUserName(target.value(QStringLiteral("User ID")));
        server.setPassword(target.value(QStringLiteral("Password")));
        server.setDatabaseName(QStringLiteral("postgres"));
        if (!server.open()) {
            *error = server.lastError().text();
        } else {
            // Names of the developer's own databases; quoted as identifiers.
            const QString database = target.value(QStringLiteral("Database"));
            QSqlQuery query(server);
            done = query.exec(QStringLiteral("DROP DATABASE IF EXISTS \"") + database + QLatin1Char('"')) &&
                   query.exec(QStringLiteral("CREATE DATABASE \"") + database + QStringLiteral("\" TEMPLATE \"") +
                              source + QLatin1Char('"'));
            if (!done)
                *error = query.lastError().text();
            // The copy's pages written out before the run rather than by a checkpoint within it.
            // Only a superuser or a member of pg_checkpoint may; the run goes ahead without.
            else
                query.exec(QStringLiteral("CHECKPOINT"));
            server.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

} // namespace

bool MakeFreshCopy(const QString& connection, const QString& source, QString* error)
{
    const ConnectionString target = ConnectionString::parse(connection);
    switch (target.provider()) {
    case ConnectionString::Provider::Sqlite:
        return copySqlite(target, source, error);
    case ConnectionString::Provider::Postgres:
        return copyPostgres(target, source, error);
    case ConnectionString::Provider::Unknown:
        break;
    }
    *error = QStringLiteral("The connection names no known provider.");
    return false;
}

double ProgramFigures::value(const QString& name) const
{
    const qsizetype at = names.indexOf(name);
    return at < 0 ? -1.0 : values.at(at);
}

bool RunForFigures(const QString& program, const QStringList& arguments, ProgramFigures* figures)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    QByteArray pending;
    auto readLines = [&] {
        pending += process.readAllStandardOutput();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.size() == 3 && parts.at(0) == QLatin1String("figure")) {
                figures->names << parts.at(1);
                figures->values << parts.at(2).toDouble();
            } else {
                std::printf("    %s\n", qPrintable(line));
                std::fflush(stdout);
            }
        }
    };
    while (!process.waitForFinished(200))
        readLines();
    readLines();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void TellFigure(const QString& name, double value)
{
    std::printf("figure %s %.6f\n", qPrintable(name), value);
    std::fflush(stdout);
}

QString LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 0);
}
