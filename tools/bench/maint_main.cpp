// Times the options window's maintenance runs on a database filled by quorvel_datagen: archiving
// the oldest year of live entries, deleting the oldest year of the archive, then purging half of the
// guest profiles, whose departure dates it writes first (the generator makes none). Each run's wipe of
// what its deletes left in the files (RemovedCopies) is told apart. It changes the database: run it
// on a copy.
//
//   quorvel_maint_bench --db "Provider=SQLite;Data Source=/tmp/bench.db"

#include "WipeTiming.h"

#include <common/Clock.h>
#include <options/LogbookMaintenance.h>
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

// Points at the prompt object that lives in main. report() uses it without a null check, so main
// sets it before the first run.
WipeTimingPrompt* g_prompt = nullptr;

// A query that yields no value counts as 0, so callers can't tell that case from an empty result.
qint64 count(const QString& sql, const QVariantList& params = {})
{
    return Sql::scalar(Db::main(), sql, params).value_or(0).toLongLong();
}

// Prints one run's figures. 50,000 rows in 2,500,000,000 ns come out as 2.50 s and 20000 a second;
// a time of zero gives a rate of 0 instead of a division by zero. The wipe is a share of the run's
// time, not an addition to it.
void report(const QString& name, qint64 rows, qint64 nanoseconds)
{
    const double seconds = double(nanoseconds) / 1e9;
    const double wiping = double(g_prompt->takeWiping()) / 1e9;
    Tool::say(QStringLiteral("%1: %2 in %3 s, %4 a second; of the time, the wipe of what the deletes left %5 s")
                  .arg(name)
                  .arg(rows)
                  .arg(seconds, 0, 'f', 2)
                  .arg(seconds > 0 ? double(rows) / seconds : 0.0, 0, 'f', 0)
                  .arg(wiping, 0, 'f', 2));
}

bool benchArchiving()
{
    // The comparison with a single space keeps empty dates out, as they would sort first and
    // become the minimum.
    const QString first = Sql::scalar(Db::main(), QStringLiteral("SELECT MIN(ReferDate) FROM Logbook WHERE "
                                                                 "ReferDate > ' '"))
                              .value_or(QString())
                              .toString();
    const std::optional<QDate> oldest = Vb::CDate(first);
    // Having nothing to archive counts as success, so the later runs still go ahead. A minimum
    // that can't be read as a date ends here too.
    if (!oldest) {
        Tool::say(QStringLiteral("archive a year of entries: no live entries"));
        return true;
    }
    // The cut-off day itself is excluded: with 10 March 2015 as the oldest date, entries up to 9
    // March 2016 qualify. From 29 February, addYears gives 28 February.
    const QDate cutOff = oldest->addYears(1);
    // Counted before the timer starts, because afterwards the archived rows are no longer in this
    // table to be counted.
    const qint64 qualifying = count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE ReferDate < ?"),
                                    {Vb::dbDate(cutOff)});
    QElapsedTimer timer;
    timer.start();
    const qint32 status = PurgeLogBook(cutOff, false);
    report(QStringLiteral("archive a year of entries (before ") + Vb::dbDate(cutOff) + QLatin1Char(')'), qualifying,
           timer.nsecsElapsed());
    // A good status is not enough: no live entry dated before the cut-off may remain.
    return status == 0 && count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE ReferDate < ?"),
                                {Vb::dbDate(cutOff)}) == 0;
}

// Runs after benchArchiving, so the oldest year is sought in the archive as that run left it.
bool benchArchivePurge()
{
    const QString first = Sql::scalar(Db::main(), QStringLiteral("SELECT MIN(ReferDate) FROM LogbookArch WHERE "
                                                                 "ReferDate > ' '"))
                              .value_or(QString())
                              .toString();
    const std::optional<QDate> oldest = Vb::CDate(first);
    if (!oldest) {
        Tool::say(QStringLiteral("delete a year of the archive: no archived entries"));
        return true;
    }
    const QDate cutOff = oldest->addYears(1);
    const qint64 qualifying =
        count(QStringLiteral("SELECT COUNT(*) FROM LogbookArch WHERE ReferDate < ?"), {Vb::dbDate(cutOff)});
    QElapsedTimer timer;
    timer.start();
    const qint32 status = PurgeArchive(cutOff);
    report(QStringLiteral("delete a year of the archive (before ") + Vb::dbDate(cutOff) + QLatin1Char(')'), qualifying,
           timer.nsecsElapsed());
    return status == 0;
}

bool benchProfilePurge()
{
    // Every second guest departed long ago, the others are still to come.
    Sql::exec(Db::main(), QStringLiteral("DELETE FROM ProfilePI WHERE PreferenceType = 'Departure Date'"));
    // Gives each profile one departure row: ProfileID 4 gets 2001/01/01 and ProfileID 7 gets
    // 2099/01/01, so the even numbers fall before today.
    if (!Sql::exec(Db::main(),
                   QStringLiteral("INSERT INTO ProfilePI (ProfileID, PublicPrivate, SequenceNo, PreferenceType, "
                                  "PreferenceSelection) SELECT ProfileID, 0, 99, 'Departure Date', CASE WHEN "
                                  "ProfileID % 2 = 0 THEN '2001/01/01' ELSE '2099/01/01' END FROM Profile")))
        return false;
    const qint64 before = count(QStringLiteral("SELECT COUNT(*) FROM Profile"));
    QElapsedTimer timer;
    timer.start();
    const qint32 status = PurgeProfiles(Clock::today(), QString());
    // Read before the second count, so that query's time stays out of the figure.
    const qint64 elapsed = timer.nsecsElapsed();
    // Here the rows are those really gone, not those expected: 1000 before and 500 after gives
    // 500.
    const qint64 purged = before - count(QStringLiteral("SELECT COUNT(*) FROM Profile"));
    report(QStringLiteral("purge departed guest profiles (of %1)").arg(before), purged, elapsed);
    return status == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    Heap::keepFreedMemory();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_maint_bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the archiving, the archive purge and the profile purge "
                                                    "on a generated database."));
    parser.addHelpOption();
    Tool::addDatabaseOption(parser);
    parser.process(app);

    // Declared in main so that it outlives the runs, which reach it through both g_prompt and the
    // installed handler.
    WipeTimingPrompt prompt;
    g_prompt = &prompt;
    Prompt::setHandler(&prompt);
    if (!Tool::openDatabase(Tool::connectString(parser)))
        return 1;
    // The runs' activity-log lines go to a scratch folder.
    gNetworkPath = QDir::tempPath() + QStringLiteral("/quorvel_maint_bench/");
    QDir().mkpath(gNetworkPath);
    gConciergeName = QStringLiteral("Bench Mark");
    // The first failure skips the remaining runs.
    const bool ok = benchArchiving() && benchArchivePurge() && benchProfilePurge();
    // Reached after a failed run as well, so the connection is closed before either exit code is
    // returned.
    Db::close(Db::kMain);
    if (!ok) {
        std::fprintf(stderr, "A run failed; the figures are incomplete.\n");
        return 1;
    }
    return 0;
}
