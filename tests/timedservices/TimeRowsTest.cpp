// The rows of a provider's day: their times, the rows a duration covers, the painting of the
// day's bookings and what a click on a row means.
#include "DbTest.h"

#include <timedservices/TimeRows.h>

#include <gtest/gtest.h>

namespace {

using TimeRows::Choice;
using TimeRows::Row;
using TimeRows::Shade;

// Reads the literal as Latin-1, one character per byte, so the tables can hold plain C strings;
// the texts here must stay within that range.
QString T(const char* text)
{
    return QLatin1String(text);
}

// Finds a row by the exact text of its time, so "9:00 AM" would not match "09:00 AM". Returns a
// 0-based index, or -1 when no row has that time; callers that pass the result to rows.at() must
// name a time that was laid out.
int indexOf(const QList<Row>& rows, const char* time)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).time == QLatin1String(time))
            return i;
    }
    return -1;
}

// The count comes from the span in tens of minutes plus one heading row, rounded half to even,
// less the heading again. 09:00 AM to 05:00 PM is 480 minutes: 48 + 1 = 49, so 48 rows, the last
// at 04:50 PM because the closing time gets no row. An empty span, a reversed one and a blank
// start each give no rows.
TEST(TimeRowsTest, DaySpansGiveTheRowsOfEveryTenMinutesThatStartInsideTheHours)
{
    struct Case
    {
        const char* start;
        const char* end;
        int rows;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"09:00 AM", "05:00 PM", 48, "09:00 AM", "04:50 PM"},
        {"09:00 AM", "09:10 AM", 1, "09:00 AM", "09:00 AM"},
        // 25 minutes with the heading row: 3.5 rounds to 4, so 3 rows.
        {"09:00 AM", "09:25 AM", 3, "09:00 AM", "09:20 AM"},
        // 15 minutes: 2.5 rounds to 2, one row.
        {"09:00 AM", "09:15 AM", 1, "09:00 AM", "09:00 AM"},
        {"11:30 AM", "01:00 PM", 9, "11:30 AM", "12:50 PM"},
        {"09:00 AM", "09:00 AM", 0, "", ""},
        {"05:00 PM", "09:00 AM", 0, "", ""},
        {"     ", "05:00 PM", 0, "", ""},
    };
    for (const Case& c : cases) {
        const QList<Row> rows = TimeRows::layOutDay(T(c.start), T(c.end), QString(), QString());
        // Must stop the test on a mismatch: first() and last() below are not valid on an empty
        // list.
        ASSERT_EQ(rows.size(), c.rows) << c.start << "-" << c.end;
        if (c.rows == 0)
            continue;
        EXPECT_EQ(rows.first().time, T(c.first));
        EXPECT_EQ(rows.last().time, T(c.last));
        // A freshly laid out row carries its own key; the meal test shows that an unbooked row's
        // key is empty once paint() has run.
        EXPECT_EQ(rows.first().key, TimeRows::kLaidOutKey);
    }
}

// Half to even makes the steps uneven: 15 minutes are 1.5 rows and go up to 2, 25 are 2.5 and go
// down to 2, 35 are 3.5 and go up to 4. 5 minutes would round to 0, and the minimum lifts them to
// one row.
TEST(TimeRowsTest, DurationsCoverTheirRowsRoundedHalfToEvenAndAtLeastOne)
{
    const std::pair<int, int> cases[] = {{0, 1},  {4, 1},  {5, 1},  {10, 1}, {14, 1}, {15, 2}, {25, 2},
                                         {26, 3}, {35, 4}, {45, 4}, {55, 6}, {60, 6}, {65, 6}, {75, 8}};
    for (const auto& [minutes, rows] : cases)
        EXPECT_EQ(TimeRows::rowsCovered(minutes), rows) << minutes << " minutes";
}

