// Times the main Logbook searches of the main window on a database filled by quorvel_datagen
// (with --events, the Events tab's searches instead):
// the time to the first screen of rows (the list's early screen) and to the whole list with its
// count line, for an administrator who sees every category and for a member with granted
// categories; each run beside the same statement with the same values through the engine's own
// shell (sqlite3 with .timer on, psql with \timing), kept open for the whole benchmark, both sides
// timed warm and taking turns to go first, a short statement repeated to make a run. It adds two
// staff members for its users when they are missing and changes nothing else. For steady figures
// keep the program, and with it the shell, on one processor and the server on another:
//
//   taskset -a -p -c 3 $(head -1 /var/run/postgresql/15-main.pid)   # the server, new sessions too
//   taskset -c 2 quorvel_search_bench --events --db "..."
//
//   quorvel_search_bench --db "Provider=SQLite;Data Source=/tmp/bench.db"

#include "EngineShell.h"
#include "Timings.h"

#include <events/EventSearch.h>
#include <logbook/LogbookList.h>
#include <platform/Heap.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <toolkit/ToolDatabase.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <memory>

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

// The statement with its values written in, for the engine's shell.
QString literalSql(const QString& statementSql, const QVariantList& values)
{
    QString sql;
    qsizetype value = 0;
    bool quoted = false;
    for (const QChar c : statementSql) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c != QLatin1Char('?') || quoted) {
            sql += c;
            continue;
        }
        const QVariant v = values.value(value++);
        if (v.typeId() == QMetaType::Bool)
            sql += v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sql += v.toString();
        else
            sql +=
                QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
    return sql;
}

struct Figures
{
    Timings screen;
    Timings rawScreen;
    Timings whole;
    Timings rawWhole;
    qint32 rows = 0;
};

// A short statement is timed over this long at least, in repeats, as a run: sqlite3 times to the
// millisecond only, and one fast statement is lost in a machine's noise.
constexpr qint64 kLeastRunNs = 20'000'000;
constexpr int kMostRepeats = 200;

// Times one run of the program's 'search' beside one of 'statement' through the shell (when
// there is one). Each side first runs once untimed, so that both are timed warm, then 'repeats'
// times in a row, a run's time being their mean; the sides take turns to go first, by the run's
// number, so that neither always follows the other. The lists are let go after the time is
// taken, as the window keeps its list; 'check' says whether a result is a listing.
template <typename Search, typename Check>
bool timePair(int run, int repeats, Timings& ours, Timings& raw, EngineShell* shell, const QString& statement,
              Search&& search, Check&& check)
{
    auto timeOurs = [&] {
        bool ok = check(search());
        QList<decltype(search())> results;
        results.reserve(repeats);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < repeats; ++i)
            results.append(search());
        ours.add(timer.nsecsElapsed() / repeats);
        for (const auto& result : results)
            ok = check(result) && ok;
        return ok;
    };
    auto timeRaw = [&] {
        if (!shell || !shell->isRunning())
            return;
        if (!shell->time(statement)) // the untimed run
            return;
        qint64 sum = 0;
        for (int i = 0; i < repeats; ++i) {
            const auto nanoseconds = shell->time(statement);
            if (!nanoseconds)
                return;
            sum += *nanoseconds;
        }
        raw.add(sum / repeats);
    };
    if (run % 2 == 0) {
        const bool ok = timeOurs();
        timeRaw();
        return ok;
    }
    timeRaw();
    return timeOurs();
}

// How many times in a row 'search' runs as one run: enough for kLeastRunNs.
template <typename Search> int repeatsFor(Search&& search)
{
    search();
    QElapsedTimer timer;
    timer.start();
    search();
    const qint64 once = qMax<qint64>(1, timer.nsecsElapsed());
    return int(std::clamp<qint64>((kLeastRunNs + once - 1) / once, 1, kMostRepeats));
}

// Times a search's first screen and its whole list, each 'runs' times beside its statement
// ('screenSql', 'wholeSql': SQL and values) through the shell. 'listed' says whether a result is
// a listing, 'rowsOf' how many rows it holds. None when a search does not list.
template <typename Statement, typename ListScreen, typename ListWhole, typename Listed, typename RowsOf>
std::optional<Figures> timeSearch(int runs, EngineShell* shell, const Statement& screenSql, const Statement& wholeSql,
                                  ListScreen&& listScreen, ListWhole&& listWhole, Listed&& listed, RowsOf&& rowsOf)
{
    Figures figures;
    const QString rawScreenSql = literalSql(screenSql.sql, screenSql.values);
    const QString rawWholeSql = literalSql(wholeSql.sql, wholeSql.values);
    auto listing = [&](const auto& result) {
        if (!listed(result))
            return false;
        figures.rows = rowsOf(result);
        return true;
    };
    const int screenRepeats = repeatsFor(listScreen);
    const int wholeRepeats = repeatsFor(listWhole);
    for (int run = 0; run < runs; ++run) {
        if (!timePair(run, screenRepeats, figures.screen, figures.rawScreen, shell, rawScreenSql, listScreen, listed) ||
            !timePair(run, wholeRepeats, figures.whole, figures.rawWhole, shell, rawWholeSql, listWhole, listing))
            return std::nullopt;
    }
    return figures;
}

