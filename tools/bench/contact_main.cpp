// Times the Contacts tab's search on a database filled by quorvel_datagen with --contacts:
// every search kind and sort code, for an ordinary user (private contacts skipped), through the
// tab's own grid fill on a grid of a maximised main window. "first screen" is the time from the
// press of Search until the grid has painted its first screen of rows; "whole list" until the
// whole list is in the grid and painted. Each search is also timed as a list alone, its first
// screen and whole, beside the same statements through the engine's shell (sqlite3 or psql), as
// quorvel_search_bench does; its head comment says how to keep the figures steady. It changes
// nothing in the database.
//
//   quorvel_contact_bench --db "Provider=SQLite;Data Source=/tmp/bench.db"

#include "BesideRaw.h"
#include "EngineShell.h"
#include "Timings.h"

#include <common/MSFlexGrid.h>
#include <contacts/ContactGridFill.h>
#include <contacts/ContactSearch.h>
#include <logbook/LogbookGridFill.h>
#include <platform/Heap.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <startup/Globals.h>
#include <toolkit/ToolDatabase.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

namespace {

// The Contacts grid as the main window lays it out.
void layOut(MSFlexGrid* grid)
{
    const int widths[] = {2250, 1305, 2250, 1785, 1950, 1200, 600, 240, 0, 0, 0, 0, 0, 0};
    grid->setRows(1);
    grid->setCols(14);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    for (int col = 0; col < 14; ++col)
        grid->setColWidth(col, widths[col]);
}

} // namespace

int main(int argc, char* argv[])
{
    // As the desk program does, so that the figures are its own.
    Heap::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_contact_bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the contact search of the main window."));
    parser.addHelpOption();
    Tool::addDatabaseOption(parser);
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Runs of each search (default 10)."), QStringLiteral("n"),
                      QStringLiteral("10")});
    parser.addOption(
        {QStringLiteral("no-shell"), QStringLiteral("Do not time the statements through sqlite3 or psql.")});
    parser.process(app);

    Tool::ConsolePrompt prompt;
    Prompt::setHandler(&prompt);
    if (!Tool::openDatabase(Tool::connectString(parser)))
        return 1;
    gLanguageID = 0;
    gCommonContacts = false;
    const int runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());
    Tool::say(QStringLiteral("%1 contacts of the language").arg(GetContactCount()));

    MSFlexGrid grid;
    layOut(&grid);
    grid.resize(1600, 1000);
    grid.show();
    QCoreApplication::processEvents();
    const int firstScreen = VisibleGridRows(&grid);
    Tool::say(QStringLiteral("First screen: %1 rows").arg(firstScreen));

    struct Kind
    {
        const char* name;
        int criterion;
        QString text;
        QString keyword;
        QString city;
    };
    const Kind kinds[] = {
        {"name 'son'", 10, QStringLiteral("son"), {}, {}},
        {"contact data 'ask'", 11, QStringLiteral("ask"), {}, {}},
        {"address '12'", 12, QStringLiteral("12"), {}, {}},
        {"keyword 'Bar'", 13, {}, QStringLiteral("Bar"), {}},
        {"none, city Brockway", 14, {}, {}, QStringLiteral("Brockway")},
        {"open table", 15, {}, {}, {}},
    };
    std::unique_ptr<EngineShell> shell;
    if (!parser.isSet(QStringLiteral("no-shell"))) {
        shell = std::make_unique<EngineShell>(Db::main());
        if (!shell->isRunning())
            std::fprintf(stderr, "The engine's shell does not run: no raw figures.\n");
    }
    QElapsedTimer timer;
    PaintWatch watch(&grid, timer);
    ContactGridFill fill(&grid);
    printHeader(40, true);
    bool ok = true;
    for (const Kind& kind : kinds) {
        for (int sortCode = 10; sortCode <= 17; ++sortCode) {
            ContactSearch whole;
            whole.criterion = kind.criterion;
            whole.sortCode = sortCode;
            whole.text = kind.text;
            whole.keyword = kind.keyword;
            whole.city = kind.city;
            ContactSearch screen = whole;
            screen.limit = firstScreen;
            const auto screenSql = ContactSearchSql(Db::main(), screen);
            const auto wholeSql = ContactSearchSql(Db::main(), whole);
            const auto listedOk = [](const ContactSearchResult& listed) {
                return listed.outcome == ContactSearchResult::Outcome::Listed;
            };
            auto figures =
                screenSql && wholeSql
                    ? timeSearch(
                          runs, shell.get(), *screenSql, *wholeSql, [&] { return GetTheContactsSQL(screen); },
                          [&] { return GetTheContactsSQL(whole); }, listedOk,
                          [](const ContactSearchResult& listed) { return qint32(listed.rows.size()); })
                    : std::nullopt;
            if (!figures) {
                ok = false;
                continue;
            }
            for (int run = 0; run < runs; ++run)
                timePainted(
                    grid, watch, timer,
                    [&] {
                        auto filled = fill.fill(whole, firstScreen);
                        // The whole list painted: the rest read beside comes in between the events.
                        while (fill.reading())
                            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                        return filled;
                    },
                    *figures);
            printFigures(QStringLiteral("%1, sort %2").arg(QLatin1String(kind.name)).arg(sortCode), 40, *figures,
                         shell.get());
        }
    }
    Db::close(Db::kMain);
    if (!ok) {
        std::fprintf(stderr, "A search failed; the figures are incomplete.\n");
        return 1;
    }
    return 0;
}
