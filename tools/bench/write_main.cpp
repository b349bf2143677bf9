// Times the writes that keep the logbook's data-entry elements on a database filled by
// quorvel_datagen, beside the same work done by another build of this benchmark (the program from
// before the elements were kept): a save of a new entry and of a change, an import of entries in
// batches (the data generator's writer), the purge that moves a year of the logbook to the archive
// and the purge that deletes a year of the archive. Each run works on a fresh copy of a kept
// database; the two programs take turns, each on its own kept database.
//
//   quorvel_write_bench --db "Provider=SQLite;Data Source=/tmp/scratch.db" --source /db/now-1M.db \
//       --before /old/build-release/tools/quorvel_write_bench --before-source /db/before-1M.db --runs 3
//
// With --only it does one part, on the database as it is, and tells its figures to the program
// that started it.

#include "EngineShell.h"
#include "FreshCopy.h"
#include "Timings.h"
#include "WipeTiming.h"

#include "../datagen/GenContext.h"
#include "../datagen/LogbookData.h"

#include <common/Clock.h>
#include <logbook/LogbookStore.h>
#include <options/LogbookMaintenance.h>
#include <platform/Heap.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <toolkit/ToolDatabase.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <cstdio>

namespace {

// A figure's median beside the other build's at most this many times, and a purge's in every run
// at most kPurgeRunGoal times the other's run beside it, its median at most kPurgeGoal.
constexpr double kGoal = 1.5;
constexpr double kPurgeGoal = 1.25;
constexpr double kPurgeRunGoal = 1.5;

template <typename Operation> qint64 timed(Operation operation)
{
    QElapsedTimer timer;
    timer.start();
    operation();
    return timer.nsecsElapsed();
}

double seconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e9;
}

// The first category: its saves hold a head of two panel lines, as the store benchmark's do.
QString firstCategory()
{
    return Sql::scalar(Db::main(), QStringLiteral("SELECT LogType FROM LogType ORDER BY LogTypeID") +
                                       Dialect::of(Db::main()).limit(1))
        .value_or(QString())
        .toString();
}

// New entries, then a change of each: the medians of both.
bool timeSaves(int count)
{
    const QString category = firstCategory();
    Timings inserts, updates;
    for (int run = 0; run < count; ++run) {
        LogbookEntry entry;
        entry.entryType = category;
        entry.lastName = QStringLiteral("Bench");
        entry.referDate = QStringLiteral("2030/01/0") + QString::number(1 + run % 9);
        entry.referTime = QStringLiteral("19:30");
        entry.text = QStringLiteral("Party Size 4\r\nTime 19:30\r\n") + QString(380, QLatin1Char('n')) +
                     QStringLiteral(" (BM 2030/01/01 10:00)");
        const SaveStamp stamp{QStringLiteral("Bench Mark"), QStringLiteral("BM"), QDateTime::currentDateTime()};
        qint32 id = 0;
        inserts.add(timed([&] { id = InsertLogBook(entry, CardInput::none(), stamp); }));
        if (id == 0)
            return false;
        entry.text += QStringLiteral(" ~~~ Confirmed by phone (BM 2030/01/01 10:05)");
        entry.complete = true;
        bool updated = false;
        updates.add(timed([&] { updated = UpdateLogBook(entry, CardInput::unchanged(), stamp); }));
        if (!updated)
            return false;
    }
    TellFigure(QStringLiteral("save-new-ms"), inserts.medianMs());
    TellFigure(QStringLiteral("save-change-ms"), updates.medianMs());
    return true;
}

// Entries written in batches as the data generator writes them, none archived.
bool timeImport(qint64 entries)
{
    GenContext context{Random(7), Clock::today(), 5, 5000};
    LogbookDataOptions options;
    options.entries = entries;
    options.archiveAfterYears = 0;
    bool done = false;
    const qint64 took = timed([&] { done = GenerateLogbook(context, options); });
    TellFigure(QStringLiteral("import-s"), seconds(took));
    return done;
}

