// Times the main Logbook searches of the main window on a database filled by quorvel_datagen
// (with --events, the Events tab's searches instead):
// the time to the first screen of rows (the list's early screen) and to the whole list with its
// count line, for an administrator who sees every category and for a member with granted
// categories; then the same statements with the same values through the engine's own shell
// (sqlite3 with .timer on, psql with \timing), one screen and whole. It adds two staff members
// for its users when they are missing and changes nothing else.
//
//   quorvel_search_bench --db "Provider=SQLite;Data Source=/tmp/bench.db"

#include "Timings.h"

#include <events/EventSearch.h>
#include <logbook/LogbookList.h>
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
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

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

// Runs the statements through the engine's shell and returns each one's time in ms, in order;
// empty when the shell cannot run them.
QList<double> shellTimes(const QStringList& statements)
{
    const QSqlDatabase db = Db::main();
    const bool postgres = Dialect::of(db).engine() == Dialect::Engine::Postgres;
    QProcess shell;
    QString script;
    QRegularExpression timeLine;
    if (postgres) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PGPASSWORD"), db.password());
        // The shell reads the tables of the schema the program uses.
        const QString searchPath = Sql::scalar(db, QStringLiteral("SHOW search_path")).value_or(QString()).toString();
        environment.insert(QStringLiteral("PGOPTIONS"),
                           QStringLiteral("-c search_path=") + QString(searchPath).remove(QLatin1Char(' ')));
        shell.setProcessEnvironment(environment);
        shell.setProgram(QStringLiteral("psql"));
        shell.setArguments({QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), db.hostName(),
                            QStringLiteral("-p"), QString::number(db.port() > 0 ? db.port() : 5432),
                            QStringLiteral("-U"), db.userName(), QStringLiteral("-d"), db.databaseName()});
        script = QStringLiteral("\\timing on\n\\o /dev/null\n");
        timeLine.setPattern(QStringLiteral("^Time: ([0-9.]+) ms"));
    } else {
        shell.setProgram(QStringLiteral("sqlite3"));
        shell.setArguments({QStringLiteral("-batch"), db.databaseName()});
        script = QStringLiteral(".timer on\n.output /dev/null\n");
        timeLine.setPattern(QStringLiteral("^Run Time: real ([0-9.]+)"));
    }
    for (const QString& statement : statements)
        script += statement + QStringLiteral(";\n");
    shell.start();
    if (!shell.waitForStarted())
        return {};
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    QList<double> times;
    const QStringList lines = QString::fromUtf8(shell.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const auto match = timeLine.match(line.trimmed());
        if (match.hasMatch())
            times << match.captured(1).toDouble() * (postgres ? 1.0 : 1000.0);
    }
    if (times.size() != statements.size()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(shell.program()),
                     qPrintable(QString::fromUtf8(shell.readAllStandardError())));
        return {};
    }
    return times;
}

struct Figures
{
    Timings screen;
    Timings whole;
    qint32 rows = 0;
    QString screenSql;
    QString wholeSql;
};

std::optional<Figures> measure(const Search& search, int screenRows, int runs)
{
    Figures figures;
    LogbookListRequest screen = search.request;
    screen.limit = screenRows;
    LogbookListRequest whole = search.request;
    whole.limit = 0;
    const auto screenSql = LogbookListSql(Db::main(), screen);
    const auto wholeSql = LogbookListSql(Db::main(), whole);
    if (!screenSql || !wholeSql)
        return std::nullopt;
    figures.screenSql = literalSql(screenSql->sql, screenSql->values);
    figures.wholeSql = literalSql(wholeSql->sql, wholeSql->values);
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const auto shown = ListLogbookEntries(screen, [](const QList<LogbookGridRow>&) {});
        figures.screen.add(timer.nsecsElapsed());
        if (!shown)
            return std::nullopt;
        timer.restart();
        const auto listed = ListLogbookEntries(whole, [](const QList<LogbookGridRow>&) {});
        figures.whole.add(timer.nsecsElapsed());
        if (!listed)
            return std::nullopt;
        figures.rows = *listed;
    }
    return figures;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values.at((values.size() - 1) / 2);
}

