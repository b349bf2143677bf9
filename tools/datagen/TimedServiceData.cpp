/*
 * Generates timed services in two phases. One transaction creates the categories, rooms, services
 * and providers with their schedules, and the ids it gets back are kept in lists. Then each day of
 * the period, oldest first and ending today, gets a transaction of its own, whose bookings pick a
 * service and a provider from those lists. One error object is handed to the insert helpers
 * throughout, and a failure in the second phase leaves the setup and the earlier days in place.
 */
#include "TimedServiceData.h"

#include <common/ResTimeText.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <platform/db/WriteWait.h>
#include <timedservices/WeekSchedule.h>

#include <QSqlError>

#include <cstdio>

namespace {

// The service names below index this list with i % 6, so that number has to follow the length of
// the list.
const char* const kCategories[] = {"Massage", "Facial", "Salon", "Fitness", "Golf Lesson", "Tennis Lesson"};
const char* const kNotes[] = {"Prefers a quiet room", "Allergic to nuts", "Late check-out guest",
                              "Please call the room first", "Firm pressure", "Bring own racket"};
// An hour is listed twice and so comes up twice as often as any other length. The draw runs from 0
// to 4 and must follow the size of the array.
const int kDurations[] = {30, 45, 60, 60, 90};

bool fail(const QSqlError& error)
{
    std::fprintf(stderr, "Timed services: %s\n", qPrintable(error.text()));
    return false;
}

// Turns a failed insert into id 0 and leaves the reason in the error, so callers have to check one
// or the other before using the id.
qint32 insertId(QSqlDatabase db, const QString& sql, const QVariantList& values, QSqlError* error)
{
    return qint32(Sql::insertId(db, sql, values, error).value_or(0));
}

// Monday to Saturday from a start between 08:00 and 10:00 for eight hours, a half-hour meal.
WeekSchedule defaultWeek(Random& random)
{
    WeekSchedule week;
    const int start = int(random.between(8, 10));
    // Days are numbered from Sunday as 1, so 2 to 7 are Monday to Saturday and Sunday is left
    // unset.
    for (int day = 2; day <= 7; ++day) {
        week.setWorks(day, true);
        // The four times are start, end, start of meal and end of meal, padded to two digits. A
        // start of 8 gives 08:00, 16:00, 12:00 and 12:30.
        week.setHours(day, {QStringLiteral("%1:00").arg(start, 2, 10, QLatin1Char('0')),
                            QStringLiteral("%1:00").arg(start + 8, 2, 10, QLatin1Char('0')),
                            QStringLiteral("%1:00").arg(start + 4, 2, 10, QLatin1Char('0')),
                            QStringLiteral("%1:30").arg(start + 4, 2, 10, QLatin1Char('0'))});
    }
    return week;
}

// The start and end are stored as text, because a schedule is bounded either by dates or by words
// such as Master and Summer.
bool addSchedule(QSqlDatabase db, qint32 provider, const QString& start, const QString& end, const WeekSchedule& week,
                 QSqlError* error)
{
    return Sql::exec(db,
                     QStringLiteral("INSERT INTO ProviderSchedule (ProvidersID, StartDate, EndDate, WorkSchedule, "
                                    "StartArray, EndArray, StartMeal, EndMeal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {provider, start, end, week.workSchedule(), week.field(WeekSchedule::Field::Start),
                      week.field(WeekSchedule::Field::End), week.field(WeekSchedule::Field::StartMeal),
                      week.field(WeekSchedule::Field::EndMeal)},
                     error);
}

// Keeps what a booking copies from its service, so that bookings need no query to agree with it.
struct Service
{
    qint32 id = 0;
    qint32 category = 0;
    qint32 location = 0;
    int duration = 60;
};

} // namespace

