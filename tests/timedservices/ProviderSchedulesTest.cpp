// A provider's masters and exceptions as the scheduling-exceptions window lists them, and the
// rotation of the masters over weeks, at one desk and at two at once.
#include "MissingTable.h"
#include "ProgramRace.h"
#include "TimedServicesFixture.h"

#include <platform/db/Db.h>
#include <timedservices/ProviderSchedules.h>

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Sunday 7 March 2010: a four-week rotation from here covers 2010/03/07 to 2010/04/03.
const QDate kSunday(2010, 3, 7);

WeekSchedule weekFrom(const char* start)
{
    return MakeWeek({{2, Hours(start, "17:00")}});
}

class ProviderSchedulesTest : public TimedServicesFixture
{
protected:
    // "start|end|Monday's start" of the provider's exceptions by start date.
    QStringList exceptions(qint32 provider)
    {
        return rows(QStringLiteral("SELECT StartDate, EndDate, SUBSTR(StartArray, 6, 5) FROM ProviderSchedule "
                                   "WHERE StartDate <> 'Master' AND ProvidersID = ") +
                    QString::number(provider) + QStringLiteral(" ORDER BY StartDate"));
    }
};

TEST_P(ProviderSchedulesTest, MastersListByNameAndExceptionsLatestStartFirstThenByThroughDate)
{
    const qint32 ann = addProvider(QStringLiteral("Ann"));
    const qint32 other = addProvider(QStringLiteral("Other"));
    const qint32 late = addSchedule(ann, QStringLiteral("Master"), QStringLiteral("late"), {});
    const qint32 early = addSchedule(ann, QStringLiteral("Master"), QStringLiteral("Early"), {});
    const qint32 longer = addSchedule(ann, QStringLiteral("2010/03/01"), QStringLiteral("2010/03/20"), {});
    const qint32 shorter = addSchedule(ann, QStringLiteral("2010/03/01"), QStringLiteral("2010/03/05"), {});
    const qint32 open = addSchedule(ann, QStringLiteral("2011/01/01"), kOpenEndDate, {});
    addSchedule(other, QStringLiteral("2012/01/01"), QStringLiteral("2012/01/02"), {});

    TSStoreStatus status;
    const ProviderSchedules schedules = GetProviderSchedules(ann, &status);
    ASSERT_TRUE(status.ok());
    QList<qint32> masters, dated;
    for (const ScheduleDates& row : schedules.masters)
        masters << row.scheduleId;
    for (const ScheduleDates& row : schedules.exceptions)
        dated << row.scheduleId;
    EXPECT_EQ(masters, (QList<qint32>{early, late}));
    EXPECT_EQ(dated, (QList<qint32>{open, shorter, longer}));
    EXPECT_EQ(schedules.masters.at(0).endDate, QStringLiteral("Early"));

    {
        MissingTable away(db(), QStringLiteral("ProviderSchedule"));
        GetScheduleExceptions(ann, &status);
        EXPECT_EQ(status.procedure, QStringLiteral("BuildScheduleGrids"));
        GetProviderSchedules(ann, &status);
        EXPECT_EQ(status.procedure, QStringLiteral("GetProviderSchedules"));
    }
}

TEST_P(ProviderSchedulesTest, ARotationLaysTheMastersInTurnOverWholeWeeksUnlessAnExceptionLiesWhollyInside)
{
    struct Case
    {
        const char* label;
        int masters;
        int weeks;
        std::vector<std::pair<const char*, const char*>> existing; // exceptions before the rotation
        int conflictRow;                                           // 0: the weeks are written
    };
    const std::vector<Case> cases{
        {"one master, five weeks", 1, 5, {}, 0},
        {"three masters, six weeks", 3, 6, {}, 0},
        {"wholly inside", 1, 4, {{"2010/03/10", "2010/03/20"}}, 1},
        {"the period's own bounds count as inside", 1, 4, {{"2010/03/07", "2010/04/03"}}, 1},
        {"starts before", 1, 4, {{"2010/03/01", "2010/03/10"}}, 0},
        {"ends after", 1, 4, {{"2010/03/10", "2010/04/10"}}, 0},
        {"no end", 1, 4, {{"2010/03/10", "9999/12/31"}}, 0},
        {"the row named is the list's",
         1,
         4,
         {{"2010/03/14", "2010/03/15"}, {"2011/01/01", "2011/01/02"}, {"2010/03/01", "2010/03/02"}},
         2},
    };
    const char* const starts[] = {"07:00", "08:00", "09:00"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const qint32 provider = addProvider(QString::fromLatin1(c.label));
        QList<qint32> masters;
        for (int i = 0; i < c.masters; ++i)
            masters << addSchedule(provider, QStringLiteral("Master"), QString::number(i), weekFrom(starts[i]));
        for (const auto& [start, end] : c.existing)
            addSchedule(provider, QLatin1String(start), QLatin1String(end), {});
        const QStringList before = exceptions(provider);

        const RotationResult result = RotateMasterSchedules(provider, masters, kSunday, c.weeks);
        EXPECT_TRUE(result.status.ok()) << result.status.error.text().toStdString();
        EXPECT_EQ(result.conflictRow, c.conflictRow);
        if (c.conflictRow > 0) {
            EXPECT_EQ(exceptions(provider), before);
            continue;
        }
        QStringList expected = before;
        for (int week = 0; week < c.weeks; ++week) {
            const QDate start = kSunday.addDays(7 * week);
            expected << start.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('|') +
                            start.addDays(6).toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('|') +
                            QLatin1String(starts[week % c.masters]);
        }
        expected.sort();
        EXPECT_EQ(exceptions(provider), expected);
    }
}

