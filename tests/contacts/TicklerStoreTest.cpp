/*
 * Exercises the store of dated messages kept under a contact (kind C) or a category (kind L). The
 * two key tests run the parsers alone; the fixture tests run writes, listing, selection by date,
 * purge and failure reports against the databases DbTest supplies. Rows are seeded through the
 * store's own writers or by direct SQL, which lets a test place a row in a chosen database. Stored
 * dates are year-first text such as 2026/07/01, and 9999/12/31 stands for a message without end.
 */
#include <contacts/TicklerStore.h>

#include "DbTest.h"
#include "MissingTable.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// A leading capital L gives kind L and the other letters tried give C, with case counting: X12
// becomes C 12 and l7 becomes C 7. A missing letter, a missing number, a minus sign or trailing
// text gives no owner at all.
TEST(TicklerKeyTest, TheOwnerIsALetterFollowedByAWholeNumber)
{
    struct Case
    {
        const char* key;
        char kind;
        qint32 id; // 0: no owner
    };
    const Case cases[] = {
        {"C1043", 'C', 1043}, {"L7", 'L', 7},   {"L", 0, 0},    {"", 0, 0},    {"L7x", 0, 0},
        {"L-3", 0, 0},        {"X12", 'C', 12}, {"l7", 'C', 7}, {"712", 0, 0},
    };
    for (const Case& c : cases) {
        const auto owner = ParseTicklerKey(QLatin1String(c.key));
        ASSERT_EQ(owner.has_value(), c.id != 0) << c.key;
        if (owner) {
            EXPECT_EQ(owner->kind, QLatin1Char(c.kind)) << c.key;
            EXPECT_EQ(owner->id, c.id) << c.key;
        }
    }
}

// Position 0 of the mask is Sunday, so 0101010 sets positions 1, 3 and 5 and gives Mon, Wed, Fri.
// A mask without a 1 gives an empty text.
TEST(TicklerKeyTest, TheDayMaskGivesTheAbbreviationsSundayFirst)
{
    EXPECT_EQ(TicklerDaysFromMask(QStringLiteral("0101010")), QStringLiteral("MonWedFri"));
    EXPECT_EQ(TicklerDaysFromMask(QStringLiteral("1111111")), QStringLiteral("SunMonTueWedThuFriSat"));
    EXPECT_EQ(TicklerDaysFromMask(QStringLiteral("1000001")), QStringLiteral("SunSat"));
    EXPECT_EQ(TicklerDaysFromMask(QStringLiteral("0000000")), QString());
}

class TicklerStoreTest : public DbTest
{
protected:
    // The flag is a program-wide global, so a test that sets it would otherwise pass it on to the
    // tests run after it.
    void TearDown() override
    {
        gCommonContacts = false;
        DbTest::TearDown();
    }
    // Bypasses the writers, so days are given as abbreviations here and not as a mask. An ASSERT
    // in a void helper returns only from the helper: a failed insert marks the test as failed, but
    // the test body runs on.
    void add(const QSqlDatabase& on, const char* kind, qint32 id, const char* from, const char* through,
             const char* days, const char* message)
    {
        ASSERT_TRUE(Sql::exec(on,
                              QStringLiteral("INSERT INTO TicklerNotes (FromType, FromID, StartingDate, ThroughDate, "
                                             "TDayOfWeek, TMessage) VALUES (?, ?, ?, ?, ?, ?)"),
                              {QLatin1String(kind), id, QLatin1String(from), QLatin1String(through),
                               QLatin1String(days), QLatin1String(message)}));
    }
    QStringList column(const QSqlDatabase& on, const QString& sql)
    {
        QStringList values;
        QSqlQuery query = Sql::run(on, sql);
        while (query.next())
            values << query.value(0).toString();
        return values;
    }
};

// Fifteen days before 2010/06/30 is 2010/06/15. A message ending on that day stays, one ending on
// 2010/06/14 goes, and 9999/12/31 is far beyond the limit. Both kinds are seeded because the purge
// is not tied to one owner.
TEST_P(TicklerStoreTest, PurgeKeepsMessagesEndingFifteenDaysBackAndThoseWithoutEnd)
{
    for (const char* kind : {"C", "L"}) {
        add(db(), kind, 1, "2010/01/01", "2010/06/14", "SunMonTueWedThuFriSat", "gone");
        add(db(), kind, 1, "2010/01/01", "2010/06/15", "SunMonTueWedThuFriSat", "last kept");
        add(db(), kind, 1, "2000/01/01", "9999/12/31", "SunMonTueWedThuFriSat", "no end");
    }
    DeleteTicklers(QDate(2010, 6, 30));
    DeleteTicklers(QDate(2010, 6, 30)); // a second run on the same day changes nothing
    EXPECT_EQ(column(db(), QStringLiteral("SELECT FromType || ' ' || TMessage FROM TicklerNotes ORDER BY FromType, "
                                          "ThroughDate")),
              (QStringList{QStringLiteral("C last kept"), QStringLiteral("C no end"), QStringLiteral("L last kept"),
                           QStringLiteral("L no end")}));
}

