// Times a desk's saves while another workstation imports entries: the data generator adds
// --entries entries to the database as a program of its own (its writer, in batches that let a
// waiting save in between them), and meanwhile this program saves a new entry every --every
// milliseconds as a desk does (InsertLogBook), each save timed from its call to its return, the
// wait for the database included. It prints the saves' count, median, 95th percentile and longest
// beside the goal (no save over 1000 ms), and the import's time; first the same figures of a few
// saves with nobody else writing, the cost of a save itself.
//
//   quorvel_datagen --db "Provider=SQLite;Data Source=/tmp/quorvel-lockwait.db" --entries 100000
//   quorvel_lockwait_bench --db "Provider=SQLite;Data Source=/tmp/quorvel-lockwait.db" --entries 60000
//
// The data generator is taken from beside this program unless --datagen names it.

#include "FreshCopy.h"
#include "Timings.h"

#include <logbook/LogbookStore.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <toolkit/ToolDatabase.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>

namespace {

constexpr double kGoalMs = 1000.0;
constexpr int kAloneSaves = 20;

QString firstCategory()
{
    return Sql::scalar(Db::main(), QStringLiteral("SELECT LogType FROM LogType ORDER BY LogTypeID") +
                                       Dialect::of(Db::main()).limit(1))
        .value_or(QString())
        .toString();
}

// One save of a new entry as the desk's window makes it; its time in nanoseconds, or -1 when it failed.
qint64 timedSave(const QString& category, int number)
{
    LogbookEntry entry;
    entry.entryType = category;
    entry.lastName = QStringLiteral("Desk");
    entry.referDate = QStringLiteral("2030/01/0") + QString::number(1 + number % 9);
    entry.referTime = QStringLiteral("19:30");
    entry.text = QStringLiteral("Party Size 2\r\nTime 19:30\r\nSaved while another workstation imports (DK)");
    const SaveStamp stamp{QStringLiteral("Desk Bench"), QStringLiteral("DK"), QDateTime::currentDateTime()};
    QElapsedTimer clock;
    clock.start();
    const qint32 id = InsertLogBook(entry, CardInput::none(), stamp);
    const qint64 took = clock.nsecsElapsed();
    return id > 0 ? took : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_lockwait_bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times a desk's saves while another program imports entries."));
    parser.addHelpOption();
    Tool::addDatabaseOption(parser);
    parser.addOptions({
        {QStringLiteral("entries"), QStringLiteral("Entries the import adds (default 60000)."), QStringLiteral("n"),
         QStringLiteral("60000")},
        {QStringLiteral("every"), QStringLiteral("Milliseconds between two saves of the desk (default 250)."),
         QStringLiteral("ms"), QStringLiteral("250")},
        {QStringLiteral("datagen"), QStringLiteral("The data generator program."), QStringLiteral("program"),
         QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quorvel_datagen"))},
    });
    parser.process(app);
    const QString connection = Tool::connectString(parser);
    Tool::ConsolePrompt prompt;
    Prompt::setHandler(&prompt);
    if (!Tool::openDatabase(connection))
        return 1;
    gConciergeName = QStringLiteral("Desk Bench");
    gConciergeInitials = QStringLiteral("DK");
    const QString category = firstCategory();
    const qint64 entries = qMax<qint64>(1, parser.value(QStringLiteral("entries")).toLongLong());
    const int every = qMax(1, parser.value(QStringLiteral("every")).toInt());

    // The desk's saves alone first: what a save costs without waiting for anyone.
    Timings alone;
    for (int number = 0; number < kAloneSaves; ++number) {
        const qint64 took = timedSave(category, number);
        if (took < 0) {
            std::fprintf(stderr, "A save failed with no other program writing.\n");
            return 1;
        }
        alone.add(took);
    }
    std::printf("Desk saves alone: %lld saves, median %.1f ms, longest %.1f ms\n", qint64(alone.count()),
                alone.medianMs(), alone.percentileMs(100));

    // The other workstation: the data generator adding entries, its own progress lines left out.
    QProcess import;
    import.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    import.setStandardOutputFile(QProcess::nullDevice());
    Tool::say(QStringLiteral("An import of %1 entries beside a desk saving every %2 ms, load %3")
                  .arg(entries)
                  .arg(every)
                  .arg(LoadAverage()));
    QElapsedTimer importClock;
    importClock.start();
    import.start(parser.value(QStringLiteral("datagen")),
                 {QStringLiteral("--db"), connection, QStringLiteral("--entries"), QString::number(entries),
                  QStringLiteral("--append"), QStringLiteral("--seed"),
                  QString::number(QDateTime::currentSecsSinceEpoch())});
    if (!import.waitForStarted()) {
        std::fprintf(stderr, "The data generator did not start: %s\n", qPrintable(import.errorString()));
        return 1;
    }
    Timings saves;
    int failed = 0;
    for (int number = 0; !import.waitForFinished(every); ++number) {
        const qint64 took = timedSave(category, number);
        if (took < 0)
            ++failed;
        else
            saves.add(took);
    }
    const double importSeconds = double(importClock.elapsed()) / 1000.0;
    if (import.exitStatus() != QProcess::NormalExit || import.exitCode() != 0) {
        std::fprintf(stderr, "The import did not end well.\n");
        return 1;
    }
    Tool::say(QStringLiteral("The import: %1 s, load %2").arg(importSeconds, 0, 'f', 1).arg(LoadAverage()));
    if (saves.count() == 0) {
        std::fprintf(stderr, "No save was made during the import.\n");
        return 1;
    }
    const double longest = saves.percentileMs(100);
    std::printf("Desk saves during the import: %lld saves, %d failed, median %.1f ms, 95th %.1f ms, longest %.1f ms "
                "(goal: none over %.0f ms)%s\n",
                qint64(saves.count()), failed, saves.medianMs(), saves.percentileMs(95), longest, kGoalMs,
                longest <= kGoalMs && failed == 0 ? "" : "  NOT MET");
    std::fflush(stdout);
    Db::close(Db::kMain);
    return 0;
}
