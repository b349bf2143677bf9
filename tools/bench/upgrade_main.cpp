// Times the upgrade of a database of an earlier level (the schema check and the update ladder, as
// at the desk program's start) beside the same work done by raw statements at the engine's own
// shell (sqlite3, psql): the columns added, the element tables made, their rows in one INSERT ...
// SELECT per table and their indexes made after the rows, the level written. Each run works on a
// fresh copy of a kept database; the two take turns. The program's side also tells the longest
// time its window stood without painting new text while it was up (the desk program's own window,
// on the platform QT_QPA_PLATFORM names, offscreen when none), and how long it worked before the window
// first opened (the connection and the schema check, which show nothing).
//
//   quorvel_upgrade_bench --db "Provider=SQLite;Data Source=/tmp/scratch.db" --source /db/81056-1M.db --runs 2
//
// With --only it does one part on the database as it is: the upgrade, or the raw statements'
// script (--script) written for it.

#include "FreshCopy.h"

#include <common/LogbookElements.h>
#include <platform/Heap.h>
#include <platform/Prompt.h>
#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>
#include <schema/AllSchemas.h>
#include <startup/StartupSchema.h>
#include <startup/UpdateLadder.h>
#include <startup/frmStatus.h>
#include <toolkit/ToolDatabase.h>

#include <QCommandLineParser>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kGoal = 2.0;

// The ladder's own window, watched: how long it stood without painting new text while it was up
// (what a person at the screen sees stand still), and what it showed the longest.
class ProgressClock final : public QObject, public StatusWindowProgress
{
public:
    void open() override
    {
        StatusWindowProgress::open();
        window()->lblStatus->installEventFilter(this);
        window()->lblProcess->installEventFilter(this);
        m_last = m_timer.elapsed();
        if (m_firstOpen < 0)
            m_firstOpen = m_last;
    }
    void setProcess(const QString& text) override
    {
        if (text != m_process)
            Tool::say(QStringLiteral("  %1 s: %2").arg(double(m_timer.elapsed()) / 1000.0, 0, 'f', 1).arg(text));
        m_process = text;
        StatusWindowProgress::setProcess(text);
    }
    void close() override
    {
        if (window())
            moved(QStringLiteral("(closed)"));
        StatusWindowProgress::close();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && window()) {
            const QString shown = window()->lblProcess->text() + QStringLiteral(": ") + window()->lblStatus->text();
            if (shown != m_shown)
                moved(shown);
        }
        return QObject::eventFilter(watched, event);
    }
    void start() { m_timer.start(); }
    qint64 longestStill() const { return m_longest; }
    // How long the work ran before the window first opened: all of it when the window never did.
    qint64 beforeWindow() const { return m_firstOpen < 0 ? m_timer.elapsed() : m_firstOpen; }
    QString stillestProcess() const { return m_longestProcess; }

private:
    void moved(const QString& next)
    {
        const qint64 now = m_timer.elapsed();
        if (now - m_last > m_longest) {
            m_longest = now - m_last;
            m_longestProcess = QStringLiteral("from \"") + m_shown + QStringLiteral("\" to \"") + next + QLatin1Char('"');
        }
        m_last = now;
        m_shown = next;
    }

    QElapsedTimer m_timer;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_firstOpen = -1;
    QString m_process;
    QString m_shown;
    QString m_longestProcess;
};

bool upgrade(const QString& connection)
{
    ProgressClock clock;
    SetUpdateProgress(&clock);
    QElapsedTimer timer;
    timer.start();
    clock.start();
    if (!Tool::openDatabase(connection))
        return false;
    TellFigure(QStringLiteral("upgrade-s"), double(timer.elapsed()) / 1000.0);
    TellFigure(QStringLiteral("longest-still-ms"), double(clock.longestStill()));
    TellFigure(QStringLiteral("before-window-ms"), double(clock.beforeWindow()));
    Tool::say(QStringLiteral("  the progress stood longest in: %1").arg(clock.stillestProcess()));
    Db::close(Db::kMain);
    return true;
}