void printHeader(int nameWidth)
{
    Tool::say(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                  .arg(QStringLiteral("search (median ms)"), -nameWidth)
                  .arg(QStringLiteral("rows"), 7)
                  .arg(QStringLiteral("screen"), 8)
                  .arg(QStringLiteral("raw"), 8)
                  .arg(QStringLiteral("whole"), 9)
                  .arg(QStringLiteral("raw"), 9)
                  .arg(QStringLiteral("screen/raw"), 11));
}

// One line of figures, the statements timed through the engine's shell unless 'shell' is off.
void printFigures(const QString& name, int nameWidth, const Figures& figures, int runs, bool shell)
{
    QList<double> rawScreen, rawWhole;
    if (shell) {
        QStringList statements;
        for (int run = 0; run < runs; ++run)
            statements << figures.screenSql << figures.wholeSql;
        const QList<double> times = shellTimes(statements);
        for (qsizetype i = 0; i + 1 < times.size(); i += 2) {
            rawScreen << times.at(i);
            rawWhole << times.at(i + 1);
        }
    }
    const double screenMs = figures.screen.medianMs();
    const double rawScreenMs = median(rawScreen);
    Tool::say(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                  .arg(name, -nameWidth)
                  .arg(figures.rows, 7)
                  .arg(screenMs, 8, 'f', 1)
                  .arg(rawScreenMs, 8, 'f', 1)
                  .arg(figures.whole.medianMs(), 9, 'f', 1)
                  .arg(median(rawWhole), 9, 'f', 1)
                  .arg(rawScreenMs > 0 ? screenMs / rawScreenMs : 0.0, 11, 'f', 2));
}

// The Events tab's searches as the tab runs them, from the press of Search to the first screen of
// rows and to the whole list with its colours and status line, beside the same statements through
// the engine's shell.
int benchEvents(int runs, int screenRows, const QDate& today, bool shell)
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
    for (const auto& [name, wholeSearch] : searches) {
        EventSearch screenSearch = wholeSearch;
        screenSearch.limit = screenRows;
        Figures figures;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            const EventSearchResult first = GetTheEventsSQL(screenSearch);
            figures.screen.add(timer.nsecsElapsed());
            timer.restart();
            const EventSearchResult listed = GetTheEventsSQL(wholeSearch);
            figures.whole.add(timer.nsecsElapsed());
            ok = ok && first.outcome == EventSearchResult::Outcome::Listed &&
                 listed.outcome == EventSearchResult::Outcome::Listed;
            figures.rows = qint32(listed.rows.size());
        }
        const auto screenSql = EventSearchSql(Db::main(), screenSearch);
        const auto wholeSql = EventSearchSql(Db::main(), wholeSearch);
        if (screenSql && wholeSql) {
            figures.screenSql = literalSql(screenSql->sql, screenSql->values);
            figures.wholeSql = literalSql(wholeSql->sql, wholeSql->values);
        }
        printFigures(name, 40, figures, runs, shell && screenSql && wholeSql);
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

    if (parser.isSet(QStringLiteral("events")))
        return benchEvents(runs, screenRows, today, !parser.isSet(QStringLiteral("no-shell")));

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
            const auto figures = measure(search, screenRows, runs);
            if (!figures) {
                ok = false;
                continue;
            }
            printFigures(user.name.mid(6) + QStringLiteral(": ") + search.name, 52, *figures, runs,
                         !parser.isSet(QStringLiteral("no-shell")));
        }
    }
    Db::close(Db::kMain);
    if (!ok) {
        std::fprintf(stderr, "A search failed; the figures are incomplete.\n");
        return 1;
    }
    return 0;
}