TEST_P(ProviderSchedulesTest, ARotationThatFailsOnAnyWeekWritesNoWeek)
{
    const qint32 provider = addProvider(QStringLiteral("Ann"));
    const qint32 kept = addSchedule(provider, QStringLiteral("Master"), QStringLiteral("A"), weekFrom("08:00"));
    const qint32 gone = addSchedule(provider, QStringLiteral("Master"), QStringLiteral("B"), weekFrom("09:00"));
    // Deleted at another desk after the window listed it: the first week is written, the second fails.
    ASSERT_TRUE(DeleteProviderSchedule(gone).ok());
    const RotationResult result = RotateMasterSchedules(provider, {kept, gone}, kSunday, 4);
    EXPECT_FALSE(result.rotated());
    EXPECT_EQ(result.status.procedure, QStringLiteral("BuildScheduleException"));
    EXPECT_TRUE(exceptions(provider).isEmpty());

    // Another provider's master is not this provider's to copy.
    const qint32 stranger = addProvider(QStringLiteral("Bea"));
    EXPECT_FALSE(RotateMasterSchedules(stranger, {kept}, kSunday, 1).rotated());
    EXPECT_TRUE(exceptions(stranger).isEmpty());
    EXPECT_TRUE(DeleteProviderSchedule(gone).ok()) << "a row already gone is no failure";

    // The store refuses what the window would not send, rather than report a rotation of nothing.
    for (int weeks : {0, kMostRotationWeeks + 1}) {
        SCOPED_TRACE(weeks);
        EXPECT_FALSE(RotateMasterSchedules(provider, {kept}, kSunday, weeks).status.ok());
    }
    EXPECT_FALSE(RotateMasterSchedules(provider, {}, kSunday, 1).status.ok());
    EXPECT_FALSE(RotateMasterSchedules(provider, {kept}, QDate(), 1).status.ok());
    EXPECT_TRUE(RotateMasterSchedules(provider, {kept}, kSunday, kMostRotationWeeks).rotated());
    EXPECT_EQ(exceptions(provider).size(), kMostRotationWeeks);
}

// Two desks rotate the same provider over the same period, round after round.
const char* const kProviderSchedulesRaceDatabase = "QUORVEL_TS_ROTATION_RACE_DATABASE";
const char* const kProviderSchedulesRaceFolder = "QUORVEL_TS_ROTATION_RACE_FOLDER";
const char* const kProviderSchedulesRaceTag = "QUORVEL_TS_ROTATION_RACE_TAG";
constexpr int kProviderSchedulesRounds = 12;
constexpr int kRaceWeeks = 4;

QString raceProvider(int round)
{
    return QStringLiteral("Rotated ") + QString::number(round);
}

TEST(ProviderRotationRaceProgram, RotatesEachRoundsProviderWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kProviderSchedulesRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the rotation race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString folder = qEnvironmentVariable(kProviderSchedulesRaceFolder);
    const QString tag = qEnvironmentVariable(kProviderSchedulesRaceTag);
    for (int round = 0; round < kProviderSchedulesRounds; ++round) {
        const auto id =
            Sql::scalar(Db::main(), QStringLiteral("SELECT ProvidersID FROM Providers WHERE ProviderName = ?"),
                        {raceProvider(round)});
        ASSERT_TRUE(id);
        QList<qint32> masters;
        for (const ScheduleDates& master : GetProviderSchedules(id->toInt()).masters)
            masters << master.scheduleId;
        ASSERT_TRUE(MeetOtherProgram(folder, round, tag));
        const RotationResult result = RotateMasterSchedules(id->toInt(), masters, kSunday, kRaceWeeks);
        EXPECT_TRUE(result.status.ok()) << result.status.error.text().toStdString();
        if (result.rotated())
            QFile(folder + QStringLiteral("rotated") + QString::number(round) + tag).open(QIODevice::WriteOnly);
        else
            EXPECT_GT(result.conflictRow, 0);
    }
    Db::close(Db::kMain);
}

TEST_P(ProviderSchedulesTest, TwoDesksRotatingOneProviderOverOnePeriodStoreOneSetOfWeeks)
{
    QList<qint32> providers;
    for (int round = 0; round < kProviderSchedulesRounds; ++round) {
        providers << addProvider(raceProvider(round));
        addSchedule(providers.last(), QStringLiteral("Master"), QStringLiteral("A"), weekFrom("08:00"));
        addSchedule(providers.last(), QStringLiteral("Master"), QStringLiteral("B"), weekFrom("09:00"));
    }
    const QString folder = TestScratchFolder(QStringLiteral("ts-rotation-race"));
    RunTwoRacePrograms(QStringLiteral("ProviderRotationRaceProgram.*"), kProviderSchedulesRaceDatabase, gConnectString,
                       kProviderSchedulesRaceFolder, folder, kProviderSchedulesRaceTag);
    for (int round = 0; round < kProviderSchedulesRounds; ++round) {
        SCOPED_TRACE(round);
        const QString mark = folder + QStringLiteral("rotated") + QString::number(round);
        EXPECT_NE(QFile::exists(mark + QLatin1Char('A')), QFile::exists(mark + QLatin1Char('B')));
        EXPECT_EQ(exceptions(providers[round]).size(), kRaceWeeks);
    }
}

} // namespace

QUORVEL_DB_TEST_SUITE(ProviderSchedulesTest);