// The statements a person would type at the engine's shell for the upgrade's work.
QStringList rawStatements(const QSqlDatabase& db)
{
    const Dialect dialect = Dialect::of(db);
    QStringList statements{QStringLiteral("BEGIN")};
    // The shell works under the settings the program's connection and its ladder take: SQLite's page
    // cache, the server's memory for building indexes.
    if (const QString bulk = dialect.bulkWorkSql(true); !bulk.isEmpty())
        statements << bulk;
    // psql says each system table ANALYZE passes over.
    if (dialect.engine() == Dialect::Engine::Postgres)
        statements.prepend(QStringLiteral("SET client_min_messages = error"));
    else
        statements.prepend(Db::kSqlitePageCacheSql);
    QList<Schema::Table> elementTables;
    for (const Schema::Part& part : QuorvelSchema()) {
        for (const Schema::Table& table : part.tables) {
            const QStringList columns = dialect.columnNames(db, table.name);
            if (table.name.startsWith(QLatin1String("LogElement"))) {
                elementTables << table;
                continue;
            }
            if (!columns.isEmpty() && RowVersion::carries(table) &&
                !columns.contains(RowVersion::kColumn, Qt::CaseInsensitive))
                statements << QStringLiteral("ALTER TABLE ") + table.name + QStringLiteral(" ADD COLUMN ") +
                                  RowVersion::kColumn + QLatin1Char(' ') + dialect.integerType() +
                                  QStringLiteral(" DEFAULT 0 NOT NULL");
        }
    }
    for (const Schema::Table& table : std::as_const(elementTables)) {
        statements << Schema::tableStatement(dialect, table);
        // The labels' own index first: it keeps each label once.
        if (table.name == kLogElementLabel)
            statements << Schema::indexStatement(dialect, table, table.indexes.constFirst());
    }
    statements << LogbookElementFillStatements(dialect)
               << QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = ") +
                      QString::number(kTopDBUpdateLevel, 'f', 0)
               << QStringLiteral("COMMIT");
    // The program refreshes the statistics of its tables after a climb; here every table has them.
    if (dialect.engine() == Dialect::Engine::Postgres)
        statements << QStringLiteral("ANALYZE");
    return statements;
}

// The raw statements for the database as it is, one a line, in one transaction.
bool writeScript(const QString& connection, const QString& path)
{
    QString error;
    if (!Db::open(connection, Db::kMain, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    const QStringList statements = rawStatements(Db::main());
    Db::close(Db::kMain);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(statements.join(QStringLiteral(";\n")).toUtf8() + ";\n");
    return true;
}

// Runs the script at the engine's own shell; its time in seconds, or below 0 when it failed.
double runScript(const QString& connection, const QString& script)
{
    const ConnectionString target = ConnectionString::parse(connection);
    QProcess shell;
    shell.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList arguments;
    QString program;
    if (target.provider() == ConnectionString::Provider::Sqlite) {
        program = QStringLiteral("sqlite3");
        arguments << QStringLiteral("-bail") << target.value(QStringLiteral("Data Source"))
                  << QStringLiteral(".read ") + script;
    } else {
        program = QStringLiteral("psql");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PGPASSWORD"), target.value(QStringLiteral("Password")));
        // A connection that names a schema reads its tables there, as the program's does.
        if (target.has(QStringLiteral("Schema")))
            environment.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c search_path=") +
                                                                target.value(QStringLiteral("Schema")) +
                                                                QStringLiteral(",public"));
        shell.setProcessEnvironment(environment);
        arguments << QStringLiteral("-X") << QStringLiteral("-q") << QStringLiteral("-v")
                  << QStringLiteral("ON_ERROR_STOP=1") << QStringLiteral("-h") << target.value(QStringLiteral("Server"))
                  << QStringLiteral("-p") << target.value(QStringLiteral("Port")) << QStringLiteral("-U")
                  << target.value(QStringLiteral("User ID")) << QStringLiteral("-d")
                  << target.value(QStringLiteral("Database")) << QStringLiteral("-f") << script;
    }
    QElapsedTimer timer;
    timer.start();
    shell.start(program, arguments);
    if (!shell.waitForFinished(-1) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0)
        return -1.0;
    return double(timer.elapsed()) / 1000.0;
}

} // namespace

