// Times the Contacts tab's search on a database filled by quorvel_datagen with --contacts:
// every search kind and sort code, as the tab runs it from the press of Search to the rows it
// paints, for an ordinary user (private contacts skipped). It changes nothing.
//
//   quorvel_contact_bench --db "Provider=SQLite;Data Source=/tmp/bench.db"

#include "Timings.h"

#include <contacts/ContactSearch.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <toolkit/ToolDatabase.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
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

    struct Kind
    {
        const char* name;
        int criterion;
        QString text;
        QString keyword;
        QString city;
    };
    const Kind kinds[] = {
        {"name contains 'son'", 10, QStringLiteral("son"), {}, {}},
        {"contact data 'ask'", 11, QStringLiteral("ask"), {}, {}},
        {"address '12'", 12, QStringLiteral("12"), {}, {}},
        {"keyword 'Bar'", 13, {}, QStringLiteral("Bar"), {}},
        {"none, city Brockway", 14, {}, {}, QStringLiteral("Brockway")},
        {"open table", 15, {}, {}, {}},
    };
    PrintTimingsHeader();
    for (const Kind& kind : kinds) {
        for (int sortCode = 10; sortCode <= 17; ++sortCode) {
            ContactSearch search;
            search.criterion = kind.criterion;
            search.sortCode = sortCode;
            search.text = kind.text;
            search.keyword = kind.keyword;
            search.city = kind.city;
            Timings timings;
            qsizetype rows = 0;
            for (int run = 0; run < runs; ++run) {
                QElapsedTimer timer;
                timer.start();
                rows = GetTheContactsSQL(search).rows.size();
                timings.add(timer.nsecsElapsed());
            }
            PrintTimings(QStringLiteral("%1, sort %2 (%3 rows)").arg(QLatin1String(kind.name)).arg(sortCode).arg(rows),
                         timings);
        }
    }
    Db::close(Db::kMain);
    return 0;
}
