// Times the availability calendar's two displays and the data of the day's provider and location
// sheets on the busiest day of a database filled by quorvel_datagen with --timed-services.
//
//   quorvel_ts_bench --db "Provider=SQLite;Data Source=/tmp/bench.db" --runs 50

#include "Timings.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <timedservices/TSCalendarGrids.h>
#include <timedservices/TSSheets.h>
#include <toolkit/ToolDatabase.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <cstdio>

namespace {

// The SQL must select the id first and the name second, because each row fills NamedId the other
// way round, name before id. An id that is null or not a number becomes 0, and a query without
// rows gives an empty list.
QList<NamedId> named(const QString& sql)
{
    QList<NamedId> list;
    QSqlQuery query = Sql::run(Db::main(), sql);
    while (query.next())
        list.append({query.value(1).toString(), query.value(0).toInt()});
    return list;
}

// Runs the operation once and gives the elapsed wall time in nanoseconds, so waits on the database
// count too. Whatever the operation returns is dropped.
template <typename Operation> qint64 timed(Operation operation)
{
    QElapsedTimer timer;
    timer.start();
    operation();
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the timed-services calendar and sheets."));
    parser.addHelpOption();
    Tool::addDatabaseOption(parser);
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Runs of each operation (default 50)."),
                      QStringLiteral("n"), QStringLiteral("50")});
    parser.process(app);
    Tool::ConsolePrompt prompt;
    // Set before the database opens, so that a prompt raised during the opening already finds this
    // handler. The object belongs to main and must outlive the work below.
    Prompt::setHandler(&prompt);
    if (!Tool::openDatabase(Tool::connectString(parser)))
        return 1;
    // Text that is no number reads as 0, so "abc", 0 and -3 all give one run and each Timings gets
    // at least one sample.
    const int runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());

    QString busiest;
    int count = 0;
    QSqlQuery days = Sql::run(Db::main(), QStringLiteral("SELECT ReferDate, COUNT(*) FROM TimedService GROUP BY "
                                                         "ReferDate ORDER BY COUNT(*) DESC, ReferDate"));
    // An invalid date keeps the loop going: text that doesn't parse leaves it invalid, and a
    // Sunday is reset to invalid. With 40 bookings on a Sunday and 35 on the next row's Tuesday,
    // the Tuesday is taken and count ends at 35.
    QDate date;
    // The busiest day the providers work (they have Sundays off).
    while (!date.isValid() && days.next()) {
        busiest = days.value(0).toString();
        count = days.value(1).toInt();
        date = QDate::fromString(busiest, QStringLiteral("yyyy/MM/dd"));
        if (date.dayOfWeek() == Qt::Sunday)
            date = QDate();
    }
    // Also reached when each booked day is a Sunday or has unreadable date text.
    if (!date.isValid()) {
        std::fprintf(stderr, "No bookings: fill the database with quorvel_datagen --timed-services first.\n");
        return 2;
    }
    // Both lists are read before the timed loop, so their queries stay out of the figures.
    const QList<NamedId> locations =
        named(QStringLiteral("SELECT OtherID, OtherValue FROM Other WHERE OtherType = 'TSVenue'"));
    const QList<NamedId> providers = named(QStringLiteral("SELECT ProvidersID, ProviderName FROM Providers"));
    std::printf("%s: %d bookings, %lld locations, %lld providers\n", qPrintable(busiest), count,
                qlonglong(locations.size()), qlonglong(providers.size()));

    Timings services, providerDisplay, providerSheets, locationSheets;
    for (int run = 0; run < runs; ++run) {
        services.add(timed([&] { GetTimedServicesByLocation(locations, date); }));
        providerDisplay.add(timed([&] { BuildSelectedProviderGrid(date); }));
        // One sample covers the whole list: with 12 providers it is the time of 12 calls, not of
        // one sheet.
        providerSheets.add(timed([&] {
            for (const NamedId& provider : providers)
                GetTimedServicesP(provider.id, date);
        }));
        locationSheets.add(timed([&] {
            for (const NamedId& location : locations)
                GetTimedServicesL(location.id, date);
        }));
    }
    PrintTimingsHeader();
    PrintTimings(QStringLiteral("calendar: services display"), services);
    PrintTimings(QStringLiteral("calendar: provider display"), providerDisplay);
    PrintTimings(QStringLiteral("sheets: every provider"), providerSheets);
    PrintTimings(QStringLiteral("sheets: every location"), locationSheets);
    Db::close(Db::kMain);
    return 0;
}
