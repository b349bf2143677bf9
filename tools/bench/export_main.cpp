// Times the whole-profile CSV export, the hand-held logbook build of one month and the logbook
// export of a year (three categories, four data-entry items, as an administrator) on a database
// filled by quorvel_datagen, and prints the time and rows a second of each. What each export reads
// (its SELECT, with the texts it reads beside its rows: the profiles' notes, the entries'
// continuations) also runs through sqlite3 or psql beside it, with the program's page cache, each
// export's time over its reads' printed against the goal (at most twice). The shell times each
// statement's second run, on a cache its first run filled; so the export is timed in its second
// run too, its first printed above it. It writes its files to a folder of its own; the only row it
// adds is the staff member it exports as.
//
//   quorvel_export_bench --db "Provider=SQLite;Data Source=/tmp/bench.db" --month 2026/11

#include "EngineShell.h"
#include "LiteralSql.h"

#include <common/modDatabaseCommon.h>
#include <export/HandHeldFiles.h>
#include <export/LogbookExportRun.h>
#include <export/TableExports.h>
#include <platform/Heap.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <toolkit/ToolDatabase.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

qint64 count(const QString& sql, const QVariantList& params = {})
{
    return Sql::scalar(Db::main(), sql, params).value_or(0).toLongLong();
}

template <typename Build> bool timed(const char* what, qint64 rows, Build build, double* took = nullptr);

// An export's first run, then the run timed against its reads, as the shell times theirs.
template <typename Build> bool timedWarm(const char* what, qint64 rows, Build build, double* took)
{
    const QByteArray firstRun = QByteArray(what) + " (first run)";
    const bool first = timed(firstRun.constData(), rows, build);
    return timed(what, rows, build, took) && first;
}

template <typename Build> bool timed(const char* what, qint64 rows, Build build, double* took)
{
    QElapsedTimer timer;
    timer.start();
    const bool ok = build();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (took)
        *took = seconds;
    std::printf("%-32s %10lld rows %9.2f s %12.0f rows/s%s\n", what, rows, seconds, seconds > 0 ? rows / seconds : 0.0,
                ok ? "" : "  FAILED");
    std::fflush(stdout);
    return ok;
}

// The staff member the logbook export runs as: an administrator who sees every category.
std::optional<qint32> exportMember()
{
    const QString profile = QStringLiteral("BENCHEXPORT");
    if (const auto id = Sql::scalar(
            Db::main(), QStringLiteral("SELECT ConciergeID FROM Zedodidur WHERE UserProfile = ?"), {profile});
        id && !Sql::isNull(*id))
        return id->toInt();
    const auto id = Sql::insertId(Db::main(),
                                  QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, AllLogs, Authorized) "
                                                 "VALUES (?, 'BX', ?, ?) RETURNING ConciergeID"),
                                  {profile, true, true});
    return id ? std::optional<qint32>(qint32(*id)) : std::nullopt;
}

// The year up to 'last': the three categories with the most entries in it, the first two items
// of the first and the first of the other two, sorted by category and reference date.
std::optional<LogbookExportRequest> yearExport(const QDate& last, const QString& path)
{
    LogbookExportRequest request;
    LogbookExportSelection& selection = request.selection;
    selection.dateRange = ExportDateRange{true, last.addYears(-1).addDays(1), last};
    selection.sort = {1, 0, 4, 0, 0, 0, 0, 0};
    QSqlQuery top =
        Sql::run(Db::main(),
                 QStringLiteral("SELECT L.EntryType, T.LogTypeID, COUNT(*) FROM Logbook L JOIN LogType T ON "
                                "T.LogType = L.EntryType WHERE L.ReferDate >= ? AND L.ReferDate <= ? "
                                "GROUP BY L.EntryType, T.LogTypeID ORDER BY 3 DESC, 1"),
                 {Vb::dbDate(selection.dateRange->from), Vb::dbDate(last)});
    while (selection.categoryNames.size() < 3 && top.next()) {
        const QString name = top.value(0).toString();
        const qint32 id = top.value(1).toInt();
        QList<BackPanelItem> items;
        const qint16 count = GetLogbookBackPanelItems(id, items);
        for (int i = 0; i < std::min<int>(count, selection.categoryNames.isEmpty() ? 2 : 1); ++i)
            request.items << ExportOutputItem{id, name, items.at(i).LabelText};
        selection.categoryNames << name;
        request.categoryIds.insert(name, id);
    }
    if (selection.categoryNames.isEmpty())
        return std::nullopt;
    request.path = path;
    return request;
}