// Unlike the day's closing time, the end of the break is included: 12:00 PM to 01:00 PM marks
// seven rows, not six. The marks must also outlast a booking painted over them, since paint() is
// called again on the same rows.
TEST(TimeRowsTest, TheMealBreakMarksEveryRowFromItsStartToItsEndAndComesBackOnEveryRefill)
{
    QList<Row> rows = TimeRows::layOutDay(T("09:00 AM"), T("05:00 PM"), T("12:00 PM"), T("01:00 PM"));
    QStringList meal;
    for (const Row& row : rows) {
        if (row.key == TimeRows::kMealKey) {
            meal << row.time;
            EXPECT_EQ(row.info, TimeRows::kMealText);
            EXPECT_EQ(row.shade, Shade::Booked);
        }
    }
    EXPECT_EQ(meal, QStringList({T("12:00 PM"), T("12:10 PM"), T("12:20 PM"), T("12:30 PM"), T("12:40 PM"),
                                 T("12:50 PM"), T("01:00 PM")}));

    // A booking over the break takes its rows; once it is gone the break shows again.
    TimeRows::paint(rows, 1, {{7, 1, T("12:30 PM"), 20, T("Ann"), {T("Guest")}}});
    EXPECT_EQ(rows.at(indexOf(rows, "12:30 PM")).key, T("7"));
    // Painting an empty list clears the earlier booking, so paint() starts afresh each time
    // instead of adding to what the rows already show.
    TimeRows::paint(rows, 1, {});
    EXPECT_EQ(rows.at(indexOf(rows, "12:30 PM")).key, TimeRows::kMealKey);
    EXPECT_EQ(rows.at(indexOf(rows, "12:30 PM")).info, TimeRows::kMealText);
    EXPECT_EQ(rows.at(indexOf(rows, "11:00 AM")).key, QString());

    // Blank meal times mean no break. none_of also holds for an empty list, so this check counts
    // on the day having rows, which the first test covers for the same hours.
    const QList<Row> noMeal = TimeRows::layOutDay(T("09:00 AM"), T("05:00 PM"), T("     "), T("     "));
    EXPECT_TRUE(std::none_of(noMeal.cbegin(), noMeal.cend(), [](const Row& row) { return row.meal; }));
}