QDate oldestPlusYear(const QString& table)
{
    const auto first = Sql::scalar(Db::main(), QStringLiteral("SELECT MIN(ReferDate) FROM ") + table +
                                                   QStringLiteral(" WHERE ReferDate > ' '"));
    const std::optional<QDate> oldest = first ? Vb::CDate(first->toString()) : std::nullopt;
    return oldest ? oldest->addYears(1) : QDate();
}

// The archive's oldest year deleted, then the logbook's oldest year moved to the archive, each
// less its wipe, which is told as a figure of its own.
bool timePurges(WipeTimingPrompt& prompt)
{
    const QDate archived = oldestPlusYear(QStringLiteral("LogbookArch"));
    const QDate live = oldestPlusYear(QStringLiteral("Logbook"));
    if (!archived.isValid() || !live.isValid())
        return false;
    qint32 status = 0;
    const auto tell = [&prompt](const QString& name, qint64 took) {
        const qint64 wiping = prompt.takeWiping();
        TellFigure(name + QStringLiteral("-s"), seconds(took - wiping));
        TellFigure(name + QStringLiteral("-wipe-s"), seconds(wiping));
    };
    prompt.takeWiping();
    tell(QStringLiteral("archive-purge"), timed([&] { status = PurgeArchive(archived); }));
    if (status != 0)
        return false;
    tell(QStringLiteral("logbook-purge"), timed([&] { status = PurgeLogBook(live, false); }));
    return status == 0;
}

// The archive purge's statements as single statements through the engine's shell, on a fresh copy:
// its entries found (how many, their first and last LogID), then deleted, their elements and the
// orphaned texts, in one transaction, under the program's settings (SQLite's page cache, and the
// overwrite of what it deletes). What the purge does besides (slices, progress, its lines) is the
// program's alone; the wipe is left out on both sides.
bool timeRawArchivePurge()
{
    const QDate archived = oldestPlusYear(QStringLiteral("LogbookArch"));
    if (!archived.isValid())
        return false;
    const QString date = Vb::dbDate(archived);
    QSqlQuery found = Sql::run(
        Db::main(), QStringLiteral("SELECT MIN(LogID), MAX(LogID) FROM LogbookArch WHERE ReferDate < ?"), {date});
    if (!found.next())
        return false;
    const QVariantList ids{found.value(0), found.value(1), found.value(0), found.value(1)};
    found.finish();
    const bool sqlite = Dialect::of(Db::main()).engine() == Dialect::Engine::Sqlite;
    EngineShell shell(Db::main());
    if (!shell.isRunning())
        return false;
    if (sqlite && (!shell.time(Db::kSqlitePageCacheSql) || !shell.time(QStringLiteral("PRAGMA secure_delete = ON"))))
        return false;
    const QList<std::pair<QString, QVariantList>> statements{
        {QStringLiteral("BEGIN"), {}},
        {QStringLiteral("SELECT COUNT(*), MIN(LogID), MAX(LogID) FROM LogbookArch WHERE ReferDate < ?"), {date}},
        {QStringLiteral("DELETE FROM LogbookArch WHERE ReferDate < ?"), {date}},
        {QStringLiteral("DELETE FROM LogElementArch WHERE LogID BETWEEN ? AND ? AND NOT EXISTS (SELECT 1 FROM "
                        "LogbookArch A WHERE A.LogID = LogElementArch.LogID AND A.LogID BETWEEN ? AND ?)"),
         ids},
        {QStringLiteral("DELETE FROM LogTextArch WHERE NOT EXISTS (SELECT 1 FROM LogbookArch A WHERE A.LogID = "
                        "LogTextArch.LogID)"),
         {}},
        {QStringLiteral("COMMIT"), {}},
    };
    qint64 took = 0;
    for (const auto& [sql, values] : statements) {
        const auto nanoseconds = shell.time(LiteralSql(sql, values));
        if (!nanoseconds)
            return false;
        took += *nanoseconds;
    }
    TellFigure(QStringLiteral("archive-purge-raw-s"), seconds(took));
    return true;
}

struct Side
{
    QString name;
    QString program;
    QString source;
    QMap<QString, Timings> figures;
};