bool GenerateTimedServices(GenContext& context, const TimedServiceDataOptions& options)
{
    Random& random = context.random;
    QSqlError error;
    QList<qint32> providers;
    QList<Service> services;
    {
        // This block closes the setup transaction before the first day of bookings opens its own.
        Transaction transaction(Db::main());
        const QSqlDatabase db = transaction.db();
        const QString other = QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?) RETURNING OtherID");
        QList<qint32> categories;
        for (const char* name : kCategories)
            categories.append(insertId(db, other, {QStringLiteral("TService"), QLatin1String(name)}, &error));
        QList<qint32> locations;
        for (int i = 1; i <= options.locations; ++i)
            locations.append(
                insertId(db, other, {QStringLiteral("TSVenue"), QStringLiteral("Treatment Room %1").arg(i)}, &error));
        // The error is part of the condition, so a failed insert ends the loop, and the check
        // before the commit reports it.
        for (int i = 0; i < options.services && !error.isValid(); ++i) {
            Service service;
            // Categories and rooms are dealt out in turn, which needs at least one room. The
            // service at i = 7 takes the second category and is named "Facial 8".
            service.category = categories.at(i % categories.size());
            service.location = locations.at(i % locations.size());
            service.duration = kDurations[random.between(0, 4)];
            // The price runs from 40 to 140 in steps of 5.
            service.id = insertId(db,
                                  QStringLiteral("INSERT INTO Services (ServiceName, CategoryID, LocationID, Price, "
                                                 "Duration) VALUES (?, ?, ?, ?, ?) RETURNING ServicesID"),
                                  {QStringLiteral("%1 %2").arg(QLatin1String(kCategories[i % 6])).arg(i + 1),
                                   service.category, service.location, 40 + 5 * int(random.between(0, 20)),
                                   service.duration},
                                  &error);
            services.append(service);
        }
        // Counts today as part of the period: 30 days start 29 days before today, the same first
        // day as in the booking loop.
        const QDate first = context.today.addDays(1 - options.days);
        for (int i = 1; i <= options.providers && !error.isValid(); ++i) {
            const WeekSchedule week = defaultWeek(random);
            const qint32 id = insertId(
                db,
                QStringLiteral("INSERT INTO Providers (ProviderName, Gender, Commission, AllServices, WorkSchedule, "
                               "StartArray, EndArray, StartMeal, EndMeal) VALUES (?, ?, 10, 1, ?, ?, ?, ?, ?) "
                               "RETURNING ProvidersID"),
                {QStringLiteral("Therapist %1").arg(i, 2, 10, QLatin1Char('0')), int(random.between(0, 1)),
                 week.workSchedule(), week.field(WeekSchedule::Field::Start), week.field(WeekSchedule::Field::End),
                 week.field(WeekSchedule::Field::StartMeal), week.field(WeekSchedule::Field::EndMeal)},
                &error);
            providers.append(id);
            // Draws a week of its own, so the hours here can differ from those stored with the
            // provider.
            if (!addSchedule(db, id, QStringLiteral("Master"), QStringLiteral("Summer"), defaultWeek(random), &error))
                break;
            for (int e = 0; e < 2; ++e) {
                // Leaves room for the longest exception to end within the period. With 30 days the
                // start is at most 16 days in, and 13 more reach day 29, which is today. The
                // period must be at least 14 days long.
                const QDate start = first.addDays(random.between(0, options.days - 14));
                if (!addSchedule(db, id, start.toString(QStringLiteral("yyyy/MM/dd")),
                                 start.addDays(random.between(1, 13)).toString(QStringLiteral("yyyy/MM/dd")),
                                 defaultWeek(random), &error))
                    break;
            }
        }
        // A failed insert must be caught before the commit is tried. If the commit itself fails,
        // the reason is read from the connection instead.
        if (error.isValid() || !transaction.commit())
            return fail(error.isValid() ? error : transaction.db().lastError());
        WriteWait::letOthersIn(transaction.db());
    }

    // The total is an estimate, since the number of bookings varies from day to day.
    Progress progress(QStringLiteral("bookings"), qint64(options.days) * options.bookingsPerDay);
    qint64 made = 0;
    for (int d = options.days - 1; d >= 0; --d) {
        const QString date = context.today.addDays(-d).toString(QStringLiteral("yyyy/MM/dd"));
        Transaction transaction(Db::main());
        const QSqlDatabase db = transaction.db();
        // Between 80 and 120 percent of the daily figure: 40 bookings a day give 32 to 48.
        const int today = int(random.between(options.bookingsPerDay * 4 / 5, options.bookingsPerDay * 6 / 5));
        for (int b = 0; b < today; ++b) {
            const Service& service = random.pick(services);
            // Times lie on a ten-minute grid from 08:00 to 16:50, as 53 steps of 600 seconds make
            // 8 hours 50 minutes.
            const QString time = ResTime::text(QTime(8, 0).addSecs(600 * int(random.between(0, 53))));
            // Category, room and duration come from the chosen service, while any provider will
            // do, as all were stored with AllServices set to 1. The logbook and profile ids are 0,
            // so the bookings are linked to neither.
            const qint32 id = insertId(
                db,
                QStringLiteral("INSERT INTO TimedService (CategoryID, ServicesID, ProviderID, LocationID, LogbookID, "
                               "ProfileID, Duration, Gratuity, Price, LastName, FirstName, ReferDate, ReferTime, "
                               "Confirmation, POSNumber, Status0, Status1, Status2, Status3, Status4) VALUES (?, ?, ?, "
                               "?, 0, 0, ?, 10, 80, ?, ?, ?, ?, '', '', 0, 0, 0, 0, 0) RETURNING TimedServiceID"),
                {service.category, service.id, random.pick(providers), service.location, service.duration,
                 QStringLiteral("Guest%1").arg(made), QStringLiteral("Pat"), date, time},
                &error);
            // The note is keyed by the new booking's id, so it is tried only when the insert
            // returned one. About three bookings in ten get a note.
            if (id > 0 && random.chance(0.3))
                Sql::exec(db,
                          QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) VALUES (?, "
                                         "'Y', 1, ?)"),
                          {id, QLatin1String(kNotes[random.between(0, 5)])}, &error);
            // One check covers both the booking and its note, and returns before this day is
            // committed.
            if (error.isValid())
                return fail(error);
            // Counts on across the days, so guest names run from Guest0 upwards without repeating.
            ++made;
        }
        if (!transaction.commit())
            return fail(transaction.db().lastError());
        WriteWait::letOthersIn(transaction.db());
        progress.step(made);
    }
    progress.finish();
    return true;
}