std::optional<Figures> measure(const Search& search, int screenRows, int runs, EngineShell* shell)
{
    LogbookListRequest screen = search.request;
    screen.limit = screenRows;
    LogbookListRequest whole = search.request;
    whole.limit = 0;
    const auto screenSql = LogbookListSql(Db::main(), screen);
    const auto wholeSql = LogbookListSql(Db::main(), whole);
    if (!screenSql || !wholeSql)
        return std::nullopt;
    return timeSearch(
        runs, shell, *screenSql, *wholeSql,
        [&] { return ListLogbookEntries(screen, [](const QList<LogbookGridRow>&) {}); },
        [&] { return ListLogbookEntries(whole, [](const QList<LogbookGridRow>&) {}); },
        [](const std::optional<qint32>& listed) { return listed.has_value(); },
        [](const std::optional<qint32>& listed) { return *listed; });
}

void printHeader(int nameWidth)
{
    Tool::say(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                  .arg(QStringLiteral("search (ms)"), -nameWidth)
                  .arg(QStringLiteral("rows"), 7)
                  .arg(QStringLiteral("screen"), 8)
                  .arg(QStringLiteral("raw"), 8)
                  .arg(QStringLiteral("whole"), 9)
                  .arg(QStringLiteral("raw"), 9)
                  .arg(QStringLiteral("screen/raw"), 11)
                  .arg(QStringLiteral("whole/raw"), 10));
}

// The shell's figures are medians as the program's are, or means when the shell times in
// whole milliseconds.
void printFigures(const QString& name, int nameWidth, const Figures& figures, const EngineShell* shell)
{
    const bool mean = shell && shell->wholeMilliseconds();
    auto raw = [mean](const Timings& timings) { return mean ? timings.meanMs() : timings.medianMs(); };
    auto ratio = [&raw](const Timings& ours, const Timings& shellTimes) {
        return shellTimes.count() > 0 && raw(shellTimes) > 0 ? ours.medianMs() / raw(shellTimes) : 0.0;
    };
    Tool::say(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                  .arg(name, -nameWidth)
                  .arg(figures.rows, 7)
                  .arg(figures.screen.medianMs(), 8, 'f', 1)
                  .arg(raw(figures.rawScreen), 8, 'f', 1)
                  .arg(figures.whole.medianMs(), 9, 'f', 1)
                  .arg(raw(figures.rawWhole), 9, 'f', 1)
                  .arg(ratio(figures.screen, figures.rawScreen), 11, 'f', 2)
                  .arg(ratio(figures.whole, figures.rawWhole), 10, 'f', 2));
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

} // namespace

int main(int argc, char* argv[])
{
    // As the desk program does, so that the figures are its own.
    Heap::keepFreedMemory();
    QCoreApplication app(argc, argv);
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
        {QStringLiteral("events"), QStringLiteral("Time the Events tab's searches instead of the Logbook's.")},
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

    std::unique_ptr<EngineShell> shell;
    if (!parser.isSet(QStringLiteral("no-shell"))) {
        shell = std::make_unique<EngineShell>(Db::main());
        if (!shell->isRunning())
            std::fprintf(stderr, "The engine's shell does not run: no raw figures.\n");
    }
    if (parser.isSet(QStringLiteral("events")))
        return benchEvents(runs, screenRows, today, shell.get());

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
    {
        LogbookQuery query;
        query.where(Field::ReferDate, Match::Between, Vb::dbDate(today.addDays(-90)), Vb::dbDate(today));
        query.element = QStringLiteral("Party Size");
        searches << Search{QStringLiteral("element \"Party Size\", dates (90 days)"), request(query)};
    }
    {
        LogbookQuery query;
        query.where(Field::ReferDate, Match::AtMost, Vb::dbDate(today));
        query.status = LogbookQuery::Status::Open;
        query.noCancels = true;
        searches << Search{QStringLiteral("due and overdue"), request(query)};
    }

    Tool::say(
        QStringLiteral("Entries: %1 live, %2 archived; profiles: %3; %4 runs, first screen %5 rows, today %6")
            .arg(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM Logbook")).value_or(0).toLongLong())
            .arg(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM LogbookArch")).value_or(0).toLongLong())
            .arg(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM Profile")).value_or(0).toLongLong())
            .arg(runs)
            .arg(screenRows)
            .arg(Vb::dbDate(today)));
    printHeader(52);
    bool ok = true;
    for (const User& user : users) {
        actAs(user);
        for (const Search& search : searches) {
            const auto figures = measure(search, screenRows, runs, shell.get());
            if (!figures) {
                ok = false;
                continue;
            }
            printFigures(user.name.mid(6) + QStringLiteral(": ") + search.name, 52, *figures, shell.get());
        }
    }
    Db::close(Db::kMain);
    if (!ok) {
        std::fprintf(stderr, "A search failed; the figures are incomplete.\n");
        return 1;
    }
    return 0;
}
