// Times the main Logbook searches of the main window on a database filled by quorvel_datagen
// (with --events, the Events tab's searches instead; with --profiles, the Profiles page's):
// the time to the first screen of rows (the list's early screen) and to the whole list with its
// count line, for an administrator who sees every category and for a member with granted
// categories. The Logbook's lists are timed twice: listed into an empty sink, and through the
// tab's own grid fill until the grid has painted its first screen ("painted") and the whole list.
// Each run beside the same statement with the same values through the engine's own
// shell (sqlite3 with .timer on, psql with \timing), kept open for the whole benchmark, both sides
// timed warm and taking turns to go first, a short statement repeated to make a run. It adds two
// staff members for its users when they are missing and changes nothing else. For steady figures
// keep the program, and with it the shell, on one processor and the server on another:
//
//   taskset -a -p -c 3 $(head -1 /var/run/postgresql/15-main.pid)   # the server, new sessions too
//   taskset -c 2 quorvel_search_bench --events --db "..."
//
//   quorvel_search_bench --db "Provider=SQLite;Data Source=/tmp/bench.db"
//
// With --small-db naming a smaller database made the same way (for instance of 100,000 entries),
// the element searches' first screens are timed there too and printed beside the first
// database's, with the ratio of the two.

#include "BesideRaw.h"
#include "EngineShell.h"
#include "LiteralSql.h"
#include "Timings.h"

#include <common/GridColors.h>
#include <common/GridListFill.h>
#include <events/EventSearch.h>
#include <logbook/LogbookGridFill.h>
#include <logbook/LogbookList.h>
#include <platform/Heap.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <profiles/ProfileSearch.h>
#include <startup/Globals.h>
#include <toolkit/ToolDatabase.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <time.h>

namespace {

using Field = LogbookQuery::Field;
using Match = LogbookQuery::Match;

struct Search
{
    QString name;
    LogbookListRequest request;
};

struct User
{
    QString name;
    qint32 conciergeId = 0;
    bool administrator = false;
};

// The staff member of a bench user, added when missing.
std::optional<qint32> benchMember(const QString& profile, const QString& initials, bool allLogs,
                                  const QStringList& grants)
{
    const QSqlDatabase db = Db::main();
    if (const auto id =
            Sql::scalar(db, QStringLiteral("SELECT ConciergeID FROM Zedodidur WHERE UserProfile = ?"), {profile});
        id && !Sql::isNull(*id))
        return id->toInt();
    const auto id = Sql::insertId(db,
                                  QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, AllLogs) "
                                                 "VALUES (?, ?, ?) RETURNING ConciergeID"),
                                  {profile, initials, allLogs ? 1 : 0});
    if (!id)
        return std::nullopt;
    int sequence = 0;
    for (const QString& grant : grants) {
        if (!Sql::exec(db,
                       QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                      "VALUES (?, 'U', ?, ?)"),
                       {qint32(*id), ++sequence, grant}))
            return std::nullopt;
    }
    return qint32(*id);
}

void actAs(const User& user)
{
    gUserProfile = user.name;
    gConciergeID = user.conciergeId;
    gAuthorized = user.administrator;
    gRestricted = false;
}

qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// How long a window did not answer while it listed, as a desk pressing a key meanwhile would wait:
// the press's own handler, then the longest stretch between two turns of the event loop until the
// list is whole (a timer asks at every turn).
struct Answer
{
    double handlerMs = 0;
    double longestMs = 0;
    // The processor time the window's thread spent in that longest stretch: below the stretch when
    // the machine gave the thread less than a processor.
    double longestCpuMs = 0;
    double wholeMs = 0;
    qint32 rows = 0;
};

