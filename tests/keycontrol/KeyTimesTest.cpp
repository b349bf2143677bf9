// Key time texts: due times in both units, lateness in minutes, and the zero removal of typed
// employee numbers.
#include <keycontrol/KeyTimes.h>

#include <gtest/gtest.h>

namespace {

// Fixed texts go through the key time helpers, with no database and no program clock involved. A
// rule has a case struct, a parameterized test and a table of values: the test parses its input
// with the function below, calls the helper and compares the result. The parser wants seconds,
// while the helpers' own texts stop at the minute, so the tables can show that seconds are dropped
// and not rounded. Many cases sit on edges such as midnight, month ends and leap days.
QDateTime at(const char* text)
{
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

struct DueCase
{
    const char* out;
    int duration;
    const char* unit;
    const char* due;
};

class KeyDueTimeTest : public ::testing::TestWithParam<DueCase>
{
};

TEST_P(KeyDueTimeTest, AddsHoursOnlyForTheExactUnitAndCalendarDaysOtherwiseWithSecondsDropped)
{
    const DueCase& c = GetParam();
    EXPECT_EQ(KeyDueTime(at(c.out), c.duration, QLatin1String(c.unit)), QLatin1String(c.due));
}

// The unit must match "Hours" exactly, case included. With "hours", "Weeks" or an empty unit the
// duration counts as days, so 1 "hours" from January 31 10:00 gives February 1 10:00. The case of
// 2024/03/31 adds hours on the clock face: 01:30 plus 2 is 03:30, even where the clocks go forward
// that night.
INSTANTIATE_TEST_SUITE_P(Units, KeyDueTimeTest,
                         ::testing::Values(DueCase{"2024/05/01 22:30:40", 8, "Hours", "2024/05/02 06:30"},
                                           DueCase{"2024/02/28 09:15:00", 2, "Days", "2024/03/01 09:15"},
                                           DueCase{"2023/02/28 09:15:59", 1, "Days", "2023/03/01 09:15"},
                                           DueCase{"2024/02/28 23:00:00", 1, "Days", "2024/02/29 23:00"},
                                           DueCase{"2024/12/31 20:05:00", 5, "Hours", "2025/01/01 01:05"},
                                           DueCase{"2024/01/31 10:00:00", 1, "hours", "2024/02/01 10:00"},
                                           DueCase{"2024/01/31 10:00:00", 1, "", "2024/02/01 10:00"},
                                           DueCase{"2024/01/31 10:00:00", 3, "Weeks", "2024/02/03 10:00"},
                                           DueCase{"2024/03/31 01:30:00", 2, "Hours", "2024/03/31 03:30"},
                                           DueCase{"2024/05/01 14:30:59", 0, "Hours", "2024/05/01 14:30"}));

struct LateCase
{
    const char* due;
    const char* back;
    qint64 minutes;
};

class KeyLatenessTest : public ::testing::TestWithParam<LateCase>
{
};

TEST_P(KeyLatenessTest, CountsMinuteBoundariesFromTheDueTimeSigned)
{
    const LateCase& c = GetParam();
    EXPECT_EQ(KeyMinutesFromDue(QLatin1String(c.due), at(c.back)), c.minutes);
}

// The seconds of the return are cut before subtracting. 06:20:10 against 06:30 gives -10, where
// cutting the real distance of 9 minutes 50 seconds would give -9. The 1460 minutes run across the
// leap day: 10 to midnight, 1440 for February 29 and 10 more.
INSTANTIATE_TEST_SUITE_P(Returns, KeyLatenessTest,
                         ::testing::Values(LateCase{"2024/05/02 06:30", "2024/05/02 06:45:59", 15},
                                           LateCase{"2024/05/02 06:30", "2024/05/02 06:20:10", -10},
                                           LateCase{"2024/05/02 06:30", "2024/05/02 06:30:50", 0},
                                           LateCase{"2024/02/28 23:50", "2024/03/01 00:10:00", 1460},
                                           LateCase{"2024/12/31 23:59", "2025/01/01 00:00:01", 1}));

TEST(KeyLatenessTest, ADueTimeThatIsNotATimeGivesNothing)
{
    // An empty text, a month 13 and a plain word cannot be read as a time, so no lateness comes
    // back for them.
    for (const char* due : {"", "2024/13/01 06:30", "soon"})
        EXPECT_FALSE(KeyMinutesFromDue(QLatin1String(due), at("2024/05/02 06:30:00"))) << due;
}

TEST(KeyTimeTextTest, DropsTheSecondsWithoutRounding)
{
    EXPECT_EQ(KeyTimeText(at("2024/05/01 09:05:59")), QStringLiteral("2024/05/01 09:05"));
}

struct ZeroCase
{
    const char* typed;
    const char* looked;
};

class RemovePrecedingZerosTest : public ::testing::TestWithParam<ZeroCase>
{
};

TEST_P(RemovePrecedingZerosTest, DropsLeadingZerosWhileAnotherCharacterFollows)
{
    EXPECT_EQ(RemovePrecedingZeros(QLatin1String(GetParam().typed)), QLatin1String(GetParam().looked));
}

// A zero goes only while another character follows it, so "000" keeps its last zero and does not
// become empty. Removal stops at the first other character: "00A1" gives "A1", and "0 7" keeps its
// space.
INSTANTIATE_TEST_SUITE_P(Numbers, RemovePrecedingZerosTest,
                         ::testing::Values(ZeroCase{"0000123", "123"}, ZeroCase{"1203", "1203"}, ZeroCase{"000", "0"},
                                           ZeroCase{"0", "0"}, ZeroCase{"E123", "E123"}, ZeroCase{"00A1", "A1"},
                                           ZeroCase{"", ""}, ZeroCase{"0 7", " 7"}));

} // namespace
