// Times the Contacts tab's search on a database filled by quorvel_datagen with --contacts:
// every search kind and sort code, for an ordinary user (private contacts skipped), through the
// tab's own grid fill on a grid of a maximised main window. "first screen" is the time from the
// press of Search until the grid has painted its first screen of rows; "whole list" until the
// whole list is in the grid and painted. It adds indexes the schema lacks and changes nothing else.
//
//   quorvel_contact_bench --db "Provider=SQLite;Data Source=/tmp/bench.db"

#include "PaintWatch.h"
#include "Timings.h"

#include <common/MSFlexGrid.h>
#include <contacts/ContactGridFill.h>
#include <logbook/LogbookGridFill.h>
#include <platform/Heap.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <startup/Globals.h>
#include <toolkit/ToolDatabase.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>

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
    QElapsedTimer timer;
    PaintWatch watch(&grid, timer);
    Tool::say(QStringLiteral("%1 %2 %3 %4 %5 %6")
                  .arg(QStringLiteral("search, sort (rows)"), -40)
                  .arg(QStringLiteral("runs"), 5)
                  .arg(QStringLiteral("first med"), 10)
                  .arg(QStringLiteral("first p95"), 10)
                  .arg(QStringLiteral("whole med"), 10)
                  .arg(QStringLiteral("whole p95"), 10));
    for (const Kind& kind : kinds) {
        for (int sortCode = 10; sortCode <= 17; ++sortCode) {
            ContactSearch search;
            search.criterion = kind.criterion;
            search.sortCode = sortCode;
            search.text = kind.text;
            search.keyword = kind.keyword;
            search.city = kind.city;
            Timings first;
            Timings whole;
            qsizetype rows = 0;
            for (int run = 0; run < runs; ++run) {
                grid.setRows(1);
                QCoreApplication::processEvents();
                watch.restart();
                timer.start();
                rows = FillContactGrid(&grid, search, firstScreen).rows.size();
                // The tab paints the grid when it returns to the event loop.
                grid.repaint();
                whole.add(timer.nsecsElapsed());
                first.add(watch.firstRows() >= 0 ? watch.firstRows() : timer.nsecsElapsed());
            }
            Tool::say(
                QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(QStringLiteral("%1, sort %2 (%3)").arg(QLatin1String(kind.name)).arg(sortCode).arg(rows), -40)
                    .arg(runs, 5)
                    .arg(first.medianMs(), 10, 'f', 1)
                    .arg(first.percentileMs(95), 10, 'f', 1)
                    .arg(whole.medianMs(), 10, 'f', 1)
                    .arg(whole.percentileMs(95), 10, 'f', 1));
        }
    }
    Db::close(Db::kMain);
    return 0;
}
