/*
 * Checks how times are converted between the label, the stored 24-hour text and the listed 12-hour
 * text, and how schedule entries are stored and listed. The conversion test needs no database,
 * while the store tests insert entries through the fixture and read them back as grid rows or by
 * plain SQL. Times go in as stored text, such as 14:30, and come out of the list as 02:30 PM;
 * dates are stored year first and listed month first. The last test takes the table away to see
 * how each store function reports a failure.
 */
#include <groups/GroupSchedule.h>

#include "DbTest.h"
#include "MissingTable.h"

#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Each label goes the whole way round: to the stored time, to the listed form and to its parts.
// The edges are midnight and noon: 12:10 AM becomes 00:10, 12:40 PM stays 12:40, and 02:30 PM
// gains 12 hours to become 14:30.
TEST(GroupScheduleTimes, LabelsAreStoredOnThe24HourClockAndListedOnThe12HourClock)
{
    struct Case
    {
        const char* label;
        const char* stored;
        const char* listed;
    };
    for (const Case& c : {Case{"12:00 AM", "00:00", "12:00 AM"}, Case{"12:10 AM", "00:10", "12:10 AM"},
                          Case{"11:50 AM", "11:50", "11:50 AM"}, Case{"12:00 PM", "12:00", "12:00 PM"},
                          Case{"12:40 PM", "12:40", "12:40 PM"}, Case{"02:30 PM", "14:30", "02:30 PM"},
                          Case{"11:50 PM", "23:50", "11:50 PM"}}) {
        const auto stored = StoredScheduleTime(QLatin1String(c.label));
        // Fatal, because the next lines dereference the value.
        ASSERT_TRUE(stored) << c.label;
        EXPECT_EQ(*stored, QLatin1String(c.stored)) << c.label;
        EXPECT_EQ(ListedScheduleTime(*stored), QLatin1String(c.listed)) << c.label;
        // The expected parts are made from the label itself: 02:30 PM turns into 02|30|PM once the
        // colon and the blank become bars.
        EXPECT_EQ(ListedTimeParts(QLatin1String(c.listed)).join(QLatin1Char('|')),
                  QString::fromLatin1(c.label)
                      .replace(QLatin1Char(':'), QLatin1Char('|'))
                      .replace(QLatin1Char(' '), QLatin1Char('|')));
    }
    // A stored time off the ten-minute lists still lists in full.
    EXPECT_EQ(ListedScheduleTime(QStringLiteral("09:05")), QStringLiteral("09:05 AM"));
    // A label of just a colon and a blank holds no time and must give no value, not midnight.
    EXPECT_FALSE(StoredScheduleTime(QStringLiteral(": ")));
    EXPECT_EQ(ListedScheduleTime(QString()), QString());
}

// The tests use group ids such as 7 and 8 without adding those groups, so the store must take an
// entry whose group is not in GroupName.
class GroupScheduleTest : public DbTest
{
protected:
    // The times are passed on unconverted, so give them in the stored 24-hour form.
    bool add(qint32 groupId, QDate date, const char* start, const char* end, const char* name)
    {
        GroupScheduleEntry entry;
        entry.groupId = groupId;
        entry.meetingDate = date;
        entry.meetingTime = QLatin1String(start);
        entry.endTime = QLatin1String(end);
        entry.meetingName = QLatin1String(name);
        entry.venue = QStringLiteral("Captain's Room");
        return InsertGroupScheduleEntry(entry);
    }
    // A failed read and an empty schedule both give an empty list here, so a test that must tell
    // them apart has to call GetGroupSchedule itself.
    QStringList whats(qint32 groupId)
    {
        QStringList result;
        for (const QStringList& row : GetGroupSchedule(groupId).value_or(QList<QStringList>{}))
            result << row.value(GroupScheduleColumn::What);
        return result;
    }
};

