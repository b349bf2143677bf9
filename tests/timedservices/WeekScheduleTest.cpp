// The stored week: fixed widths whatever is read, the pair rule of writing a day, day numbers and
// the times as the booking tab shows them.
#include "TimedServicesFixture.h"

#include <timedservices/WeekSchedule.h>

#include <gtest/gtest.h>

namespace {

using Field = WeekSchedule::Field;

// A week is stored as seven flags and four fields of 7 x 5 = 35 characters, one slot of five for
// each day. Stored values of another length are brought to that width on reading, so that a slot
// can be cut out by position.
TEST(WeekScheduleTest, StoredColumnsReadAtTheirFullWidthWithNullAsNothing)
{
    const WeekSchedule empty;
    EXPECT_EQ(empty.workSchedule(), QStringLiteral("0000000"));
    EXPECT_EQ(empty.field(Field::EndMeal), QString(35, QLatin1Char(' ')));

    // Flags short, a time field long, meal fields Null.
    const WeekSchedule read = WeekSchedule::fromStored(QStringLiteral("01"), QString(40, QLatin1Char('9')),
                                                       QStringLiteral("09:00"), QVariant(), QVariant());
    // Missing flags are filled up as days not worked, and the 40 characters of the start field are
    // cut to 35.
    EXPECT_EQ(read.workSchedule(), QStringLiteral("0100000"));
    EXPECT_EQ(read.field(Field::Start), QString(35, QLatin1Char('9')));
    // The five characters given belong to day 1; the days after it are filled with blanks.
    EXPECT_EQ(read.slot(Field::End, 1), QStringLiteral("09:00"));
    EXPECT_EQ(read.slot(Field::End, 2), kBlankSlot);
    for (int day = 1; day <= 7; ++day) {
        EXPECT_EQ(read.slot(Field::StartMeal, day), kBlankSlot);
        EXPECT_EQ(read.slot(Field::EndMeal, day), kBlankSlot);
    }
    EXPECT_TRUE(read.worksOn(2));
    EXPECT_FALSE(read.worksOn(1));
    // A day outside 1 to 7 counts as not worked.
    EXPECT_FALSE(read.worksOn(8));
}

TEST(WeekScheduleTest, ADayIsWrittenPairByPairIntoItsOwnFiveCharacters)
{
    struct Case
    {
        const char* name;
        int day;
        DayHours typed;
        // What hours() gives back after the write, with blank slots as five spaces.
        DayHours stored;
    };
    const QString blank = kBlankSlot;
    // Each start and end is a pair: without its start an end is dropped, so "" with "17:00" stores
    // two blanks, while a start without an end is kept.
    const Case cases[] = {
        {"both pairs", 2, Hours("09:00", "17:00", "12:00", "12:30"), Hours("09:00", "17:00", "12:00", "12:30")},
        {"blank start blanks its end", 3, Hours("", "17:00", " ", "13:00"), {blank, blank, blank, blank}},
        {"start without end",
         4,
         Hours("09:00", "", "12:00", ""),
         {QStringLiteral("09:00"), blank, QStringLiteral("12:00"), blank}},
        {"short hour", 7, Hours("9:05", "17:50"), {QStringLiteral("09:05"), QStringLiteral("17:50"), blank, blank}},
    };
    for (const Case& c : cases) {
        WeekSchedule week;
        week.setHours(c.day, c.typed);
        EXPECT_EQ(week.hours(c.day), c.stored) << c.name;
        // A write must stay within its own slot. Day 2, for example, owns characters 6 to 10 of
        // each field.
        for (int other = 1; other <= 7; ++other) {
            if (other != c.day) {
                EXPECT_EQ(week.hours(other), (DayHours{blank, blank, blank, blank})) << c.name << " day " << other;
            }
        }
        for (Field field : {Field::Start, Field::End, Field::StartMeal, Field::EndMeal})
            EXPECT_EQ(week.field(field).size(), 35) << c.name;
    }
    // Saturday is characters 31 to 35.
    WeekSchedule saturday;
    saturday.setHours(7, Hours("08:00", "16:00"));
    // mid() counts from 0, and the slot of day 7 starts at (7 - 1) x 5 = 30.
    EXPECT_EQ(saturday.field(Field::Start).mid(30), QStringLiteral("08:00"));
    EXPECT_EQ(saturday.field(Field::Start).left(30).trimmed(), QString());
}

TEST(WeekScheduleTest, DayNumbersRunFromSundayAndSlotsShowOnTheTwelveHourClock)
{
    // Qt's own dayOfWeek() gives 1 for Monday and 7 for Sunday, so it cannot stand in for
    // DayNumber().
    EXPECT_EQ(DayNumber(QDate(2030, 3, 3)), 1); // Sunday
    EXPECT_EQ(DayNumber(QDate(2030, 3, 4)), 2);
    EXPECT_EQ(DayNumber(QDate(2030, 3, 9)), 7); // Saturday
    // Midnight and noon both show as 12, and a blank slot stays five blanks instead of turning
    // into a time.
    const std::pair<const char*, const char*> times[] = {
        {"13:30", "01:30 PM"}, {"00:00", "12:00 AM"}, {"12:00", "12:00 PM"}, {"09:10", "09:10 AM"}, {"     ", "     "}};
    for (const auto& [slot, shown] : times)
        EXPECT_EQ(SlotTimeText(QLatin1String(slot)), QLatin1String(shown)) << slot;
}

} // namespace
