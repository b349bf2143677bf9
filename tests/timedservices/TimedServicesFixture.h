/*
 * Fills the timed services tables for the tests and reads them back as text or numbers. MakeWeek
 * and Hours build a week, whose fixed-width fields addProvider and addSchedule write to their
 * columns. The add methods return the id of the new row, and later calls take it as their
 * provider, category, location or service, so a row has to be added before another can refer to
 * it. The rows are written with plain SQL, so no rule of the store is applied to them, and a test
 * can set up states the store would refuse.
 */
#pragma once

#include "DbTest.h"
#include "QueryRows.h"

#include <common/Clock.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <timedservices/TimedServiceRecords.h>
#include <timedservices/WeekSchedule.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <map>

// A week built from the days it names: each day worked with its hours ("HH:MM", blank for none).
inline WeekSchedule MakeWeek(const std::map<int, DayHours>& days)
{
    WeekSchedule week;
    // Days run from 1 for Sunday to 7 for Saturday, so {{2, Hours("10:00", "15:00")}} is a week of
    // Mondays only. A day not named stays unworked with blank times.
    for (const auto& [day, hours] : days) {
        week.setWorks(day, true);
        week.setHours(day, hours);
    }
    return week;
}

// The texts are passed on as typed. WeekSchedule::setHours() brings them to five characters,
// "9:05" to "09:05", and blanks an end whose start is blank.
inline DayHours Hours(const char* start, const char* end, const char* mealStart = "", const char* mealEnd = "")
{
    return {QLatin1String(start), QLatin1String(end), QLatin1String(mealStart), QLatin1String(mealEnd)};
}

// Providers, services, schedules, links and bookings as the cases need them, written straight
// into the tables.
class TimedServicesFixture : public DbTest
{
protected:
    // By default the provider performs all services and works on no day. With allServices false
    // only the services named through link() are theirs.
    qint32 addProvider(const QString& name, const WeekSchedule& week = {}, bool allServices = true, int gender = 0,
                       double commission = 0)
    {
        const auto id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO Providers (ProviderName, Gender, Commission, AllServices, WorkSchedule, "
                           "StartArray, EndArray, StartMeal, EndMeal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                           "RETURNING ProvidersID"),
            {name, gender, commission, allServices ? 1 : 0, week.workSchedule(), week.field(WeekSchedule::Field::Start),
             week.field(WeekSchedule::Field::End), week.field(WeekSchedule::Field::StartMeal),
             week.field(WeekSchedule::Field::EndMeal)});
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // After a failure the test goes on with the id 0.
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    // A dated exception ("yyyy/mm/dd" texts) or, with the start "Master", a master schedule.
    qint32 addSchedule(qint32 provider, const QString& start, const QString& end, const WeekSchedule& week)
    {
        // Both texts are stored as given, without a check of their form or order.
        const auto id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO ProviderSchedule (ProvidersID, StartDate, EndDate, WorkSchedule, StartArray, "
                           "EndArray, StartMeal, EndMeal) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING PScheduleID"),
            {provider, start, end, week.workSchedule(), week.field(WeekSchedule::Field::Start),
             week.field(WeekSchedule::Field::End), week.field(WeekSchedule::Field::StartMeal),
             week.field(WeekSchedule::Field::EndMeal)});
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    // Other holds several kinds of list values, told apart by type: 'TService' for a category and
    // 'TSVenue' for a location. The ids come from one table, so a location's id passed as a
    // category would go unnoticed here.
    qint32 addOther(const char* type, const QString& value)
    {
        const auto id = Sql::insertId(
            db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?) RETURNING OtherID"),
            {QLatin1String(type), value});
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    // A category or location left out is stored as 0, not as Null. The duration is in minutes.
    qint32 addService(const QString& name, qint32 category = 0, qint32 location = 0, double price = 0,
                      int duration = 60)
    {
        const auto id =
            Sql::insertId(db(),
                          QStringLiteral("INSERT INTO Services (ServiceName, CategoryID, LocationID, Price, "
                                         "Duration) VALUES (?, ?, ?, ?, ?) RETURNING ServicesID"),
                          {name, category, location, price, duration});
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    // A link names the service by its text, not by its id, so it has to match ServiceName. A
    // failed ASSERT leaves only this method; the calling test carries on.
    void link(qint32 provider, const QString& service)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                             "VALUES (?, 'X', 1, ?)"),
                              {provider, service}));
    }
    // The names a provider's links hold, in the order stored.
    QStringList links(qint32 provider)
    {
        // link() gives each row the Sequence 1, so only the row's own id tells the order of the
        // links.
        return rows(QStringLiteral("SELECT NoteField FROM EvConText WHERE EvConType = 'X' AND EvConKey = ") +
                    QString::number(provider) + QStringLiteral(" ORDER BY EvConTextID"));
    }
    // A bare booking at 09:00 AM, without location or duration. Two calls for one provider and
    // date put two bookings on the same row, since nothing here checks the slot.
    void book(qint32 provider, qint32 service, const QString& date = QStringLiteral("2030/03/04"))
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO TimedService (ServicesID, ProviderID, ReferDate, ReferTime, "
                                             "LastName, FirstName) VALUES (?, ?, ?, '09:00 AM', 'Guest', 'Ann')"),
                              {service, provider, date}));
    }
    // "column1|column2|..." of every row of a query, in order.
    QStringList rows(const QString& sql) { return QueryRows(db(), sql); }
    // A query that yields no value gives -1, so it cannot pass for a count of 0.
    int count(const QString& sql) { return Sql::scalar(db(), sql).value_or(-1).toInt(); }
};