int main(int argc, char* argv[])
{
    Heap::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_upgrade_bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the upgrade of an earlier level's database beside raw statements."));
    parser.addHelpOption();
    Tool::addDatabaseOption(parser);
    parser.addOptions({
        {QStringLiteral("only"), QStringLiteral("One part on the database as it is: upgrade or script."),
         QStringLiteral("part")},
        {QStringLiteral("script"), QStringLiteral("Where --only script writes the raw statements."),
         QStringLiteral("file")},
        {QStringLiteral("source"), QStringLiteral("The kept database each run copies (a file, or a database name)."),
         QStringLiteral("source")},
        {QStringLiteral("runs"), QStringLiteral("Runs of each side (default 2)."), QStringLiteral("n"),
         QStringLiteral("2")},
    });
    parser.process(app);
    const QString connection = Tool::connectString(parser);
    Tool::ConsolePrompt prompt;
    Prompt::setHandler(&prompt);
    Schema::setCatalogue(&QuorvelSchema);

    if (parser.isSet(QStringLiteral("only"))) {
        const QString part = parser.value(QStringLiteral("only"));
        const bool ok = part == QLatin1String("upgrade")  ? upgrade(connection)
                        : part == QLatin1String("script") ? writeScript(connection, parser.value(QStringLiteral("script")))
                                                          : false;
        return ok ? 0 : 1;
    }

    const QString source = parser.value(QStringLiteral("source"));
    const QString script = QDir::tempPath() + QStringLiteral("/quorvel_upgrade_bench.sql");
    const int runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());
    QList<double> ours, raw, still, unseen;
    Tool::say(QStringLiteral("Load average at the start: %1").arg(LoadAverage()));
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool program = (turn + run) % 2 == 0;
            QString error;
            if (!MakeFreshCopy(connection, source, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            Tool::say(QStringLiteral("Run %1, %2 (load %3)")
                          .arg(run + 1)
                          .arg(program ? QStringLiteral("the program") : QStringLiteral("raw statements"))
                          .arg(LoadAverage()));
            const QString self = QCoreApplication::applicationFilePath();
            ProgramFigures figures;
            if (program) {
                if (!RunForFigures(self, {QStringLiteral("--db"), connection, QStringLiteral("--only"),
                                          QStringLiteral("upgrade")},
                                   &figures))
                    return 1;
                ours << figures.value(QStringLiteral("upgrade-s"));
                still << figures.value(QStringLiteral("longest-still-ms"));
                unseen << figures.value(QStringLiteral("before-window-ms"));
                Tool::say(QStringLiteral("  %1 s, progress still at most %2 ms, %3 ms before the window")
                              .arg(ours.last())
                              .arg(still.last())
                              .arg(unseen.last()));
                continue;
            }
            if (!RunForFigures(self, {QStringLiteral("--db"), connection, QStringLiteral("--only"),
                                      QStringLiteral("script"), QStringLiteral("--script"), script},
                               &figures))
                return 1;
            const double seconds = runScript(connection, script);
            if (seconds < 0) {
                std::fprintf(stderr, "The raw statements failed.\n");
                return 1;
            }
            raw << seconds;
            Tool::say(QStringLiteral("  %1 s").arg(seconds));
        }
    }
    auto median = [](QList<double> values) {
        std::sort(values.begin(), values.end());
        const qsizetype n = values.size();
        return n == 0 ? 0.0 : (values.at((n - 1) / 2) + values.at(n / 2)) / 2.0;
    };
    Tool::say(QStringLiteral("Load average at the end: %1").arg(LoadAverage()));
    const double program = median(ours);
    const double statements = median(raw);
    Tool::say(
        QStringLiteral("upgrade, median of %1: program %2 s, raw statements %3 s, ratio %4 (goal %5: %6); "
                       "progress still at most %7 ms (goal 500), %8 ms before the window (goal 1000)")
            .arg(runs)
            .arg(program, 0, 'f', 1)
            .arg(statements, 0, 'f', 1)
            .arg(statements > 0 ? program / statements : 0.0, 0, 'f', 2)
            .arg(kGoal, 0, 'f', 1)
            .arg(statements > 0 && program / statements <= kGoal ? QStringLiteral("met") : QStringLiteral("not met"))
            .arg(*std::max_element(still.cbegin(), still.cend()), 0, 'f', 0)
            .arg(*std::max_element(unseen.cbegin(), unseen.cend()), 0, 'f', 0));
    return 0;
}