// Contact 7 and category 7 share a number, so owners are told apart only if the kind is part of
// each lookup.
TEST_P(TicklerStoreTest, WritesListAndDeleteKeepEachMessageWithItsOwner)
{
    const TicklerOwner bistro{QLatin1Char('L'), 7};
    ASSERT_TRUE(InsertTickler(bistro, QDate(2026, 12, 24), QDate(2026, 12, 26), QStringLiteral("1000001"),
                              QStringLiteral("~~~ closes at noon on Christmas Eve's day")));
    ASSERT_TRUE(InsertTickler(bistro, QDate(2026, 7, 1), QDate(9999, 12, 31), QStringLiteral("0101010"),
                              QStringLiteral("Patio open")));
    ASSERT_TRUE(InsertTickler({QLatin1Char('C'), 7}, QDate(2026, 1, 1), QDate(2026, 1, 2), QStringLiteral("1111111"),
                              QStringLiteral("a contact with the same id")));

    // The list is ordered by starting date, not by insertion: the July message was written second
    // but comes first.
    auto rows = GetTicklers(bistro);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ(rows->at(0).startingDate, QStringLiteral("2026/07/01"));
    EXPECT_EQ(rows->at(0).throughDate, QStringLiteral("9999/12/31"));
    EXPECT_EQ(rows->at(0).dayOfWeek, QStringLiteral("MonWedFri"));
    EXPECT_EQ(rows->at(1).dayOfWeek, QStringLiteral("SunSat"));
    EXPECT_EQ(rows->at(1).message, QStringLiteral("~~~ closes at noon on Christmas Eve's day"));

    const qint32 patio = rows->at(0).ticklerId;
    ASSERT_TRUE(UpdateTickler(patio, rows->at(0).rowVersion, QDate(2027, 1, 5), QDate(2027, 1, 5),
                              QStringLiteral("0010000"), QStringLiteral("Patio's heaters on")));
    rows = GetTicklers(bistro);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ(rows->at(1).ticklerId, patio) << "a changed message stays with its owner, ordered by its new date";
    EXPECT_EQ(rows->at(1).startingDate, QStringLiteral("2027/01/05"));
    EXPECT_EQ(rows->at(1).dayOfWeek, QStringLiteral("Tue"));
    EXPECT_EQ(rows->at(1).message, QStringLiteral("Patio's heaters on"));

    DeleteTickler(patio);
    rows = GetTicklers(bistro);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_NE(rows->at(0).ticklerId, patio);
    EXPECT_EQ(GetTicklers({QLatin1Char('C'), 7})->size(), 1);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// A message applies when the date lies in its range, both ends included, and the day's
// abbreviation is among its stored days. Matches are joined without a separator.
TEST_P(TicklerStoreTest, SelectionTakesTheOwnersMessagesThatApplyOnTheReferenceDate)
{
    // 2026/12/12 is a Saturday.
    add(db(), "L", 3, "2026/12/01", "2026/12/12", "Sat", "Brunch only.");
    add(db(), "L", 3, "2026/12/12", "9999/12/31", "SunSat", "~~~ is CLOSED for Renovations.");
    add(db(), "L", 3, "2026/12/01", "2026/12/31", "MonTueWedThuFri", "Weekdays.");
    add(db(), "L", 3, "2026/12/13", "2026/12/31", "SunMonTueWedThuFriSat", "Not yet.");
    add(db(), "L", 4, "2026/12/01", "2026/12/31", "SunMonTueWedThuFriSat", "Another category.");
    add(db(), "C", 3, "2026/12/01", "2026/12/31", "SunMonTueWedThuFriSat", "The contact's own.");

    struct Case
    {
        const char* date;
        const char* category;
    };
    // For 12/19/2026, a Saturday, Brunch has ended and Weekdays lacks Sat, which leaves the
    // renovation message and the one starting on 2026/12/13. A date that cannot be read selects
    // nothing and raises no box.
    const Case cases[] = {
        {"12/12/2026", "Brunch only.~~~ is CLOSED for Renovations."}, // both edges of the range, glued together
        {"2026/12/12", "Brunch only.~~~ is CLOSED for Renovations."}, // the stored form reads as the same date
        {"12/11/2026", "Weekdays."},                                  // a Friday
        {"12/19/2026", "~~~ is CLOSED for Renovations.Not yet."},     // past one message's end, into another's range
        {"1/3/2100", "~~~ is CLOSED for Renovations."},               // no end, a Sunday
        {"11/30/2026", ""},                                           // before every start
        {"not a date", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCategoryTicklers(3, QLatin1String(c.date)), QLatin1String(c.category)) << c.date;
    EXPECT_EQ(GetContactTicklers(3, QStringLiteral("12/12/2026")), QStringLiteral("The contact's own."));
    EXPECT_EQ(GetContactTicklers(4, QStringLiteral("12/12/2026")), QString());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// The insert, the update and the list return a failed value and show a box naming the procedure;
// both deletes and the selection stay silent when the table is gone.
TEST_P(TicklerStoreTest, FailuresAreReportedByTheWritersAndTheListOnly)
{
    MissingTable away(db(), QStringLiteral("TicklerNotes"));
    const TicklerOwner owner{QLatin1Char('C'), 5};
    prompt.allowUnexpected();
    EXPECT_FALSE(
        InsertTickler(owner, QDate(2026, 1, 1), QDate(2026, 1, 2), QStringLiteral("1111111"), QStringLiteral("x")));
    EXPECT_FALSE(
        UpdateTickler(1, 0, QDate(2026, 1, 1), QDate(2026, 1, 2), QStringLiteral("1111111"), QStringLiteral("x")));
    EXPECT_FALSE(GetTicklers(owner));
    DeleteTickler(1);
    DeleteTicklers(QDate(2026, 1, 1));
    EXPECT_EQ(GetContactTicklers(5, QStringLiteral("1/1/2026")), QString());

    const QStringList procedures{QStringLiteral("InsertTickler"), QStringLiteral("UpdateTickler"),
                                 QStringLiteral("GetTicklers")};
    ASSERT_EQ(prompt.messages().size(), procedures.size());
    for (int i = 0; i < procedures.size(); ++i)
        EXPECT_TRUE(prompt.messages().at(i).text.contains(procedures.at(i) + QStringLiteral(" of Module modDatabase")))
            << prompt.messages().at(i).text.toStdString();
}

// With common contacts switched on, the messages of a contact are still written to and read from
// the main database. The row planted in the common database under the same contact id would show
// up if a call used the wrong one.
TEST_P(TicklerStoreTest, ContactMessagesStayInTheMainDatabaseWithCommonContacts)
{
    openCommonDatabase(QStringLiteral("commoncontacts"));
    QSqlDatabase common = Db::common();
    gCommonContacts = true;
    add(common, "C", 9, "2026/01/01", "9999/12/31", "SunMonTueWedThuFriSat", "in the wrong database");

    ASSERT_TRUE(InsertTickler({QLatin1Char('C'), 9}, QDate(2026, 1, 1), QDate(9999, 12, 31), QStringLiteral("1111111"),
                              QStringLiteral("main")));
    EXPECT_EQ(column(db(), QStringLiteral("SELECT TMessage FROM TicklerNotes WHERE FromID = 9")),
              QStringList{QStringLiteral("main")});
    // Either database would give a count of 1 here; the text read on the next line tells which one
    // answered.
    EXPECT_EQ(GetTicklers({QLatin1Char('C'), 9})->size(), 1);
    EXPECT_EQ(GetContactTicklers(9, QStringLiteral("6/1/2026")), QStringLiteral("main"));
}

// The template is read back under the name Tickler but lives in the GlobalString row FutureT7.
// Saving strips the outer blanks and updates that row only; with the row deleted, nothing is
// inserted and no box appears.
TEST_P(TicklerStoreTest, TheTemplateIsStoredTrimmedOnlyWhereItsRowExists)
{
    SaveTicklerOption(QStringLiteral("  ~~~ is open late on Fridays.  "));
    EXPECT_EQ(GetStringValue(QStringLiteral("Tickler")), QStringLiteral("~~~ is open late on Fridays."));

    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM GlobalString WHERE StringName = 'FutureT7'")));
    SaveTicklerOption(QStringLiteral("~~~ again"));
    EXPECT_EQ(column(db(), QStringLiteral("SELECT StringValue FROM GlobalString WHERE StringName = 'FutureT7'")),
              QStringList());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

QUORVEL_DB_TEST_SUITE(TicklerStoreTest);

} // namespace
