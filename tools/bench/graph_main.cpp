// Times every activity graph of the quick viewer once on a database filled by quorvel_datagen:
// months of the archive, days and hours of either table, the ranked graphs by category and by
// user over a year, and contacts and events added and updated. It only reads the database.
//
//   quorvel_graph_bench --db "Provider=SQLite;Data Source=/tmp/bench.db"

#include <platform/Heap.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <quickviewer/GraphCounts.h>
#include <toolkit/ToolDatabase.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

bool g_failed = false;
double g_slowest = 0;

// Runs one graph and prints its time and the number of points or groups it gave.
void timeGraph(const QString& name, const std::function<std::optional<qsizetype>()>& run)
{
    QElapsedTimer timer;
    timer.start();
    const std::optional<qsizetype> points = run();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    g_slowest = std::max(g_slowest, seconds);
    if (!points) {
        g_failed = true;
        Tool::say(name + QStringLiteral(": FAILED"));
        return;
    }
    Tool::say(QStringLiteral("%1: %2 points in %3 s").arg(name).arg(*points).arg(seconds, 0, 'f', 3));
}

template <typename T> std::optional<qsizetype> sizeOf(const std::optional<QList<T>>& list)
{
    return list ? std::optional<qsizetype>(list->size()) : std::nullopt;
}

QString text(const QString& sql)
{
    return Sql::scalar(Db::main(), sql).value_or(QString()).toString();
}

} // namespace

int main(int argc, char* argv[])
{
    Heap::keepFreedMemory();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_graph_bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the quick viewer's activity graphs on a generated database."));
    parser.addHelpOption();
    Tool::addDatabaseOption(parser);
    parser.process(app);

    Tool::ConsolePrompt prompt;
    Prompt::setHandler(&prompt);
    if (!Tool::openDatabase(Tool::connectString(parser)))
        return 1;

    // The newest archived year, and the newest day of the current table, as a desk would pick them.
    const QDate archived =
        QDate::fromString(text(QStringLiteral("SELECT MAX(ReferDate) FROM LogbookArch WHERE ReferDate > ' '")),
                          QStringLiteral("yyyy/MM/dd"));
    const QDate current = QDate::fromString(text(QStringLiteral("SELECT MAX(EntryDate) FROM Logbook WHERE EntryDate > ' '")),
                                            QStringLiteral("yyyy/MM/dd"));
    const QDate yearEnd = current.isValid() ? current : QDate::currentDate();
    const int year = archived.isValid() ? archived.year() : yearEnd.year();
    const QString category = text(QStringLiteral("SELECT MIN(EntryType) FROM LogbookArch"));
    const QString user = text(QStringLiteral("SELECT MIN(EnteredBy) FROM LogbookArch"));
    const QDate from = yearEnd.addYears(-1).addDays(1);

    for (GraphDate date : {GraphDate::Reference, GraphDate::Entry}) {
        const QString kind = date == GraphDate::Reference ? QStringLiteral("reference date")
                                                          : QStringLiteral("entry date");
        timeGraph(QStringLiteral("all categories by month, %1").arg(kind),
                  [&] { return sizeOf(CountArchiveEntries(year, QString(), date)); });
        timeGraph(QStringLiteral("one category by month, %1").arg(kind),
                  [&] { return sizeOf(CountArchiveEntries(year, category, date)); });
        for (GraphTable table : {GraphTable::Current, GraphTable::Archive}) {
            const QString where = (table == GraphTable::Current ? QStringLiteral("current, ")
                                                                : QStringLiteral("archive, ")) +
                                  kind;
            const QDate day = table == GraphTable::Current ? yearEnd : QDate(year, 6, 1);
            timeGraph(QStringLiteral("by day, %1").arg(where),
                      [&] { return sizeOf(CountEntriesByDay(table, date, day.year(), day.month())); });
            const QDate first = table == GraphTable::Current ? from : QDate(year, 1, 1);
            const QDate last = table == GraphTable::Current ? yearEnd : QDate(year, 12, 31);
            LogEntryFilter filter{table, date, QString(), std::nullopt};
            timeGraph(QStringLiteral("date range by category (a year), %1").arg(where),
                      [&] { return sizeOf(CountLogEntries(filter, first, last)); });
            filter.user = user;
            timeGraph(QStringLiteral("date range by category for one user, %1").arg(where),
                      [&] { return sizeOf(CountLogEntries(filter, first, last)); });
            filter.user.clear();
            filter.groupId = 1;
            timeGraph(QStringLiteral("date range by category for one group, %1").arg(where),
                      [&] { return sizeOf(CountLogEntries(filter, first, last)); });
            timeGraph(QStringLiteral("by user (a year), %1").arg(where),
                      [&] { return sizeOf(CountConciergeEntries(table, date, first, last)); });
        }
        timeGraph(QStringLiteral("last year's count of a category, %1").arg(kind), [&] {
            CountLastYearArchEntries(date, QString(), QDate(year + 1, 1, 1), QDate(year + 1, 12, 31), category);
            return std::optional<qsizetype>(1);
        });
    }
    for (GraphTable table : {GraphTable::Current, GraphTable::Archive}) {
        const QDate day = table == GraphTable::Current ? yearEnd : QDate(year, 6, 1);
        timeGraph(QStringLiteral("by time, %1").arg(table == GraphTable::Current ? QStringLiteral("current")
                                                                                 : QStringLiteral("archive")),
                  [&] { return sizeOf(CountEntriesByTime(table, day)); });
    }
    for (ConEventKind kind : {ConEventKind::Contacts, ConEventKind::Events}) {
        for (bool added : {true, false}) {
            timeGraph(QStringLiteral("%1 %2 by user (a year)")
                          .arg(kind == ConEventKind::Contacts ? QStringLiteral("contacts") : QStringLiteral("events"),
                               added ? QStringLiteral("added") : QStringLiteral("updated")),
                      [&] { return sizeOf(CountConEventEntries(kind, added, from, yearEnd)); });
        }
    }
    Tool::say(QStringLiteral("slowest graph: %1 s").arg(g_slowest, 0, 'f', 3));
    Db::close(Db::kMain);
    if (g_failed) {
        std::fprintf(stderr, "A graph failed; the figures are incomplete.\n");
        return 1;
    }
    return 0;
}
