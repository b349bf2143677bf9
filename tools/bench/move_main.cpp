// Times the copy of a site's database into the other engine (the maintenance program's
// --copy-database) beside the engine's own tools moving the same rows:
//   1. the embedded file into a PostgreSQL schema made anew, then pg_dump -Fc of that schema
//      (untimed) restored by pg_restore into the database with the schema gone (timed the same way:
//      the program's run from its start to its end);
//   2. that PostgreSQL schema into a new embedded file, beside sqlite3 reading the source file's
//      .dump (made untimed) into another new file.
// Each line gives the times, their ratio and the goal (at most 2). Measure on an optimised build,
// the database made by quorvel_datagen (1,000,000 entries):
//
//   quorvel_move_bench --source /tmp/quorvel-1m.db \
//       --pg "Provider=PostgreSQL;Server=localhost;Port=5432;Database=quorvel_bench;User ID=quorvel_ci"
//
// The schema (--schema, quorvel_move by default) and the files in --folder are made anew and left for
// a look; the connection's user makes schemas in its database. pg_dump, pg_restore and sqlite3 are
// taken from the path.

#include "FreshCopy.h"

#include <maintenance/DatabaseCopy.h>
#include <platform/Heap.h>
#include <platform/Prompt.h>
#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <schema/AllSchemas.h>
#include <toolkit/ToolDatabase.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

namespace {

constexpr double kGoal = 2.0;

struct Settings
{
    QString source; // the embedded file
    QString server; // the PostgreSQL connection, without a schema
    QString schema;
    QString folder;
};

QString sqliteString(const QString& file)
{
    return QStringLiteral("Provider=SQLite;Data Source=") + file;
}

void removeFile(const QString& file)
{
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(file + suffix);
}

// Runs one statement on the server database (no schema), for the schemas the runs make and drop.
bool onServer(const Settings& settings, const QString& sql)
{
    Db::ScopedConnection server(settings.server);
    QSqlError error;
    if (server.isOpen() && Sql::exec(server.db(), sql, {}, &error))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(server.isOpen() ? error.text() : server.error()));
    return false;
}

// Runs the copy, telling each step as it begins and how long each kind of step took.
std::optional<double> timedCopy(const QString& source, const QString& target)
{
    QElapsedTimer clock;
    clock.start();
    QString kind;
    qint64 kindStart = 0;
    const auto endKind = [&] {
        if (!kind.isEmpty())
            Tool::say(
                QStringLiteral("    %1: %2 s").arg(kind).arg(double(clock.elapsed() - kindStart) / 1000.0, 0, 'f', 1));
    };
    const CopyOutcome outcome =
        CopyDatabase({source, target,
                      [](const QStringList& unknown) {
                          Tool::say(QStringLiteral("    left out: ") + unknown.join(QStringLiteral(", ")));
                          return true;
                      }},
                     [&](const CopyProgress& progress) {
                         const QString now = progress.step.section(QLatin1Char(' '), 0, 0);
                         if (now == kind)
                             return;
                         endKind();
                         kind = now;
                         kindStart = clock.elapsed();
                     });
    endKind();
    if (outcome.result != CopyOutcome::Result::Copied) {
        std::fprintf(stderr, "%s\n", qPrintable(outcome.message));
        return std::nullopt;
    }
    Tool::say(QStringLiteral("    %1 rows in %2 tables").arg(outcome.rows).arg(outcome.checks.size()));
    return double(outcome.milliseconds) / 1000.0;
}

// Runs a program to its end, its standard input read from 'input' when given; its time in seconds.
std::optional<double> timedProgram(const QString& program, const QStringList& arguments, const Settings& settings,
                                   const QString& input = QString(), const QString& output = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const ConnectionString server = ConnectionString::parse(settings.server);
    if (server.has(QStringLiteral("Password")))
        environment.insert(QStringLiteral("PGPASSWORD"), server.value(QStringLiteral("Password")));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!input.isEmpty())
        process.setStandardInputFile(input);
    if (!output.isEmpty())
        process.setStandardOutputFile(output);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s did not end well: %s\n", qPrintable(program), qPrintable(process.errorString()));
        return std::nullopt;
    }
    return double(clock.elapsed()) / 1000.0;
}

QStringList pgArguments(const Settings& settings)
{
    const ConnectionString server = ConnectionString::parse(settings.server);
    QStringList arguments{QStringLiteral("--host=") + server.value(QStringLiteral("Server")),
                          QStringLiteral("--username=") + server.value(QStringLiteral("User ID")),
                          QStringLiteral("--dbname=") + server.value(QStringLiteral("Database"))};
    if (server.has(QStringLiteral("Port")))
        arguments << QStringLiteral("--port=") + server.value(QStringLiteral("Port"));
    return arguments;
}

void tellRatio(const char* what, double copy, double beside, const char* besideName)
{
    std::printf("%s: the copy %.1f s, %s %.1f s, ratio %.2f (goal: at most %.1f)%s\n", what, copy, besideName, beside,
                copy / beside, kGoal, copy / beside <= kGoal ? "" : "  NOT MET");
    std::fflush(stdout);
}