// The answer of a grid emptied and filled by 'press' (a page's handler), whose rest comes while
// 'reading' says so.
template <typename Press, typename Reading> Answer AnswerWhileListing(MSFlexGrid& grid, Press&& press, Reading&& reading)
{
    grid.setRows(1);
    QCoreApplication::processEvents();
    Answer figures;
    QElapsedTimer clock;
    clock.start();
    press();
    grid.repaint();
    figures.handlerMs = clock.nsecsElapsed() / 1e6;
    figures.longestMs = figures.handlerMs;
    qint64 lastTurn = clock.nsecsElapsed();
    qint64 lastCpu = threadCpuNs();
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        if ((now - lastTurn) / 1e6 > figures.longestMs) {
            figures.longestMs = (now - lastTurn) / 1e6;
            figures.longestCpuMs = (cpu - lastCpu) / 1e6;
        }
        lastTurn = now;
        lastCpu = cpu;
    });
    turns.start();
    while (reading())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    turns.stop();
    grid.repaint();
    figures.wholeMs = clock.nsecsElapsed() / 1e6;
    figures.rows = grid.Rows() - grid.FixedRows();
    return figures;
}

double MedianOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
}

// The goal of a window that lists: it answers within this many milliseconds at any list length.
constexpr double kAnswerGoalMs = 100.0;

// The title and heading of a section of answer figures, its names 'width' wide.
void PrintAnswerHeader(const QString& window, int runs, int width)
{
    Tool::say(QStringLiteral("%1 longest time without answering (ms) while it lists, medians of %2 runs; goal: under "
                             "%3 ms. \"before\": the whole list read on the window's thread.")
                  .arg(window)
                  .arg(runs)
                  .arg(kAnswerGoalMs));
    Tool::say(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                  .arg(QStringLiteral("list"), -width)
                  .arg(QStringLiteral("rows"), 7)
                  .arg(QStringLiteral("before"), 8)
                  .arg(QStringLiteral("press"), 8)
                  .arg(QStringLiteral("longest"), 8)
                  .arg(QStringLiteral("its cpu"), 8)
                  .arg(QStringLiteral("whole"), 8)
                  .arg(QStringLiteral("goal"), 6));
}

// Times one list 'runs' times after a warm run, 'answer(before)' through the page's fill and
// through the whole list on the window's thread taking turns to go first, and prints the medians;
// whether the goal is met.
template <typename Answering> bool PrintAnswerLine(const QString& name, int width, int runs, Answering&& answer)
{
    answer(false); // warm
    QList<double> before, press, longest, longestCpu, whole;
    qint32 rows = 0;
    for (int run = 0; run < runs; ++run) {
        const bool beforeFirst = run % 2 == 0;
        Answer old;
        if (beforeFirst)
            old = answer(true);
        const Answer now = answer(false);
        if (!beforeFirst)
            old = answer(true);
        before.append(old.longestMs);
        press.append(now.handlerMs);
        longest.append(now.longestMs);
        longestCpu.append(now.longestCpuMs);
        whole.append(now.wholeMs);
        rows = now.rows;
    }
    const bool met = MedianOf(longest) < kAnswerGoalMs;
    Tool::say(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                  .arg(name, -width)
                  .arg(rows, 7)
                  .arg(MedianOf(before), 8, 'f', 1)
                  .arg(MedianOf(press), 8, 'f', 1)
                  .arg(MedianOf(longest), 8, 'f', 1)
                  .arg(MedianOf(longestCpu), 8, 'f', 1)
                  .arg(MedianOf(whole), 8, 'f', 1)
                  .arg(met ? QStringLiteral("met") : QStringLiteral("missed"), 6));
    return met;
}

// The Logbook grid as the main window lays it out, shown off screen at a maximised size.
class LogbookScreen
{
public:
    LogbookScreen() : m_watch(&m_grid, m_timer)
    {
        const int widths[LogbookGrid::kColumnCount] = {2250, 1300, 700, 1400, 1100, 1100, 700, 500, 4200, 200};
        m_grid.setRows(1);
        m_grid.setCols(LogbookGrid::kColumnCount);
        m_grid.setFixedRows(1);
        m_grid.setFixedCols(0);
        for (int col = 0; col < LogbookGrid::kColumnCount; ++col)
            m_grid.setColWidth(col, widths[col]);
        m_grid.resize(1600, 1000);
        m_grid.show();
        QCoreApplication::processEvents();
    }
    int visibleRows() const { return VisibleGridRows(&m_grid); }