bool runSide(Side& side, const QString& connection, const QString& part, const QStringList& extra)
{
    QString error;
    if (!MakeFreshCopy(connection, side.source, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    ProgramFigures figures;
    Tool::say(QStringLiteral("  %1: %2 (load %3)").arg(side.name, part, LoadAverage()));
    if (!RunForFigures(side.program, QStringList{QStringLiteral("--db"), connection, QStringLiteral("--only"), part} + extra,
                       &figures))
        return false;
    for (qsizetype i = 0; i < figures.names.size(); ++i) {
        side.figures[figures.names.at(i)].add(qint64(figures.values.at(i) * 1e6));
        Tool::say(QStringLiteral("    %1 %2").arg(figures.names.at(i)).arg(figures.values.at(i), 0, 'f', 3));
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    Heap::keepFreedMemory();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_write_bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times saves, imports and purges beside another build."));
    parser.addHelpOption();
    Tool::addDatabaseOption(parser);
    parser.addOptions({
        {QStringLiteral("only"),
         QStringLiteral("One part on the database as it is: saves, import, purges or raw-purge (the archive purge's "
                        "statements through the engine's shell)."),
         QStringLiteral("part")},
        {QStringLiteral("source"),
         QStringLiteral("The kept database each run copies (a file, a database name, or, for a "
                        "connection that names a Schema, a pg_dump -Fc file of it)."),
         QStringLiteral("source")},
        {QStringLiteral("before"), QStringLiteral("The other build of this benchmark."), QStringLiteral("program")},
        {QStringLiteral("before-source"), QStringLiteral("The kept database the other build's runs copy."),
         QStringLiteral("source")},
        {QStringLiteral("runs"), QStringLiteral("Runs of each part on each side (default 3)."), QStringLiteral("n"),
         QStringLiteral("3")},
        {QStringLiteral("saves"), QStringLiteral("Saves of each kind in a run (default 200)."), QStringLiteral("n"),
         QStringLiteral("200")},
        {QStringLiteral("import"), QStringLiteral("Entries an import writes (default 10000)."), QStringLiteral("n"),
         QStringLiteral("10000")},
        {QStringLiteral("parts"),
         QStringLiteral("The parts to time (default saves,import,purges); raw-purge adds the archive purge's "
                        "statements through the engine's shell, on the now side's copies."),
         QStringLiteral("list"), QStringLiteral("saves,import,purges")},
    });
    parser.process(app);
    const QString connection = Tool::connectString(parser);

    if (parser.isSet(QStringLiteral("only"))) {
        WipeTimingPrompt prompt;
        Prompt::setHandler(&prompt);
        if (!Tool::openDatabase(connection))
            return 1;
        // The purges' activity-log lines go to a scratch folder.
        gNetworkPath = QDir::tempPath() + QStringLiteral("/quorvel_write_bench/");
        QDir().mkpath(gNetworkPath);
        gConciergeName = QStringLiteral("Bench Mark");
        const QString part = parser.value(QStringLiteral("only"));
        const bool ok = part == QLatin1String("saves") ? timeSaves(parser.value(QStringLiteral("saves")).toInt())
                        : part == QLatin1String("import")
                            ? timeImport(parser.value(QStringLiteral("import")).toLongLong())
                        : part == QLatin1String("purges")    ? timePurges(prompt)
                        : part == QLatin1String("raw-purge") ? timeRawArchivePurge()
                                                             : false;
        Db::close(Db::kMain);
        return ok ? 0 : 1;
    }

    QList<Side> sides{{QStringLiteral("now"), QCoreApplication::applicationFilePath(),
                       parser.value(QStringLiteral("source")), {}}};
    if (parser.isSet(QStringLiteral("before")))
        sides.prepend({QStringLiteral("before"), parser.value(QStringLiteral("before")),
                       parser.value(QStringLiteral("before-source")), {}});
    const int runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());
    const QStringList extra{QStringLiteral("--saves"), parser.value(QStringLiteral("saves")), QStringLiteral("--import"),
                            parser.value(QStringLiteral("import"))};
    Tool::say(QStringLiteral("Load average at the start: %1").arg(LoadAverage()));
    const QStringList parts = parser.value(QStringLiteral("parts")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int run = 0; run < runs; ++run) {
        for (const QString& part : parts) {
            // The sides take turns to go first; the raw statements run on the now side's copies.
            for (int i = 0; i < sides.size(); ++i) {
                Side& side = sides[(i + run) % sides.size()];
                if (part == QLatin1String("raw-purge") && &side != &sides.last())
                    continue;
                if (!runSide(side, connection, part, extra)) {
                    std::fprintf(stderr, "The %s side's %s failed.\n", qPrintable(side.name), qPrintable(part));
                    return 1;
                }
            }
        }
    }
    Tool::say(QStringLiteral("Load average at the end: %1").arg(LoadAverage()));
    Tool::say(QStringLiteral("%1 %2 %3 %4 %5  %6")
                  .arg(QStringLiteral("medians of %1 runs").arg(runs), -28)
                  .arg(QStringLiteral("before"), 12)
                  .arg(QStringLiteral("now"), 12)
                  .arg(QStringLiteral("now/before"), 11)
                  .arg(QStringLiteral("goal"), 6)
                  .arg(QStringLiteral("now/before of each run")));
    const Side& now = sides.last();
    for (auto it = now.figures.cbegin(); it != now.figures.cend(); ++it) {
        // Each figure in its own unit (its name's ms or s), kept as if nanoseconds were milliseconds.
        const double ours = it.value().medianMs();
        const Timings theirTimes = sides.size() > 1 ? sides.first().figures.value(it.key()) : Timings();
        const double theirs = theirTimes.medianMs();
        const double median = theirs > 0 ? ours / theirs : 0.0;
        // The runs paired as they ran; a wipe has no pair in a build that did not wipe.
        QString eachRun;
        double worstRun = 0.0;
        for (qsizetype i = 0; i < qMin(theirTimes.count(), it.value().count()); ++i) {
            const qint64 their = theirTimes.samples().at(i);
            if (their <= 0)
                continue;
            const double ratio = double(it.value().samples().at(i)) / double(their);
            worstRun = qMax(worstRun, ratio);
            eachRun += QStringLiteral(" %1").arg(ratio, 0, 'f', 2);
        }
        const bool purge = it.key().endsWith(QLatin1String("purge-s"));
        const bool met = theirs > 0 && (purge ? median <= kPurgeGoal && worstRun <= kPurgeRunGoal : median <= kGoal);
        Tool::say(QStringLiteral("%1 %2 %3 %4 %5 %6")
                      .arg(it.key(), -28)
                      .arg(theirs, 12, 'f', 3)
                      .arg(ours, 12, 'f', 3)
                      .arg(median, 11, 'f', 2)
                      .arg(met ? QStringLiteral("met") : QStringLiteral("-"), 6)
                      .arg(eachRun));
    }
    // The archive purge beside its own statements run alone, run by run.
    const Timings raw = now.figures.value(QStringLiteral("archive-purge-raw-s"));
    const Timings purge = now.figures.value(QStringLiteral("archive-purge-s"));
    if (raw.count() > 0 && raw.medianMs() > 0) {
        QString eachRun;
        double worstRun = 0.0;
        for (qsizetype i = 0; i < qMin(raw.count(), purge.count()); ++i) {
            const double ratio = double(purge.samples().at(i)) / double(qMax<qint64>(1, raw.samples().at(i)));
            worstRun = qMax(worstRun, ratio);
            eachRun += QStringLiteral(" %1").arg(ratio, 0, 'f', 2);
        }
        const double median = purge.medianMs() / raw.medianMs();
        Tool::say(
            QStringLiteral("%1 %2 %3 %4 %5 %6")
                .arg(QStringLiteral("archive purge / its SQL"), -28)
                .arg(raw.medianMs(), 12, 'f', 3)
                .arg(purge.medianMs(), 12, 'f', 3)
                .arg(median, 11, 'f', 2)
                .arg(median <= kPurgeGoal && worstRun <= kPurgeRunGoal ? QStringLiteral("met") : QStringLiteral("-"), 6)
                .arg(eachRun));
    }
    Tool::say(
        QStringLiteral("Goals: a median at most %1 times the other build's; a purge's median at most %2 times and "
                       "every run at most %3 times. A wipe is told beside its purge, without a goal.")
            .arg(kGoal)
            .arg(kPurgeGoal)
            .arg(kPurgeRunGoal));
    return 0;
}
