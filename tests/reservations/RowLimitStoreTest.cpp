#include "ReservationFixture.h"
#include "ProgramRace.h"

#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <common/ResTimeText.h>
#include <reservations/RowLimitStore.h>

#include <gtest/gtest.h>

namespace {

TEST(RowLimitRows, EachIntervalGivesOneRowPerSlotFirstAndLastIncluded)
{
    struct Case
    {
        const char* from;
        const char* through;
        int code;
        int rows;
        const char* last;
    };
    for (const Case& c :
         {Case{"08:00 AM", "10:00 AM", 3, 5, "10:00 AM"}, Case{"12:00 AM", "11:00 PM", 4, 24, "11:00 PM"},
          Case{"12:00 AM", "01:00 AM", 0, 11, "01:00 AM"}, Case{"11:45 AM", "12:15 PM", 2, 3, "12:15 PM"},
          Case{"08:00 AM", "10:00 AM", 5, 0, ""}, Case{"08:00 AM", "10:00 AM", -1, 0, ""}}) {
        const QStringList rows = ResTime::slots(QLatin1String(c.from), QLatin1String(c.through), c.code);
        EXPECT_EQ(rows.size(), c.rows) << c.from << " " << c.code;
        if (c.rows > 0) {
            EXPECT_EQ(rows.first(), QLatin1String(c.from));
            EXPECT_EQ(rows.last(), QLatin1String(c.last));
        }
    }
    EXPECT_EQ(ResTime::slots(QStringLiteral("08:00 AM"), QStringLiteral("09:00 AM"), 3),
              (texts({"08:00 AM", "08:30 AM", "09:00 AM"})));
}

TEST(RowLimitRows, TypedLimitsRoundHalfToEvenAndTextsThatAreNoNumberAreRefused)
{
    struct Case
    {
        const char* typed;
        std::optional<qint16> stored;
    };
    for (const Case& c : {Case{"2.5", qint16(2)}, Case{"3.5", qint16(4)}, Case{"12", qint16(12)},
                          Case{"-", std::nullopt}, Case{"1-2", std::nullopt}, Case{"40000", std::nullopt}})
        EXPECT_EQ(RowLimitValue(QLatin1String(c.typed)), c.stored) << c.typed;
    EXPECT_EQ(DefaultRowTotal(12.5), 12);
    EXPECT_EQ(DefaultRowTotal(13.5), 14);
}

class RowLimitStoreTest : public ReservationFixture
{
};

TEST_P(RowLimitStoreTest, ASecondSaveOfARowUpdatesItAndRowsWithoutALimitShowTheDefault)
{
    const qint32 golf = addType(QStringLiteral("Golf"));
    const QDate day(2030, 5, 6);
    ResStoreStatus status;
    const auto first = SaveRowLimit(golf, day, QStringLiteral("08:30 AM"), 8, &status);
    ASSERT_TRUE(first) << status.error.text().toStdString();
    const auto second = SaveRowLimit(golf, day, QStringLiteral("08:30 AM"), 10, &status);
    EXPECT_EQ(second, first);
    EXPECT_EQ(rows(QStringLiteral("SELECT ResRowID, ReservationDate, RowText, RowTotal FROM ResRowLimits")),
              QStringList{QStringLiteral("%1|2030/05/06|08:30 AM|10").arg(*first)});

    const auto limits = GetRowLimit(golf, day, {QStringLiteral("08:00 AM"), QStringLiteral("08:30 AM")}, 12, &status);
    ASSERT_EQ(limits.size(), 2);
    EXPECT_EQ(limits[0].limit, QStringLiteral("12"));
    EXPECT_EQ(limits[0].resRowId, 0);
    EXPECT_EQ(limits[1].limit, QStringLiteral("10"));
    EXPECT_EQ(limits[1].resRowId, *first);

    EXPECT_EQ(GetRowTotal(golf, day, QStringLiteral("08:30 AM"), 12), 10);
    EXPECT_EQ(GetRowTotal(golf, day, QStringLiteral("09:00 AM"), 12), 12);
    EXPECT_EQ(GetRowTotal(golf, day.addDays(1), QStringLiteral("08:30 AM"), 7), 7);
}

TEST_P(RowLimitStoreTest, TheDailyCleanUpKeepsLimitsOfFifteenDaysAgoAndDropsOlderOnes)
{
    const qint32 golf = addType(QStringLiteral("Golf"));
    const QDate today(2030, 5, 20);
    ResStoreStatus status;
    for (int age : {15, 16, 30})
        ASSERT_TRUE(SaveRowLimit(golf, today.addDays(-age), QStringLiteral("08:00 AM"), qint16(age), &status));
    DeleteRowLimits(today);
    EXPECT_EQ(rows(QStringLiteral("SELECT RowTotal FROM ResRowLimits")), texts({"15"}));
}

const char* const kRowLimitStoreRaceDatabase = "QUORVEL_ROWLIMIT_RACE_DATABASE";
const char* const kRowLimitStoreRaceFolder = "QUORVEL_ROWLIMIT_RACE_FOLDER";
const char* const kRowLimitStoreRaceTag = "QUORVEL_ROWLIMIT_RACE_TAG";
constexpr int kRowLimitStoreRounds = 20;

// Both programs save a limit for the same new row of each round at the same moment.
TEST(RowLimitRaceProgram, SavesTheSameRowAsTheOtherProgramWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kRowLimitStoreRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the row limit race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kRowLimitStoreRaceTag);
    for (int round = 0; round < kRowLimitStoreRounds; ++round) {
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kRowLimitStoreRaceFolder), round, tag));
        ResStoreStatus status;
        EXPECT_TRUE(SaveRowLimit(1, QDate(2030, 1, 1).addDays(round), QStringLiteral("08:00 AM"),
                                 tag == QLatin1String("A") ? 5 : 6, &status))
            << status.error.text().toStdString();
    }
    Db::close(Db::kMain);
}

TEST_P(RowLimitStoreTest, TwoProgramsSavingTheSameRowLeaveOneRow)
{
    const QString folder = TestScratchFolder(QStringLiteral("rowlimit-race"));
    RunTwoRacePrograms(QStringLiteral("RowLimitRaceProgram.*"), kRowLimitStoreRaceDatabase, gConnectString,
                       kRowLimitStoreRaceFolder, folder, kRowLimitStoreRaceTag);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ResRowLimits")), kRowLimitStoreRounds);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT ReservationDate) FROM ResRowLimits")), kRowLimitStoreRounds);
}

QUORVEL_DB_TEST_SUITE(RowLimitStoreTest);

} // namespace
