// Times the whole-profile CSV export and the hand-held logbook build of one month on a database
// filled by quorvel_datagen, and prints the time and rows a second of each. It writes its files to
// a folder of its own and changes nothing in the database.
//
//   quorvel_export_bench --db "Provider=SQLite;Data Source=/tmp/bench.db" --month 2026/11

#include <export/HandHeldFiles.h>
#include <export/TableExports.h>
#include <platform/Heap.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <toolkit/ToolDatabase.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

namespace {

qint64 count(const QString& sql, const QVariantList& params = {})
{
    return Sql::scalar(Db::main(), sql, params).value_or(0).toLongLong();
}

template <typename Build> bool timed(const char* what, qint64 rows, Build build)
{
    QElapsedTimer timer;
    timer.start();
    const bool ok = build();
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%-32s %10lld rows %9.2f s %12.0f rows/s%s\n", what, rows, seconds, seconds > 0 ? rows / seconds : 0.0,
                ok ? "" : "  FAILED");
    std::fflush(stdout);
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    Heap::keepFreedMemory();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_export_bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the profile CSV export and the hand-held logbook build on a generated database."));
    parser.addHelpOption();
    Tool::addDatabaseOption(parser);
    parser.addOptions({
        {QStringLiteral("month"),
         QStringLiteral("Month of the hand-held build, YYYY/MM (default the month of the latest live entry)."),
         QStringLiteral("month")},
        {QStringLiteral("folder"), QStringLiteral("Folder for the written files (default a temporary folder)."),
         QStringLiteral("path")},
    });
    parser.process(app);

    Tool::ConsolePrompt prompt;
    Prompt::setHandler(&prompt);
    if (!Tool::openDatabase(Tool::connectString(parser)))
        return 1;

    QString month = parser.value(QStringLiteral("month"));
    if (month.isEmpty())
        month = Sql::scalar(Db::main(), QStringLiteral("SELECT MAX(ReferDate) FROM Logbook"))
                    .value_or(QString())
                    .toString()
                    .left(7);
    const auto first = Vb::CDate(month + QStringLiteral("/01"));
    if (!first) {
        std::fprintf(stderr, "No month to build: give --month YYYY/MM.\n");
        return 2;
    }
    const QDate last = first->addMonths(1).addDays(-1);
    QString folder = parser.value(QStringLiteral("folder"));
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/quorvel-export-bench");
    QDir().mkpath(folder);
    gWorkAreaPath = gNetworkPath = QDir(folder).absolutePath() + QLatin1Char('/');
    // An administrator sees every profile.
    gAuthorized = true;

    const qint64 profiles = count(QStringLiteral("SELECT COUNT(*) FROM Profile"));
    const qint64 entries = count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE ReferDate >= ? AND ReferDate <= ?"),
                                 {Vb::dbDate(*first), Vb::dbDate(last)});
    std::printf("Profiles: %lld, entries of %s: %lld\n", profiles, qPrintable(month), entries);
    bool ok = timed("whole-profile CSV export", profiles, [] { return BuildAllProfileCSV(); });
    ok = timed("hand-held logbook build (month)", entries, [&] { return BuildHostTable(*first, last); }) && ok;
    Db::close(Db::kMain);
    return ok ? 0 : 1;
}