constexpr double kGoal = 2.0;

// The statements' time in the engine's shell, each run twice so that the second is timed warm, as
// the export runs on a database the desk has been reading.
std::optional<qint64> shellTime(EngineShell& shell, const QList<std::pair<QString, QVariantList>>& statements)
{
    qint64 total = 0;
    for (const auto& [sql, params] : statements) {
        if (!shell.isRunning() || !shell.time(LiteralSql(sql, params)))
            return std::nullopt;
        const std::optional<qint64> took = shell.time(LiteralSql(sql, params));
        if (!took)
            return std::nullopt;
        total += *took;
    }
    return total;
}

// What the profile export reads, as statements alone: its own statement of the profiles' columns
// with their notes beside them, in the file's order, and, where the desk shows it, each profile's
// arrival indicators.
QList<std::pair<QString, QVariantList>> profileReads()
{
    const ProfileExportStatement profiles = AllProfilesStatement();
    QList<std::pair<QString, QVariantList>> reads{{profiles.sql, profiles.params}};
    if (GetBooleanValue(BoolOption::kMVCIProperty))
        reads.append({QStringLiteral("SELECT ProfileID, PreferenceSelection FROM ProfilePI WHERE PreferenceType = "
                                     "'Arrival Date' AND ProfileID IN (SELECT ProfileID FROM (") +
                          profiles.sql + QStringLiteral(") X) ORDER BY ProfileID, SequenceNo, PreferenceSelection"),
                      profiles.params});
    return reads;
}

// What the logbook export reads: its statement of the entries with their continuation texts.
QList<std::pair<QString, QVariantList>> logbookReads(const LogbookExportStatement& statement)
{
    return {{statement.sql, statement.params}};
}

void printBeside(const char* what, qint64 rows, double seconds, std::optional<qint64> raw)
{
    if (!raw) {
        std::printf("%s: the engine's shell gave no time\n", what);
        return;
    }
    const double rawSeconds = double(*raw) / 1e9;
    const double ratio = rawSeconds > 0 ? seconds / rawSeconds : 0.0;
    std::printf("%-32s %10lld rows %9.2f s (the same reads in the engine's shell); export/reads %.2f, goal at "
                "most %.0f: %s\n",
                what, rows, rawSeconds, ratio, kGoal, ratio <= kGoal ? "met" : "not met");
    std::fflush(stdout);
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
    // The export and its loaders open connections of their own.
    gConnectString = Tool::connectString(parser);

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
    EngineShell shell(Db::main());
    // The shell reads with the program's page cache, as the export does.
    if (Dialect::of(Db::main()).engine() == Dialect::Engine::Sqlite)
        shell.time(Db::kSqlitePageCacheSql);
    double profileSeconds = 0;
    bool ok = timedWarm(
        "whole-profile CSV export", profiles, [] { return BuildAllProfileCSV(); }, &profileSeconds);
    printBeside("raw reads (profiles)", profiles, profileSeconds, shellTime(shell, profileReads()));
    ok = timed(
             "hand-held logbook build (month)", entries, [&] { return BuildHostTable(*first, last); }, nullptr) &&
         ok;

    const auto member = exportMember();
    const auto request = yearExport(last, folder + QStringLiteral("/QrLogExport.csv"));
    if (!member || !request) {
        std::printf("logbook export (year)  FAILED: no staff member or no categories\n");
        return 1;
    }
    gConciergeID = *member;
    LogbookExportSelection selection = request->selection;
    selection.scope = ReadExportUserScope(Db::main(), nullptr).value_or(ExportUserScope{});
    const LogbookExportStatement statement = LogbookExportRead(Db::main(), selection);
    const qint64 yearRows =
        count(QStringLiteral("SELECT COUNT(*) FROM (") + statement.sql + QStringLiteral(") X"), statement.params);
    std::printf("Logbook export: %s; %lld items\n",
                qPrintable(request->selection.categoryNames.join(QStringLiteral(", "))), qint64(request->items.size()));
    ExportRunOutcome outcome;
    double yearSeconds = 0;
    ok = timedWarm(
             "logbook export (year)", yearRows,
             [&] {
                 QFile::remove(request->path);
                 outcome = RunLogbookExport(*request);
                 return outcome.result == ExportRunResult::Written && outcome.count == yearRows;
             },
             &yearSeconds) &&
         ok;
    printBeside("raw reads (year)", yearRows, yearSeconds, shellTime(shell, logbookReads(statement)));
    Db::close(Db::kMain);
    return ok ? 0 : 1;
}
