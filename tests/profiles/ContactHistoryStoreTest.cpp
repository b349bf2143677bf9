/*
 * Exercises the contact history rows of a profile: reading, deleting, writing single entries and
 * storing whole series of dates. Most tests put rows in with plain SQL or the store's writers and
 * read them back through GetProfileCH, while the prompt records any box the store shows. The date
 * patterns are tested alone, without a database. The last part starts two copies of the test
 * program that store series at the same moment; they receive the database, meeting folder and tag
 * through environment variables, and the starting test then counts the rows.
 */
#include <profiles/ContactHistoryStore.h>
#include <profiles/RecurringContacts.h>

#include "DbTest.h"
#include "ProgramRace.h"

#include <platform/db/Db.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>

#include <gtest/gtest.h>

namespace {

class ContactHistoryStoreTest : public DbTest
{
protected:
    // Writes by plain SQL, so the reading tests do not depend on the store's writers. An empty
    // QVariant as the result stores NULL. A failed ASSERT leaves this helper only, and the calling
    // test goes on.
    void add(qint32 profileId, const char* date, const char* type, const QVariant& result = QStringLiteral("Spoke"))
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO ProfileCH (ProfileID, ContactDate, ContactType, "
                                             "ContactResult) VALUES (?, ?, ?, ?)"),
                              {profileId, QLatin1String(date), QLatin1String(type), result}));
    }
    QStringList dates(qint32 profileId)
    {
        QStringList list;
        for (const ContactHistoryRow& row : GetProfileCH(profileId))
            list << row.contactDate;
        return list;
    }
};

TEST_P(ContactHistoryStoreTest, ListsNewestFirstAndGivesTheLastContact)
{
    EXPECT_EQ(GetLastContact(1), QString());
    // The dates go in out of order, so insertion order cannot pass for sorting. Written year first
    // with leading zeros, they sort as text in date order.
    add(1, "2024/03/01", "Phone");
    add(1, "2024/11/20", "E-mail", QVariant());
    add(1, "2023/12/31", "Letter");
    // Later than any date of profile 1, so it would head the list if the profile filter were lost.
    add(2, "2025/01/01", "Phone");
    EXPECT_EQ(dates(1), (TextList({"2024/11/20", "2024/03/01", "2023/12/31"})));
    EXPECT_EQ(GetProfileCH(1).first().contactResult, QString());
    EXPECT_EQ(GetLastContact(1), QStringLiteral("2024/11/20 - E-mail"));
    add(3, "2024/01/01", "x");
    // A NULL type reads as empty text, and the separator stays: "2024/01/01 - ".
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE ProfileCH SET ContactType = NULL WHERE ProfileID = 3")));
    EXPECT_EQ(GetLastContact(3), QStringLiteral("2024/01/01 - "));
}

TEST_P(ContactHistoryStoreTest, DeleteByDateKeepsThatDayAndOtherProfiles)
{
    for (const char* date : {"2024/02/29", "2024/03/01", "2024/03/02"}) {
        add(1, date, "Phone");
        add(2, date, "Phone");
    }
    // The given day is the first one kept, so just 2024/02/29 goes. The result 0 means success and
    // is not a row count, as one row was deleted.
    EXPECT_EQ(DeleteProfileCHDate(1, QDate(2024, 3, 1)), 0);
    EXPECT_EQ(dates(1), (TextList({"2024/03/02", "2024/03/01"})));
    EXPECT_EQ(dates(2).size(), 3);
    // The first row is the newest, 2024/03/02, which leaves 2024/03/01.
    EXPECT_EQ(DeleteProfileCH(GetProfileCH(1).first().contactHistoryId), 0);
    EXPECT_EQ(dates(1), (TextList({"2024/03/01"})));
    EXPECT_EQ(dates(2).size(), 3);
}

TEST_P(ContactHistoryStoreTest, WritersStoreApostrophesOnceAndTrimOnlyOnInsert)
{
    ASSERT_TRUE(InsertProfileCH(4, QStringLiteral("2024/05/06"), QStringLiteral("O'Hare's Letter"),
                                QStringLiteral("  Left word  ")));
    ContactHistoryRow row = GetProfileCH(4).first();
    EXPECT_EQ(row.contactType, QStringLiteral("O'Hare's Letter"));
    EXPECT_EQ(row.contactResult, QStringLiteral("Left word"));
    // The update takes the id and row version just read, and its date comes last, where the insert
    // takes the date right after the profile.
    ASSERT_TRUE(UpdateProfileCH(row.contactHistoryId, row.rowVersion, QStringLiteral("Phone"),
                                QStringLiteral(" Booked "), QStringLiteral("2024/05/07")));
    row = GetProfileCH(4).first();
    EXPECT_EQ(row.contactDate, QStringLiteral("2024/05/07"));
    EXPECT_EQ(row.contactResult, QStringLiteral(" Booked "));

    ASSERT_TRUE(InsertProfileCHRD(4, {QDate(2024, 6, 1), QDate(2024, 6, 8)}, QStringLiteral("Phone")));
    // The updated entry is also of type Phone but has a result, so the NULL test leaves just the
    // two series entries.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ProfileCH WHERE ProfileID = 4 AND "
                                               "ContactResult IS NULL AND ContactType = 'Phone'"))
                  ->toInt(),
              2);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(ContactHistoryStoreTest, AFailingSeriesStoresNothingAndShowsOneBox)
{
    // The table refuses the second entry of the series.
    markSchemaChanged();
    // The first date is accepted and the second refused, so a first row left behind would show
    // that the series is not stored as a unit.
    const QList<QDate> series{QDate(2024, 1, 1), QDate(2024, 1, 2)};
    // The failure is meant to show a box, which must not fail the test by itself.
    prompt.allowUnexpected();
    if (backend() == Backend::Sqlite)
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("CREATE TRIGGER NoSecond BEFORE INSERT ON ProfileCH WHEN "
                                                   "NEW.ContactDate = '2024/01/02' BEGIN SELECT RAISE(ABORT, "
                                                   "'refused'); END")));
    else
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("ALTER TABLE ProfileCH ADD CONSTRAINT NoSecond CHECK "
                                                   "(ContactDate <> '2024/01/02')")));
    EXPECT_FALSE(InsertProfileCHRD(5, series, QStringLiteral("Phone")));
    EXPECT_EQ(dates(5), QStringList());
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(
        prompt.texts().first().contains(QStringLiteral("Occurred at:  InsertProfileCHRD of Module modDatabase")));
}