// Each case lays out ten fresh rows, paints one booking as seen by provider 1, and compares the
// whole columns, so a stray mark on an uncovered row fails too. Lines go one to a row from the
// booking's first row: 60 minutes cover six rows, so five lines leave the sixth with a key but no
// text, while 30 minutes show just the first three lines.
TEST(TimeRowsTest, BookingsArePaintedOverTheirRowsWithTheirLines)
{
    const QStringList lines{T("Ann Lee"), T("Spa: Massage"), T("Bea: Garden"), T("Price:  80.00,   Gratuity = .00"),
                            T("Quiet room")};
    struct Case
    {
        const char* name;
        TimeRows::Booking booking;
        // Both lists need ten entries, one for each row of the 09:00 AM to 10:40 AM day, because
        // they are compared whole.
        QStringList keys;  // of the rows from 09:00 AM on
        QStringList infos; // the same rows' texts
        Shade shade;       // of the first row painted
    };
    // A booking begun before the day keeps only the rows left over: from 08:40 AM, two of its six
    // rows fall before 09:00 AM and four remain; from 08:10 AM, five fall before and one remains.
    // Its lines give way to the provider's name, in the second row if there is one, otherwise in
    // the first. A start that is off the ten-minute steps paints nothing.
    const Case cases[] = {
        {"own booking, 60 minutes",
         {5, 1, T("09:30 AM"), 60, T("Bea"), lines},
         TextList({"", "", "", "5", "5", "5", "5", "5", "5", ""}),
         TextList({"", "", "", "Ann Lee", "Spa: Massage", "Bea: Garden", "Price:  80.00,   Gratuity = .00",
                   "Quiet room", "", ""}),
         Shade::Booked},
        {"another provider at the location, 30 minutes",
         {6, 2, T("09:00 AM"), 30, T("Cy"), lines},
         TextList({"OP", "OP", "OP", "", "", "", "", "", "", ""}),
         TextList({"Ann Lee", "Spa: Massage", "Bea: Garden", "", "", "", "", "", "", ""}),
         Shade::Other},
        {"25 minutes cover two rows",
         {7, 1, T("09:10 AM"), 25, T("Bea"), lines},
         TextList({"", "7", "7", "", "", "", "", "", "", ""}),
         TextList({"", "Ann Lee", "Spa: Massage", "", "", "", "", "", "", ""}),
         Shade::Booked},
        {"4 minutes still hold their row",
         {8, 1, T("09:00 AM"), 4, T("Bea"), lines},
         TextList({"8", "", "", "", "", "", "", "", "", ""}),
         TextList({"Ann Lee", "", "", "", "", "", "", "", "", ""}),
         Shade::Booked},
        {"begun at 08:40 AM: grey, the provider in row 2",
         {9, 1, T("08:40 AM"), 60, T("Bea"), lines},
         TextList({"OP", "OP", "OP", "OP", "", "", "", "", "", ""}),
         TextList({"", "Booked by Bea", "", "", "", "", "", "", "", ""}),
         Shade::Other},
        {"begun at 08:10 AM: only row 1, the provider there",
         {9, 1, T("08:10 AM"), 60, T("Bea"), lines},
         TextList({"OP", "", "", "", "", "", "", "", "", ""}),
         TextList({"Booked by Bea", "", "", "", "", "", "", "", "", ""}),
         Shade::Other},
        {"begun at 08:05 AM: off the rows",
         {9, 1, T("08:05 AM"), 60, T("Bea"), lines},
         TextList({"", "", "", "", "", "", "", "", "", ""}),
         TextList({"", "", "", "", "", "", "", "", "", ""}),
         Shade::None},
        {"not on a row",
         {9, 1, T("09:05 AM"), 60, T("Bea"), lines},
         TextList({"", "", "", "", "", "", "", "", "", ""}),
         TextList({"", "", "", "", "", "", "", "", "", ""}),
         Shade::None},
    };
    for (const Case& c : cases) {
        QList<Row> rows = TimeRows::layOutDay(T("09:00 AM"), T("10:40 AM"), QString(), QString());
        ASSERT_EQ(rows.size(), 10);
        TimeRows::paint(rows, 1, {c.booking});
        QStringList keys;
        QStringList infos;
        for (const Row& row : rows) {
            keys << row.key;
            infos << row.info;
        }
        EXPECT_EQ(keys, c.keys) << c.name;
        EXPECT_EQ(infos, c.infos) << c.name;
        // With no shaded row the search ends at cend(), which must not be dereferenced; the
        // comparison below takes that case as Shade::None.
        const auto painted =
            std::find_if(rows.cbegin(), rows.cend(), [](const Row& row) { return row.shade != Shade::None; });
        EXPECT_EQ(painted == rows.cend() ? Shade::None : painted->shade, c.shade) << c.name;
    }
}

// The second booking covers six rows from 09:10 AM, but the day ends after two of them, so
// painting has to stop at the last row. Both bookings claim 09:10 AM, and the second one's key and
// text stay there.
TEST(TimeRowsTest, BookingsRunningPastTheDayPaintOnlyItsRowsAndTheLaterOneWinsSharedRows)
{
    QList<Row> rows = TimeRows::layOutDay(T("09:00 AM"), T("09:30 AM"), QString(), QString());
    TimeRows::paint(
        rows, 1,
        {{1, 1, T("09:00 AM"), 20, T("Bea"), {T("First")}}, {2, 1, T("09:10 AM"), 60, T("Bea"), {T("Second")}}});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).key, T("1"));
    EXPECT_EQ(rows.at(1).key, T("2"));
    EXPECT_EQ(rows.at(1).info, T("Second"));
    EXPECT_EQ(rows.at(2).key, T("2"));
}