    // One fill from the press of Search, the first screen of 'firstScreenRows': the time to the
    // first screen painted and to the whole list painted, the rest read while the window answers.
    // False when the list failed.
    bool time(const LogbookListRequest& request, int firstScreenRows, Figures& figures)
    {
        return timePainted(
                   m_grid, m_watch, m_timer,
                   [&] {
                       auto listed = m_fill.fill(request, 0, firstScreenRows);
                       while (m_fill.reading())
                           QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                       return listed;
                   },
                   figures)
            .has_value();
    }

    // How long the window did not answer while it listed. 'before' lists the whole list on the
    // window's thread, as the window did before the rest was read on a connection of its own.
    Answer answer(const LogbookListRequest& request, int firstScreenRows, bool before)
    {
        return AnswerWhileListing(
            m_grid,
            [&] {
                if (!before) {
                    m_fill.fill(request, 0, firstScreenRows);
                    return;
                }
                LogbookListRequest whole = request;
                whole.limit = 0;
                ListLogbookEntries(whole, [this](const QList<LogbookGridRow>& rows) {
                    QList<MSFlexGrid::RowFill> fills;
                    for (const LogbookGridRow& row : rows)
                        fills.append({row.cells(), row.foreColor(), row.backColor(m_grid.Rows() + int(fills.size())),
                                      LogbookGrid::kLastColouredColumn + 1});
                    m_grid.AppendRows(fills);
                });
            },
            [this] { return m_fill.reading(); });
    }

private:
    MSFlexGrid m_grid;
    LogbookGridFill m_fill{&m_grid};
    QElapsedTimer m_timer;
    PaintWatch m_watch;
};

std::optional<Figures> measure(const Search& search, int screenRows, int runs, EngineShell* shell, LogbookScreen& grid)
{
    LogbookListRequest screen = search.request;
    screen.limit = screenRows;
    LogbookListRequest whole = search.request;
    whole.limit = 0;
    const auto screenSql = LogbookListSql(Db::main(), screen);
    const auto wholeSql = LogbookListSql(Db::main(), whole);
    if (!screenSql || !wholeSql)
        return std::nullopt;
    auto figures = timeSearch(
        runs, shell, *screenSql, *wholeSql,
        [&] { return ListLogbookEntries(screen, [](const QList<LogbookGridRow>&) {}); },
        [&] { return ListLogbookEntries(whole, [](const QList<LogbookGridRow>&) {}); },
        [](const std::optional<qint32>& listed) { return listed.has_value(); },
        [](const std::optional<qint32>& listed) { return *listed; });
    if (!figures)
        return std::nullopt;
    grid.time(whole, screenRows, *figures); // untimed, warm
    figures->paintedScreen = {};
    figures->paintedWhole = {};
    for (int run = 0; run < runs; ++run) {
        if (!grid.time(whole, screenRows, *figures))
            return std::nullopt;
    }
    return figures;
}

// The Profiles page's lists the benchmark times.
QList<std::pair<QString, ProfileSearch>> profileSearches()
{
    auto search = [](int sortCode, const ProfileFilter& filter, const QString& column6) {
        ProfileSearch s;
        s.sortCode = sortCode;
        s.filter = filter;
        s.column6Name = column6;
        s.showPrivate = true;
        return s;
    };
    ProfileFilter contains;
    contains.where(ProfileFilter::Field::LastName, ProfileFilter::Match::Like, ContainsPattern(QStringLiteral("son")));
    return {
        {QStringLiteral("all profiles by last name"), search(0, {}, QStringLiteral("Email Address"))},
        {QStringLiteral("all profiles, group names"), search(0, {}, QStringLiteral("Group Name"))},
        {QStringLiteral("last name contains \"son\""), search(0, contains, QStringLiteral("Email Address"))},
    };
}