TEST(RecurringContacts, PatternsGiveTheDatesOfTheirTable)
{
    struct Case
    {
        RecurrencePattern pattern;
        QDate start;
        QDate through;
        QList<QDate> dates;
    };
    const QDate jan1(2024, 1, 1);
    // Weekly steps count the Sundays after the start, so a start on Sunday 7 January through the
    // 20th has one step, to the 14th. Two-week steps halve that count and round a half to the even
    // number. Monthly entries are reckoned from the start day, so March is back on the 31st after
    // February's 29th.
    const Case cases[] = {
        {RecurrencePattern::Daily,
         jan1,
         QDate(2024, 1, 5),
         {jan1, {2024, 1, 2}, {2024, 1, 3}, {2024, 1, 4}, {2024, 1, 5}}},
        {RecurrencePattern::Daily, jan1, QDate(2024, 1, 2), {jan1, {2024, 1, 2}}},
        // Wednesday to Monday: one Sunday, the second entry after the Through date.
        {RecurrencePattern::Weekly, {2024, 1, 3}, {2024, 1, 8}, {{2024, 1, 3}, {2024, 1, 10}}},
        {RecurrencePattern::Weekly, {2024, 1, 7}, {2024, 1, 20}, {{2024, 1, 7}, {2024, 1, 14}}},
        // Three Sundays: 1.5 rounds to 2; five: 2.5 rounds to 2; one: 0.5 rounds to 0.
        {RecurrencePattern::BiWeekly, {2024, 1, 3}, {2024, 1, 21}, {{2024, 1, 3}, {2024, 1, 17}, {2024, 1, 31}}},
        {RecurrencePattern::BiWeekly, {2024, 1, 3}, {2024, 2, 4}, {{2024, 1, 3}, {2024, 1, 17}, {2024, 1, 31}}},
        {RecurrencePattern::BiWeekly, {2024, 1, 3}, {2024, 1, 8}, {{2024, 1, 3}}},
        // Day clamped in February, the last entry after the Through date.
        {RecurrencePattern::Monthly, {2024, 1, 31}, {2024, 3, 1}, {{2024, 1, 31}, {2024, 2, 29}, {2024, 3, 31}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecurringContactDates(c.pattern, c.start, c.through), c.dates)
            << int(c.pattern) << ' ' << c.through.toString().toStdString();
    // The step count is not capped at the limit, so a caller can tell that a range is too long.
    EXPECT_EQ(RecurrenceSteps(RecurrencePattern::Daily, jan1, jan1.addDays(kMostRecurrenceSteps + 1)),
              kMostRecurrenceSteps + 1);
}

const char* const kRaceDatabase = "QUORVEL_SERIES_RACE_DATABASE";
const char* const kRaceFolder = "QUORVEL_SERIES_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_SERIES_RACE_TAG";
// Used by the racing program's loop and by the expected total of the test that starts it, so both
// stay in step.
constexpr int kRounds = 10;

TEST(SeriesRaceProgram, StoresASeriesEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kRaceDatabase);
    // This is an ordinary test to the runner, so a normal run, without the variable, has to skip
    // it.
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the series race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kRaceTag);
    // 31 days of January and 29 of February make the 60 entries the starting test expects per
    // series.
    const QList<QDate> series = RecurringContactDates(RecurrencePattern::Daily, {2024, 1, 1}, {2024, 2, 29});
    for (int round = 0; round < kRounds; ++round) {
        // Both programs wait for each other before each round, so that their inserts overlap
        // instead of running one after the other.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kRaceFolder), round, tag));
        // The tag and round number form the contact type, for example round 3 ends in "3", which
        // lets the starting test tell the series apart.
        ASSERT_TRUE(InsertProfileCHRD(7, series, tag + QString::number(round)));
    }
    Db::close(Db::kMain);
}

TEST_P(ContactHistoryStoreTest, TwoProgramsStoringSeriesAtOnceEachStoreTheirWholeSeries)
{
    const QString folder = TestScratchFolder(QStringLiteral("series-race"));
    RunTwoRacePrograms(QStringLiteral("SeriesRaceProgram.*"), kRaceDatabase, gConnectString, kRaceFolder, folder,
                       kRaceTag);
    // Each group is one series: a partly stored one shows as a count other than 60, and a lost one
    // as fewer than 20 groups.
    QSqlQuery q = Sql::run(db(), QStringLiteral("SELECT ContactType, COUNT(*) FROM ProfileCH GROUP BY ContactType"));
    int series = 0;
    while (q.next()) {
        ++series;
        EXPECT_EQ(q.value(1).toInt(), 60) << q.value(0).toString().toStdString();
    }
    EXPECT_EQ(series, 2 * kRounds);
}

QUORVEL_DB_TEST_SUITE(ContactHistoryStoreTest);

} // namespace
