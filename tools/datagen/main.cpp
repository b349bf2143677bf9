// Fills a database with a realistic, seeded data set for measuring the system at the size of
// a busy property: one seed and one end date always give the same data.
//
//   quorvel_datagen --db "Provider=SQLite;Data Source=/tmp/bench.db" --entries 1000000
//
// The database is created when it does not exist; one that already holds entries is refused
// unless --append is given.

#include "ContactData.h"
#include "EventData.h"
#include "GenContext.h"
#include "KeyControlData.h"
#include "LogbookData.h"
#include "ProfileData.h"
#include "TimedServiceData.h"

#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>
#include <toolkit/ToolDatabase.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// A bulk load leaves the server's statistics behind until its autovacuum comes round: the searches
// timed right after would be planned for the tables as they were.
bool refreshStatistics()
{
    QElapsedTimer timer;
    timer.start();
    QSqlError error;
    if (!Schema::refreshStatistics(Db::main(), &error)) {
        std::fprintf(stderr, "Statistics: %s\n", qPrintable(error.text()));
        return false;
    }
    Tool::say(QStringLiteral("Statistics brought up to date in %1 s").arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_datagen"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fills a Quorvel database with a generated data set."));
    parser.addHelpOption();
    Tool::addDatabaseOption(parser);
    parser.addOptions({
        {QStringLiteral("entries"), QStringLiteral("Logbook entries to make (default 1000000)."), QStringLiteral("n"),
         QStringLiteral("1000000")},
        {QStringLiteral("profiles"),
         QStringLiteral("Guest profiles to make, linked from about half the entries (default a tenth of the entries)."),
         QStringLiteral("n")},
        {QStringLiteral("contacts"), QStringLiteral("Contacts to make (default 0)."), QStringLiteral("n"),
         QStringLiteral("0")},
        {QStringLiteral("events"), QStringLiteral("Events to make over the period (default 0)."), QStringLiteral("n"),
         QStringLiteral("0")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the random source (default 1)."), QStringLiteral("n"),
         QStringLiteral("1")},
        {QStringLiteral("years"), QStringLiteral("Years the entries span (default 5)."), QStringLiteral("n"),
         QStringLiteral("5")},
        {QStringLiteral("today"), QStringLiteral("Last day of the period, YYYY/MM/DD (default today)."),
         QStringLiteral("date")},
        {QStringLiteral("archive-years"),
         QStringLiteral("Archive entries whose reference date is older than this many years (default 2; 0 = none)."),
         QStringLiteral("n"), QStringLiteral("2")},
        {QStringLiteral("batch"), QStringLiteral("Rows per transaction (default 5000)."), QStringLiteral("n"),
         QStringLiteral("5000")},
        {QStringLiteral("append"), QStringLiteral("Add to a database that already holds entries.")},
        {QStringLiteral("keys"),
         QStringLiteral("Add key control: 500 keys in 20 groups, 300 employees, loans over the period.")},
        {QStringLiteral("timed-services"),
         QStringLiteral("Add providers, services and a year of timed-service bookings up to the period's end.")},
    });
    parser.process(app);

    Tool::ConsolePrompt prompt;
    Prompt::setHandler(&prompt);
    if (!Tool::openDatabase(Tool::connectString(parser)))
        return 1;

    QDate today = QDate::currentDate();
    if (parser.isSet(QStringLiteral("today"))) {
        const auto date = Vb::CDate(parser.value(QStringLiteral("today")));
        if (!date) {
            std::fprintf(stderr, "--today is not a date.\n");
            return 2;
        }
        today = *date;
    }
    const qint64 existing =
        Sql::scalar(Db::main(),
                    QStringLiteral("SELECT (SELECT COUNT(*) FROM Logbook) + (SELECT COUNT(*) FROM LogbookArch)"))
            .value_or(0)
            .toLongLong();
    if (existing > 0 && !parser.isSet(QStringLiteral("append"))) {
        std::fprintf(stderr, "The database already holds %lld entries; give --append to add more.\n", existing);
        return 2;
    }

    GenContext context{Random(parser.value(QStringLiteral("seed")).toULongLong()), today,
                       qMax(1, parser.value(QStringLiteral("years")).toInt()),
                       qMax(1, parser.value(QStringLiteral("batch")).toInt())};
    LogbookDataOptions logbook;
    logbook.entries = qMax<qint64>(0, parser.value(QStringLiteral("entries")).toLongLong());
    logbook.archiveAfterYears = parser.value(QStringLiteral("archive-years")).toInt();
    ProfileDataOptions profiles;
    profiles.profiles = parser.isSet(QStringLiteral("profiles"))
                            ? qMax<qint64>(0, parser.value(QStringLiteral("profiles")).toLongLong())
                            : logbook.entries / 10;
    // The entries link to the profiles made now; an appending run adds none and links to the
    // ids the entries already use.
    const bool makeProfiles = !parser.isSet(QStringLiteral("append")) && profiles.profiles > 0;
    if (makeProfiles)
        logbook.profiles = int(profiles.profiles);

    QElapsedTimer timer;
    timer.start();
    ContactDataOptions contacts;
    contacts.contacts = qMax<qint64>(0, parser.value(QStringLiteral("contacts")).toLongLong());
    EventDataOptions events;
    events.events = qMax<qint64>(0, parser.value(QStringLiteral("events")).toLongLong());
    const bool done = (!makeProfiles || GenerateProfiles(context, profiles)) &&
                      (contacts.contacts == 0 || GenerateContacts(context, contacts)) &&
                      (events.events == 0 || GenerateEvents(context, events)) &&
                      (!parser.isSet(QStringLiteral("keys")) || GenerateKeyControl(context, KeyControlDataOptions{})) &&
                      (!parser.isSet(QStringLiteral("timed-services")) ||
                       GenerateTimedServices(context, TimedServiceDataOptions())) &&
                      GenerateLogbook(context, logbook) && refreshStatistics();
    Db::close(Db::kMain);
    Tool::say(QStringLiteral("%1 in %2 s")
                  .arg(done ? QStringLiteral("Done") : QStringLiteral("Stopped"))
                  .arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    return done ? 0 : 1;
}