// The longest time the Profiles page did not answer while it listed, through the page's grid fill
// (its first screen at once, the rest beside), beside the same list read whole on the window's
// thread; medians of the runs.
int benchProfileAnswer(int runs)
{
    MSFlexGrid grid;
    grid.setCols(16);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.resize(1600, 1000);
    grid.show();
    QCoreApplication::processEvents();
    GridListFill<ProfileSearchRow>::Shape shape;
    shape.fillOf = [](const ProfileSearchRow& row, int gridRow) -> MSFlexGrid::RowFill {
        return {row.texts, row.fore, GridBandColor(gridRow), 8};
    };
    shape.lastSelectedColumn = 7;
    shape.failed = ShowProfileSearchError;
    GridListFill<ProfileSearchRow> fill(&grid, shape);
    auto answer = [&](const ProfileSearch& search, bool before) {
        return AnswerWhileListing(
            grid,
            [&] {
                if (!before) {
                    fill.fill(ProfileSearchReading(search), VisibleGridRows(&grid));
                    return;
                }
                const ProfileSearchResult result = GetTheProfiles(search);
                QList<MSFlexGrid::RowFill> fills;
                fills.reserve(result.rows.size());
                for (const ProfileSearchRow& row : result.rows)
                    fills.append({row.texts, row.fore, row.back, 8});
                grid.AppendRows(fills);
            },
            [&] { return fill.reading(); });
    };
    PrintAnswerHeader(QStringLiteral("The Profiles page's"), runs, 40);
    bool allMet = true;
    for (const auto& [name, entry] : profileSearches()) {
        const ProfileSearch& search = entry;
        allMet = PrintAnswerLine(name, 40, runs, [&](bool before) { return answer(search, before); }) && allMet;
    }
    Db::close(Db::kMain);
    return allMet ? 0 : 1;
}

// The Profiles page's lists, whole as the page lists them, beside the same statement.
int benchProfiles(int runs, EngineShell* shell)
{
    const qint64 profiles =
        Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM Profile")).value_or(0).toLongLong();
    if (profiles == 0) {
        std::fprintf(stderr, "There are no profiles: run quorvel_datagen first.\n");
        return 2;
    }
    const QList<std::pair<QString, ProfileSearch>> searches = profileSearches();
    Tool::say(QStringLiteral("Profiles: %1; %2 runs; the page lists every row at once").arg(profiles).arg(runs));
    Tool::say(QStringLiteral("%1 %2 %3 %4 %5")
                  .arg(QStringLiteral("search (ms)"), -40)
                  .arg(QStringLiteral("rows"), 7)
                  .arg(QStringLiteral("list"), 9)
                  .arg(QStringLiteral("raw"), 9)
                  .arg(QStringLiteral("list/raw"), 9));
    const bool mean = shell && shell->wholeMilliseconds();
    bool ok = true;
    for (const auto& [name, entry] : searches) {
        const ProfileSearch& profileSearch = entry;
        const ProfileSearchStatement statement = ProfileSearchSql(Db::main(), profileSearch);
        Timings list;
        Timings raw;
        qsizetype rows = 0;
        auto listProfiles = [&] { return GetTheProfiles(profileSearch); };
        auto listed = [&rows](const ProfileSearchResult& result) {
            rows = result.rows.size();
            return result.ok;
        };
        const int repeats = repeatsFor(listProfiles);
        for (int run = 0; run < runs; ++run)
            ok = timePair(run, repeats, list, raw, shell, LiteralSql(statement.sql, statement.values), listProfiles,
                          listed) &&
                 ok;
        const double rawMs = raw.count() == 0 ? 0.0 : mean ? raw.meanMs() : raw.medianMs();
        Tool::say(QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(name, -40)
                      .arg(rows, 7)
                      .arg(list.medianMs(), 9, 'f', 1)
                      .arg(rawMs, 9, 'f', 1)
                      .arg(rawMs > 0 ? list.medianMs() / rawMs : 0.0, 9, 'f', 2));
    }
    Db::close(Db::kMain);
    return ok ? 0 : 1;
}