// A free row is not enough: every row the duration covers must exist and be free, or the answer is
// NotFullDuration. If the clicked row itself is taken, the answer names what holds it.
TEST(TimeRowsTest, AClickTellsAFreeRowFromABookingAMealABookingOfAnotherProviderAndAShortSlot)
{
    QList<Row> rows = TimeRows::layOutDay(T("09:00 AM"), T("05:00 PM"), T("12:00 PM"), T("01:00 PM"));
    TimeRows::paint(rows, 1,
                    {{11, 1, T("10:00 AM"), 60, T("Bea"), {T("Ann")}}, {12, 2, T("02:00 PM"), 30, T("Cy"), {T("Bo")}}});
    // Grid rows count from 1 because row 0 is the heading. A time that isn't found becomes 0,
    // which reads as a click on the heading.
    const auto row = [&](const char* time) { return indexOf(rows, time) + 1; };
    struct Case
    {
        int gridRow;
        int duration;
        Choice choice;
    };
    // At 09:10 AM, 60 minutes need six rows, 09:10 to 10:00, and the last is booked; from 09:00 AM
    // they end at 09:50 and fit. At 04:50 PM, 4 minutes need one row and fit, but 15 round up to
    // two and the second would be 05:00 PM, past the last row.
    const Case cases[] = {
        {0, 60, Choice::None},
        {int(rows.size()) + 1, 60, Choice::None},
        {row("09:00 AM"), 60, Choice::Free},
        {row("09:10 AM"), 60, Choice::NotFullDuration}, // runs into the 10:00 AM booking
        {row("10:20 AM"), 10, Choice::Booking},
        {row("12:30 PM"), 10, Choice::MealBreak},
        {row("02:10 PM"), 10, Choice::OtherProvider},
        {row("11:30 AM"), 60, Choice::NotFullDuration}, // the meal break starts at 12:00
        {row("04:00 PM"), 60, Choice::Free},
        {row("04:20 PM"), 60, Choice::NotFullDuration}, // 05:00 PM and 05:10 PM lie past the day
        {row("04:50 PM"), 10, Choice::Free},
        {row("04:50 PM"), 4, Choice::Free},
        {row("04:50 PM"), 15, Choice::NotFullDuration},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeRows::choose(rows, c.gridRow, c.duration), c.choice) << c.gridRow << " " << c.duration;
    // With no rows laid out, even grid row 1 is outside the list and has to be answered without
    // reading a row.
    EXPECT_EQ(TimeRows::choose({}, 1, 10), Choice::None);
}

// Durations count as rounded rows, not minutes: 25 minutes from 10:00 AM take two rows and leave
// 10:20 free, while 26 take three and collide there. The end is exclusive, so a booking may start
// at the moment another stops.
TEST(TimeRowsTest, TwoBookingsOverlapWhenTheyShareARow)
{
    struct Case
    {
        const char* first;
        int firstDuration;
        const char* second;
        int secondDuration;
        bool overlap;
    };
    const Case cases[] = {
        {"10:00 AM", 60, "10:50 AM", 10, true},  {"10:00 AM", 60, "11:00 AM", 10, false},
        {"10:00 AM", 25, "10:20 AM", 30, false}, {"10:00 AM", 26, "10:20 AM", 30, true},
        {"09:50 AM", 10, "10:00 AM", 60, false}, {"10:05 AM", 10, "10:00 AM", 10, true},
        {"10:00 AM", 4, "10:00 AM", 4, true},    {"11:00 PM", 60, "10:00 AM", 60, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeRows::overlaps(T(c.first), c.firstDuration, T(c.second), c.secondDuration), c.overlap)
            << c.first << " " << c.second;
        // The same pair swapped: the answer must not depend on which booking is passed first.
        EXPECT_EQ(TimeRows::overlaps(T(c.second), c.secondDuration, T(c.first), c.firstDuration), c.overlap);
    }
}

} // namespace