TEST_P(GroupScheduleTest, EntriesListByDateThenStartTimeInTheGridsForms)
{
    ASSERT_TRUE(add(7, {2024, 5, 11}, "09:00", "10:00", "Breakfast"));
    // The end lies before the start and the entry is still accepted: the insert does not compare
    // the two times.
    ASSERT_TRUE(add(7, {2024, 5, 10}, "14:30", "13:00", "Lunch"));
    ASSERT_TRUE(add(7, {2024, 5, 10}, "00:00", "01:00", "Midnight"));
    ASSERT_TRUE(add(8, {2024, 5, 10}, "08:00", "09:00", "Other group"));
    const auto rows = GetGroupSchedule(7);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3);
    // Midnight and Lunch share 10 May and follow their start times. Breakfast at 09:00 comes last
    // because its date is later, and group 8's entry is left out.
    EXPECT_EQ(whats(7),
              (QStringList{QStringLiteral("Midnight"), QStringLiteral("Lunch"), QStringLiteral("Breakfast")}));
    const QStringList lunch = rows->at(1);
    // The id lies beyond these six cells and differs from run to run, so it is not compared. The
    // sixth cell is empty for an entry made by add().
    EXPECT_EQ(lunch.mid(0, 6),
              (QStringList{QStringLiteral("5/10/2024"), QStringLiteral("02:30 PM"), QStringLiteral("01:00 PM"),
                           QStringLiteral("Lunch"), QStringLiteral("Captain's Room"), QString()}));
    EXPECT_EQ(rows->at(0).value(GroupScheduleColumn::Start), QStringLiteral("12:00 AM"));

    // An update changes what was chosen, never the group; a delete takes the one entry.
    GroupScheduleEntry changed;
    // Grid cells are text, so the id is turned back into a number; the update and the delete below
    // find their row by it.
    changed.groupScheduleId = lunch.value(GroupScheduleColumn::Id).toInt();
    changed.groupId = 99;
    changed.meetingDate = {2024, 5, 12};
    changed.meetingTime = QStringLiteral("12:00");
    changed.endTime = QStringLiteral("12:50");
    changed.meetingName = QStringLiteral("Late lunch");
    changed.venue = QStringLiteral("Terrace");
    ASSERT_TRUE(UpdateGroupScheduleEntry(changed));
    QSqlQuery row = Sql::run(db(),
                             QStringLiteral("SELECT GroupID, MeetingDate, MeetingTime, EndTime, Venue FROM "
                                            "GroupSchedule WHERE GroupScheduleID = ?"),
                             {changed.groupScheduleId});
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toInt(), 7);
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("2024/05/12"));
    EXPECT_EQ(row.value(2).toString(), QStringLiteral("12:00"));
    EXPECT_EQ(row.value(3).toString(), QStringLiteral("12:50"));
    EXPECT_EQ(row.value(4).toString(), QStringLiteral("Terrace"));
    // The delete returns its error, so false here means that it worked.
    EXPECT_FALSE(DeleteGroupSchedule(changed.groupScheduleId));
    EXPECT_EQ(whats(7), (QStringList{QStringLiteral("Midnight"), QStringLiteral("Breakfast")}));
}

TEST_P(GroupScheduleTest, StoreFailuresShowTheProceduresBox)
{
    MissingTable away(db(), QStringLiteral("GroupSchedule"));
    // Three answers serve four calls: insert, update and list show a box each, while the delete
    // returns its error without one.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    EXPECT_FALSE(add(7, {2024, 5, 10}, "09:00", "10:00", "Breakfast"));
    GroupScheduleEntry entry;
    entry.groupScheduleId = 1;
    EXPECT_FALSE(UpdateGroupScheduleEntry(entry));
    EXPECT_FALSE(GetGroupSchedule(7));
    const auto failure = DeleteGroupSchedule(1);
    EXPECT_TRUE(failure && failure->isValid());
    const QStringList texts = prompt.texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Occurred at:  InsertGroupScheduleEntry of Module modDatabase")));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("Occurred at:  UpdateGroupScheduleEntry of Module modDatabase")));
    EXPECT_TRUE(texts[2].contains(QStringLiteral("Occurred at:  GetGroupSchedule of Module modDatabase")));
}

QUORVEL_DB_TEST_SUITE(GroupScheduleTest);

} // namespace