// The Events tab's searches as the tab runs them, from the press of Search to the first screen of
// rows and to the whole list with its colours and status line, beside the same statements through
// the engine's shell.
int benchEvents(int runs, int screenRows, const QDate& today, EngineShell* shell)
{
    gCommonEvents = false;
    const qint64 events = GetEventCount();
    if (events == 0) {
        std::fprintf(stderr, "There are no events: run quorvel_datagen with --events first.\n");
        return 2;
    }
    auto search = [](int criterion, int sortCode, const QDate& from = {}, const QDate& to = {},
                     const QString& text = {}, const QString& type = {}) {
        EventSearch s;
        s.criterion = criterion;
        s.sortCode = sortCode;
        s.from = from;
        s.to = to;
        s.text = text;
        s.eventType = type;
        return s;
    };
    const QList<std::pair<QString, EventSearch>> searches{
        {QStringLiteral("event dates, a month"), search(20, 20, today, today.addDays(30))},
        {QStringLiteral("event dates, a month, by event date"), search(20, 21, today, today.addDays(30))},
        {QStringLiteral("name contains \"Jazz\""), search(21, 20, {}, {}, QStringLiteral("Jazz"))},
        {QStringLiteral("location contains \"hall\""), search(22, 22, {}, {}, QStringLiteral("hall"))},
        {QStringLiteral("updated dates, a month"), search(23, 20, today.addDays(-30), today)},
        {QStringLiteral("all of type \"Opera\""), search(24, 20, {}, {}, {}, QStringLiteral("Opera"))},
        {QStringLiteral("all by event date"), search(24, 21)},
    };
    Tool::say(QStringLiteral("Events: %1; %2 runs, first screen %3 rows, today %4")
                  .arg(events)
                  .arg(runs)
                  .arg(screenRows)
                  .arg(Vb::dbDate(today)));
    printHeader(40);
    bool ok = true;
    for (const auto& [name, wholeEntry] : searches) {
        // The lambdas below capture it by name: clang before 16 cannot capture a structured binding.
        const EventSearch& wholeSearch = wholeEntry;
        EventSearch screenSearch = wholeSearch;
        screenSearch.limit = screenRows;
        const auto screenSql = EventSearchSql(Db::main(), screenSearch);
        const auto wholeSql = EventSearchSql(Db::main(), wholeSearch);
        if (!screenSql || !wholeSql) {
            ok = false;
            continue;
        }
        const auto figures = timeSearch(
            runs, shell, *screenSql, *wholeSql, [&] { return GetTheEventsSQL(screenSearch); },
            [&] { return GetTheEventsSQL(wholeSearch); },
            [](const EventSearchResult& listed) { return listed.outcome == EventSearchResult::Outcome::Listed; },
            [](const EventSearchResult& listed) { return qint32(listed.rows.size()); });
        if (!figures) {
            ok = false;
            continue;
        }
        printFigures(name, 40, *figures, shell);
    }
    Db::close(Db::kMain);
    if (!ok) {
        std::fprintf(stderr, "A search failed; the figures are incomplete.\n");
        return 1;
    }
    return 0;
}

// The median time of a list's first screen, as measure() times it without the shell.
double firstScreenMs(const LogbookListRequest& request, int runs)
{
    auto list = [&request] { return ListLogbookEntries(request, [](const QList<LogbookGridRow>&) {}); };
    const int repeats = repeatsFor(list);
    Timings timings;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < repeats; ++i)
            list();
        timings.add(timer.nsecsElapsed() / repeats);
    }
    return timings.medianMs();
}