bool intoServer(const Settings& settings)
{
    const QString schema = settings.schema;
    const QString target = settings.server + QStringLiteral(";Schema=") + schema;
    const QString aside = schema + QStringLiteral("_restored");
    if (!onServer(settings, QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE")) ||
        !onServer(settings, QStringLiteral("DROP SCHEMA IF EXISTS ") + aside + QStringLiteral(" CASCADE")))
        return false;
    Db::closeIdleConnections();
    Tool::say(QStringLiteral("The file into PostgreSQL (schema %1), load %2").arg(schema, LoadAverage()));
    const auto copied = timedCopy(sqliteString(settings.source), target);
    if (!copied)
        return false;

    const QString dump = QDir(settings.folder).filePath(QStringLiteral("quorvel_move.dump"));
    QFile::remove(dump);
    Tool::say(QStringLiteral("pg_dump -Fc of the copy (untimed)"));
    if (!timedProgram(QStringLiteral("pg_dump"),
                      pgArguments(settings) << QStringLiteral("-Fc") << QStringLiteral("--no-owner")
                                            << QStringLiteral("--schema=") + schema << QStringLiteral("--file=") + dump,
                      settings))
        return false;
    // The copy is put aside, so that pg_restore makes the schema anew in the database, as the copy did.
    Db::closeIdleConnections();
    if (!onServer(settings, QStringLiteral("ALTER SCHEMA ") + schema + QStringLiteral(" RENAME TO ") + aside))
        return false;
    Tool::say(QStringLiteral("pg_restore of the dump, load %1").arg(LoadAverage()));
    const auto restored = timedProgram(QStringLiteral("pg_restore"),
                                       pgArguments(settings) << QStringLiteral("--no-owner") << dump, settings);
    if (!restored)
        return false;
    // The copy is kept under its name for the second run; pg_restore's goes.
    if (!onServer(settings, QStringLiteral("DROP SCHEMA ") + schema + QStringLiteral(" CASCADE")) ||
        !onServer(settings, QStringLiteral("ALTER SCHEMA ") + aside + QStringLiteral(" RENAME TO ") + schema))
        return false;
    tellRatio("The file into PostgreSQL", *copied, *restored, "pg_restore");
    return true;
}

bool intoFile(const Settings& settings)
{
    const QString copy = QDir(settings.folder).filePath(QStringLiteral("quorvel_move_copy.db"));
    const QString loaded = QDir(settings.folder).filePath(QStringLiteral("quorvel_move_loaded.db"));
    const QString dump = QDir(settings.folder).filePath(QStringLiteral("quorvel_move.sql"));
    removeFile(copy);
    removeFile(loaded);
    Db::closeIdleConnections();
    Tool::say(QStringLiteral("PostgreSQL (schema %1) into a file, load %2").arg(settings.schema, LoadAverage()));
    const auto copied = timedCopy(settings.server + QStringLiteral(";Schema=") + settings.schema, sqliteString(copy));
    if (!copied)
        return false;
    Tool::say(QStringLiteral("sqlite3 .dump of the source (untimed)"));
    if (!timedProgram(QStringLiteral("sqlite3"), {settings.source, QStringLiteral(".dump")}, settings, QString(), dump))
        return false;
    Tool::say(QStringLiteral("sqlite3 reading the dump into a new file, load %1").arg(LoadAverage()));
    const auto read = timedProgram(QStringLiteral("sqlite3"), {loaded}, settings, dump);
    QFile::remove(dump);
    if (!read)
        return false;
    tellRatio("PostgreSQL into a file", *copied, *read, "sqlite3 reading its .dump");
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    Heap::keepFreedMemory();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_move_bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the copy of a database into the other engine beside "
                                                    "pg_restore and sqlite3 moving the same rows."));
    parser.addHelpOption();
    const QCommandLineOption sourceOption(QStringLiteral("source"), QStringLiteral("The embedded database file."),
                                          QStringLiteral("file"));
    const QCommandLineOption pgOption(QStringLiteral("pg"),
                                      QStringLiteral("The PostgreSQL connection string (or QUORVEL_DB)."),
                                      QStringLiteral("text"));
    const QCommandLineOption schemaOption(QStringLiteral("schema"), QStringLiteral("The schema made for the copy."),
                                          QStringLiteral("name"), QStringLiteral("quorvel_move"));
    const QCommandLineOption folderOption(QStringLiteral("folder"),
                                          QStringLiteral("The folder of the dump and the files made."),
                                          QStringLiteral("folder"), QDir::tempPath());
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("One direction: \"server\" (the file into PostgreSQL) or "
                                                       "\"file\" (PostgreSQL into a file, from the schema kept)."),
                                        QStringLiteral("direction"));
    parser.addOptions({sourceOption, pgOption, schemaOption, folderOption, onlyOption});
    parser.process(app);

    Tool::ConsolePrompt prompt;
    Prompt::setHandler(&prompt);
    Schema::setCatalogue(&QuorvelSchema);
    Settings settings{parser.value(sourceOption),
                      parser.isSet(pgOption) ? parser.value(pgOption) : qEnvironmentVariable("QUORVEL_DB"),
                      parser.value(schemaOption), parser.value(folderOption)};
    if (settings.source.isEmpty() || settings.server.isEmpty()) {
        std::fprintf(stderr, "Name the embedded file (--source) and the PostgreSQL database (--pg or QUORVEL_DB).\n");
        return 2;
    }
    const QString only = parser.value(onlyOption);
    const bool done = (only == QLatin1String("file") || intoServer(settings)) &&
                      (only == QLatin1String("server") || intoFile(settings));
    return done ? 0 : 1;
}