// The longest time the window did not answer while it listed "Due and Overdue" and an element over
// all dates, for each user, beside the same list read whole on the window's thread; medians of the
// runs.
int benchAnswer(LogbookScreen& grid, const QList<User>& users, const QList<Search>& searches, int runs,
                int screenRows)
{
    PrintAnswerHeader(QStringLiteral("The window's"), runs, 52);
    bool allMet = true;
    for (const User& user : users) {
        actAs(user);
        for (const Search& search : searches) {
            const bool dueAndOverdue = search.name == QLatin1String("due and overdue");
            const bool elementAllDates = search.name == QLatin1String("element \"Party Size\", all dates");
            if (!dueAndOverdue && !elementAllDates)
                continue;
            allMet = PrintAnswerLine(user.name.mid(6) + QStringLiteral(": ") + search.name, 52, runs,
                                     [&](bool before) { return grid.answer(search.request, screenRows, before); }) &&
                     allMet;
        }
    }
    Db::close(Db::kMain);
    return allMet ? 0 : 1;
}

// The element searches' goal: a first screen within this many milliseconds on the larger
// database, and at most this ratio to the smaller one's.
constexpr double kElementGoalMs = 100.0;
constexpr double kElementGoalRatio = 1.5;

} // namespace

int main(int argc, char* argv[])
{
    // As the desk program does, so that the figures are its own.
    Heap::keepFreedMemory();
    // The Logbook's lists are timed into a grid as well, painted off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_search_bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the Logbook searches on a generated database."));
    parser.addHelpOption();
    Tool::addDatabaseOption(parser);
    parser.addOptions({
        {QStringLiteral("runs"), QStringLiteral("Runs of each search (default 5)."), QStringLiteral("n"),
         QStringLiteral("5")},
        {QStringLiteral("screen"), QStringLiteral("Rows of the first screen (default 40)."), QStringLiteral("n"),
         QStringLiteral("40")},
        {QStringLiteral("today"), QStringLiteral("The day the searches run, YYYY/MM/DD (default today)."),
         QStringLiteral("date")},
        {QStringLiteral("no-shell"), QStringLiteral("Do not time the statements through sqlite3 or psql.")},
        {QStringLiteral("elements"),
         QStringLiteral("Time the element searches' first screens only (with --small-db, on both databases).")},
        {QStringLiteral("events"), QStringLiteral("Time the Events tab's searches instead of the Logbook's.")},
        {QStringLiteral("profiles"), QStringLiteral("Time the Profiles page's lists instead of the Logbook's.")},
        {QStringLiteral("answer"),
         QStringLiteral("Print the longest time the window did not answer while it listed \"Due and Overdue\" and an "
                        "element over all dates (with --profiles, the Profiles page's lists), beside the same lists "
                        "read whole on the window's thread.")},
        {QStringLiteral("small-db"),
         QStringLiteral("A smaller database made the same way: the element searches' first screens are timed there "
                        "too, with their ratio."),
         QStringLiteral("connection")},
    });
    parser.process(app);

    Tool::ConsolePrompt prompt;
    Prompt::setHandler(&prompt);
    if (!Tool::openDatabase(Tool::connectString(parser)))
        return 1;
    const int runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());
    const int screenRows = qMax(1, parser.value(QStringLiteral("screen")).toInt());
    QDate today = QDate::currentDate();
    if (parser.isSet(QStringLiteral("today"))) {
        const auto date = Vb::CDate(parser.value(QStringLiteral("today")));
        if (!date) {
            std::fprintf(stderr, "--today is not a date.\n");
            return 2;
        }
        today = *date;
    }

    const bool elementsOnly = parser.isSet(QStringLiteral("elements"));
    std::unique_ptr<EngineShell> shell;
    if (!parser.isSet(QStringLiteral("no-shell")) && !elementsOnly) {
        shell = std::make_unique<EngineShell>(Db::main());
        if (!shell->isRunning())
            std::fprintf(stderr, "The engine's shell does not run: no raw figures.\n");
    }
    if (parser.isSet(QStringLiteral("events")))
        return benchEvents(runs, screenRows, today, shell.get());
    if (parser.isSet(QStringLiteral("profiles")))
        return parser.isSet(QStringLiteral("answer")) ? benchProfileAnswer(runs) : benchProfiles(runs, shell.get());

    // The busiest categories: the member is granted the first eight.
    QStringList categories;
    {
        QSqlQuery query = Sql::run(Db::main(), QStringLiteral("SELECT EntryType, COUNT(*) AS N FROM Logbook "
                                                              "GROUP BY EntryType ORDER BY N DESC, EntryType"));
        while (query.next())
            categories << query.value(0).toString();
    }
    if (categories.isEmpty()) {
        std::fprintf(stderr, "The logbook is empty: run quorvel_datagen first.\n");
        return 2;
    }
    const auto adminId = benchMember(QStringLiteral("Bench Administrator"), QStringLiteral("BA"), true, {});
    const auto memberId =
        benchMember(QStringLiteral("Bench Member"), QStringLiteral("BM"), false, categories.mid(0, 8));
    if (!adminId || !memberId) {
        std::fprintf(stderr, "Cannot add the bench users: %s\n", qPrintable(Db::main().lastError().text()));
        return 1;
    }
    const QList<User> users{{QStringLiteral("Bench Administrator"), *adminId, true},
                            {QStringLiteral("Bench Member"), *memberId, false}};

    auto request = [&today](const LogbookQuery& query, int sortCode = 2) {
        LogbookListRequest r;
        r.query = query;
        r.sortCode = sortCode;
        r.timeFrame = 2;
        r.today = today;
        return r;
    };
    QList<Search> searches;
    {
        LogbookQuery query;
        query.where(Field::ReferDate, Match::Between, Vb::dbDate(today.addDays(-30)), Vb::dbDate(today));
        query.category = categories.first();
        searches << Search{QStringLiteral("category, reference dates (30 days)"), request(query)};
    }
    {
        LogbookQuery query;
        // What the Last Name criterion asks for when "Wil" is typed.
        query.where(Field::LastName, Match::Like, QStringLiteral("%Wil%"));
        searches << Search{QStringLiteral("last name contains \"Wil\""), request(query, 0)};
    }
    // One of the busiest elements and one only in a category the member is not granted (few
    // entries hold it at all), over the last 90 days.
    for (const QString& element : {QStringLiteral("Party Size"), QStringLiteral("Vessel")}) {
        LogbookQuery query;
        query.where(Field::ReferDate, Match::Between, Vb::dbDate(today.addDays(-90)), Vb::dbDate(today));
        query.element = element;
        searches << Search{QStringLiteral("element \"") + element + QStringLiteral("\", dates (90 days)"),
                           request(query)};
    }
    {
        LogbookQuery query;
        query.where(Field::ReferDate, Match::AtMost, Vb::dbDate(today));
        query.status = LogbookQuery::Status::Open;
        query.noCancels = true;
        searches << Search{QStringLiteral("due and overdue"), request(query)};
    }
    // An element of a category the member is not granted (few entries hold it at all) and one
    // of the busiest categories, over all dates.
    for (const QString& element : {QStringLiteral("Vessel"), QStringLiteral("Party Size")}) {
        LogbookQuery query;
        query.element = element;
        searches << Search{QStringLiteral("element \"") + element + QStringLiteral("\", all dates"), request(query)};
    }
    {
        // The busiest element newest first: the order by date descending and time ascending.
        LogbookQuery query;
        query.element = QStringLiteral("Party Size");
        searches << Search{QStringLiteral("element \"Party Size\", all dates, newest first"), request(query, 12)};
    }

    LogbookScreen grid;
    if (parser.isSet(QStringLiteral("answer")))
        return benchAnswer(grid, users, searches, runs, screenRows);
    Tool::say(
        QStringLiteral(
            "Entries: %1 live, %2 archived; profiles: %3; %4 runs, first screen %5 rows (the grid shows %7), "
            "today %6")
            .arg(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM Logbook")).value_or(0).toLongLong())
            .arg(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM LogbookArch")).value_or(0).toLongLong())
            .arg(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM Profile")).value_or(0).toLongLong())
            .arg(runs)
            .arg(screenRows)
            .arg(Vb::dbDate(today))
            .arg(grid.visibleRows()));
    if (!elementsOnly)
        printHeader(52, true);
    bool ok = true;
    // The element searches' first screens, by user and search.
    QList<std::pair<QString, double>> elementScreens;
    for (const User& user : users) {
        actAs(user);
        for (const Search& search : searches) {
            const QString name = user.name.mid(6) + QStringLiteral(": ") + search.name;
            if (elementsOnly) {
                if (search.request.query.element.isEmpty())
                    continue;
                LogbookListRequest screen = search.request;
                screen.limit = screenRows;
                elementScreens.append({name, firstScreenMs(screen, runs)});
                continue;
            }
            const auto figures = measure(search, screenRows, runs, shell.get(), grid);
            if (!figures) {
                ok = false;
                continue;
            }
            printFigures(name, 52, *figures, shell.get());
            if (!search.request.query.element.isEmpty())
                elementScreens.append({name, figures->screen.medianMs()});
        }
    }
    Db::close(Db::kMain);
    if (ok && parser.isSet(QStringLiteral("small-db"))) {
        shell.reset();
        if (!Tool::openDatabase(parser.value(QStringLiteral("small-db"))))
            return 1;
        const auto smallAdmin = benchMember(QStringLiteral("Bench Administrator"), QStringLiteral("BA"), true, {});
        const auto smallMember =
            benchMember(QStringLiteral("Bench Member"), QStringLiteral("BM"), false, categories.mid(0, 8));
        if (!smallAdmin || !smallMember) {
            std::fprintf(stderr, "Cannot add the bench users to the smaller database.\n");
            return 1;
        }
        const QList<User> smallUsers{{users.at(0).name, *smallAdmin, true}, {users.at(1).name, *smallMember, false}};
        Tool::say(QStringLiteral("Element searches' first screens (ms), this database beside the smaller one; goal: "
                                 "under %1 ms and at most %2 times the smaller one's")
                      .arg(kElementGoalMs)
                      .arg(kElementGoalRatio));
        Tool::say(QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(QStringLiteral("search"), -52)
                      .arg(QStringLiteral("large"), 8)
                      .arg(QStringLiteral("small"), 8)
                      .arg(QStringLiteral("ratio"), 7)
                      .arg(QStringLiteral("goal"), 6));
        qsizetype next = 0;
        for (const User& user : smallUsers) {
            actAs(user);
            for (const Search& search : searches) {
                if (search.request.query.element.isEmpty())
                    continue;
                LogbookListRequest screen = search.request;
                screen.limit = screenRows;
                const double small = firstScreenMs(screen, runs);
                const auto& [name, large] = elementScreens.at(next++);
                const double ratio = small > 0 ? large / small : 0.0;
                const bool met = large < kElementGoalMs && ratio <= kElementGoalRatio;
                Tool::say(QStringLiteral("%1 %2 %3 %4 %5")
                              .arg(name, -52)
                              .arg(large, 8, 'f', 2)
                              .arg(small, 8, 'f', 2)
                              .arg(ratio, 7, 'f', 2)
                              .arg(met ? QStringLiteral("met") : QStringLiteral("missed"), 6));
            }
        }
        Db::close(Db::kMain);
    }
    if (!ok) {
        std::fprintf(stderr, "A search failed; the figures are incomplete.\n");
        return 1;
    }
    return 0;
}
