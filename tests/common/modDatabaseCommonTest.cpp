/*
 * Checks lookup functions over a staff table, label designs, groups, log types and named texts by
 * filling tables through plain SQL and comparing what the functions return. Every database test
 * runs on SharedLookupTest, whose SetUp builds the fixture tables and empties Zedodidur, so a test
 * sees just the users it adds through addUser. Some results come back through a list passed in,
 * and the tests pin both the returned count and what is left in that list. The scripted prompt is
 * the second output: a test queues an answer before a call that should show a box, or checks that
 * no text was shown. The time conversion at the end needs no database and is a plain test.
 */
#include <common/modDatabaseCommon.h>

#include "FixtureTables.h"

#include <DbTest.h>
#include <platform/VbCompat.h>
#include <platform/db/Sql.h>

namespace {

// Gives each test its own fixture tables with no users in them. Counts such as the two concierges
// expected further down depend on that empty start.
class SharedLookupTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // An ASSERT here ends SetUp at once, so the DELETE is not tried on tables that could not
        // be created.
        ASSERT_TRUE(CreateFixtureTables(db()));
        // Only the users each test adds.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Zedodidur")));
    }

    void addUser(int id, const QString& name, const QVariant& messageGroup = QVariant())
    {
        // Six placeholders serve eight columns, because Status and Authorized are literals. The
        // bound list must keep the column order.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (ConciergeID, UserProfile, Initials, Zedodidur, MessageGroup, Status, "
                                                   "Authorized, EmailAddress) VALUES (?, ?, ?, ?, ?, 'Active', 1, ?)"),
                              {id, name.toLower(), QString::number(id), name, messageGroup, QString(name + QStringLiteral("@hotel.test"))}));
    }
};

TEST_P(SharedLookupTest, CapTableValueByNumericOrTextKeyFromKnownColumnsOnly)
{
    // The id 40000 lies above 32767, so a key squeezed into a signed 16-bit number would not find
    // this row.
    addUser(40000, QStringLiteral("Ann"));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO DEDesign (DesignID, LogTypeID, SequenceNo, LabelText) VALUES (7, 1, 1, 'Room:')")));
    // The key travels as text, and the type argument "int" says how it is to be compared.
    EXPECT_EQ(GetCapTableValue(QStringLiteral("Zedodidur"), QStringLiteral("ConciergeID"), QStringLiteral("40000"), 100,
                               QStringLiteral("int"), QStringLiteral("EmailAddress")),
              QStringLiteral("Ann@hotel.test"));
    EXPECT_EQ(GetCapTableValue(QStringLiteral("DEDesign"), QStringLiteral("DesignID"), QStringLiteral("7"), 50,
                               QStringLiteral("STRING"), QStringLiteral("LabelText")),
              QStringLiteral("Room:"));
    // No row and a Null value read as empty.
    EXPECT_EQ(GetCapTableValue(QStringLiteral("Zedodidur"), QStringLiteral("ConciergeID"), QStringLiteral("1"), 100,
                               QStringLiteral("int"), QStringLiteral("Zedodidur")),
              QString());
    // The row exists, but addUser does not fill Telephone. QString() equals any empty string, so
    // this comparison accepts a null or an empty result alike.
    EXPECT_EQ(GetCapTableValue(QStringLiteral("Zedodidur"), QStringLiteral("ConciergeID"), QStringLiteral("40000"), 100,
                               QStringLiteral("int"), QStringLiteral("Telephone")),
              QString());
    // Names outside the known lookups never reach the database.
    EXPECT_EQ(GetCapTableValue(QStringLiteral("Zedodidur"), QStringLiteral("ConciergeID"), QStringLiteral("40000"), 100,
                               QStringLiteral("int"), QStringLiteral("Password")),
              QString());
    // The first part of this table name is a known one, so a check that looked only at how the
    // name starts would let the second statement through.
    EXPECT_EQ(GetCapTableValue(QStringLiteral("Zedodidur; DROP TABLE Other"), QStringLiteral("ConciergeID"),
                               QStringLiteral("40000"), 100, QStringLiteral("int"), QStringLiteral("Zedodidur")),
              QString());
    // Tells an empty answer apart from a failed lookup: none of the calls so far may have shown a
    // box.
    EXPECT_TRUE(prompt.texts().isEmpty());

    // Queued before the call because "abc" is no number for an "int" key, and that failure is
    // reported in a box besides giving an empty result.
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_EQ(GetCapTableValue(QStringLiteral("Zedodidur"), QStringLiteral("ConciergeID"), QStringLiteral("abc"), 100,
                               QStringLiteral("int"), QStringLiteral("Zedodidur")),
              QString());
    EXPECT_TRUE(prompt.texts().constLast().contains(QStringLiteral(") in procedure GetCapTableValue of Module modDatabaseCommon")));
}

// Support accounts are left out by name: of the four users added, ids 1 and 4 do not count. The
// rest come back sorted by name, so Ann with id 3 precedes Zoe with id 2.
TEST_P(SharedLookupTest, ConciergesByNameWithoutTheSupportAccounts)
{
    QList<ConciergeItem> items;
    addUser(1, QStringLiteral("Support Profile"));
    EXPECT_EQ(GetConcierges(items), 0);
    // The count is 0 while the list holds one element, so callers have to go by the returned count
    // and not by the size of the list.
    EXPECT_EQ(items.size(), 1);

    addUser(2, QStringLiteral("Zoe"), QStringLiteral("Night"));
    addUser(3, QStringLiteral("Ann"));
    addUser(4, QStringLiteral("TOLVANE support"));
    ASSERT_EQ(GetConcierges(items), 2);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].Zedodidur, QStringLiteral("Ann"));
    EXPECT_EQ(items[0].MessageGroup, QString());
    EXPECT_EQ(items[1].ConciergeID, 2);
    EXPECT_EQ(items[1].MessageGroup, QStringLiteral("Night"));
    EXPECT_TRUE(items[1].Authorized);
}

// Pins two different contracts for an empty result. Groups and profile types shrink to a single
// element, while back panel lines and logbook categories keep what the caller passed in.
TEST_P(SharedLookupTest, ArraysResetOrKeptWhenThereAreNoRows)
{
    // Two stale entries make the reset visible: one element with GroupID 0 must remain, which
    // neither an untouched nor an emptied list would give.
    QList<GroupItem> groups{{9, QStringLiteral("stale")}, {8, QStringLiteral("stale")}};
    EXPECT_EQ(GetGroups(groups), 0);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].GroupID, 0);
    QList<ProfileTypeItem> types{{}, {}};
    EXPECT_EQ(GetProfileTypes(QStringLiteral("ProType"), types), 0);
    EXPECT_EQ(types.size(), 1);
    QList<BackPanelItem> lines{{}, {}};
    EXPECT_EQ(GetLogbookBackPanelItems(1, lines), 0);
    EXPECT_EQ(lines.size(), 2);
    QList<LogbookCategory> categories{{5, QStringLiteral("kept")}};
    GetLogbookCategories(categories);
    EXPECT_EQ(categories[0].LogType, QStringLiteral("kept"));

    // Rows go in with the higher id first, so results in insertion order would fail the checks
    // below.
    Sql::exec(db(), QStringLiteral("INSERT INTO GroupName (GroupID, GroupName) VALUES (2, 'Beta'), (1, 'Alpha')"));
    Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogTypeID, LogType, ReadOnly) VALUES (2, 'Tours', 1), (1, 'Dining', 0)"));
    ASSERT_EQ(GetGroups(groups), 2);
    EXPECT_EQ(groups[0].GroupName, QStringLiteral("Alpha"));
    GetLogbookCategories(categories);
    ASSERT_EQ(categories.size(), 2);
    EXPECT_EQ(categories[0].LogType, QStringLiteral("Dining"));
    EXPECT_TRUE(IsLogTypeReadOnly(2));
    EXPECT_FALSE(IsLogTypeReadOnly(1));
    // A log type without a row counts as writable.
    EXPECT_FALSE(IsLogTypeReadOnly(99));
}

// Lines follow SequenceNo, so design 11 comes before 10, and design 13 is left out because it
// belongs to log type 5. Blanks go before the colon is looked for: "  Guest Name:  " becomes
// "Guest Name:" and then "Guest Name". Just one colon is removed, so "Time::" ends as "Time:".
TEST_P(SharedLookupTest, BackPanelLinesInOrderWithOneTrailingColonRemoved)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO DEDesign (DesignID, LogTypeID, SequenceNo, LabelText, EncryptThis, MVCILocked, Contact2DE) VALUES "
                                   "(10, 4, 2, '  Guest Name:  ', 1, 0, 3), (11, 4, 1, 'Time::', 0, 1, 0), "
                                   "(12, 4, 3, 'Notes', 0, 0, 0), (13, 5, 1, 'Other', 0, 0, 0)"));
    QList<BackPanelItem> lines;
    ASSERT_EQ(GetLogbookBackPanelItems(4, lines), 3);
    EXPECT_EQ(lines[0].LabelText, QStringLiteral("Time:"));
    EXPECT_TRUE(lines[0].MVCILocked);
    EXPECT_EQ(lines[1].LabelText, QStringLiteral("Guest Name"));
    EXPECT_TRUE(lines[1].EncryptThis);
    EXPECT_EQ(lines[1].Contact2DE, 3);
    EXPECT_EQ(lines[1].LogTypeID, 4);
    EXPECT_EQ(lines[2].LabelText, QStringLiteral("Notes"));
    EXPECT_FALSE(lines[2].Checked);

    // A Null where a value is required is reported and keeps the lines read before it.
    Sql::exec(db(), QStringLiteral("INSERT INTO DEDesign (DesignID, LogTypeID, SequenceNo, LabelText) VALUES (14, 4, 4, NULL)"));
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_EQ(GetLogbookBackPanelItems(4, lines), 3);
    EXPECT_TRUE(prompt.texts().constLast().contains(QStringLiteral("Procedure: GetLogbookBackPanelItems of Module modDatabaseCommon")));
}

TEST_P(SharedLookupTest, ProfileTypesAndTheirAbbreviations)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue, OtherValue1, OtherValue2) VALUES "
                                   "('ProType', 'VIP Guest', 'VIP', 'x'), ('ProType', 'Walk-in', '  ', NULL), "
                                   "('ProType', 'Airline', NULL, NULL), ('ProType', 'Repeat', ' RPT', NULL), ('Venue', 'Hall', 'H', NULL)"));
    // Blank and NULL abbreviations are skipped, yet " RPT" keeps its leading space, so values are
    // tested for blankness but not trimmed. Comparing as a set leaves the order open, and a stray
    // colon would still show up as an additional empty part.
    const QStringList parts = GetProfileTypeAbbreviations(QStringLiteral("ProType")).split(QLatin1Char(':'));
    EXPECT_EQ(QSet<QString>(parts.begin(), parts.end()), (QSet<QString>{QStringLiteral("VIP"), QStringLiteral(" RPT")}));
    EXPECT_EQ(GetProfileTypeAbbreviations(QStringLiteral("Salutation")), QString());

    QList<ProfileTypeItem> types;
    // Sorted by OtherValue the rows are Airline, Repeat, VIP Guest, Walk-in, which is why index 2
    // carries the "x".
    ASSERT_EQ(GetProfileTypes(QStringLiteral("ProType"), types), 4);
    EXPECT_EQ(types[0].OtherValue, QStringLiteral("Airline"));
    EXPECT_EQ(types[0].OtherValue1, QString());
    EXPECT_EQ(types[2].OtherValue2, QStringLiteral("x"));
    EXPECT_EQ(types[3].OtherType, QStringLiteral("ProType"));
}

TEST_P(SharedLookupTest, SingleValuesOrTheirEmptyAnswers)
{
    addUser(5, QStringLiteral("Ann"));
    EXPECT_EQ(GetConciergeNameFromID(5), QStringLiteral("Ann"));
    EXPECT_EQ(GetConciergeNameFromID(6), QString());
    EXPECT_EQ(GetMapName(), QString());
    // This is an UPDATE, so it relies on the fixture tables already holding a MapName row. The
    // blanks around the value are there to be trimmed by GetMapName.
    Sql::exec(db(), QStringLiteral("UPDATE GlobalString SET StringValue = '  Harbour Hotel ' WHERE StringName = 'MapName'"));
    EXPECT_EQ(GetMapName(), QStringLiteral("Harbour Hotel"));
    Sql::exec(db(), QStringLiteral("INSERT INTO HtngProfileMapper (InternalProfileID, ExternalProfileID) VALUES (12, 3456)"));
    EXPECT_EQ(GetSpaSoftProfileID(12), 3456);
    // Zero stands for a profile without a mapping, and like the other missing rows in this test it
    // must not raise a box.
    EXPECT_EQ(GetSpaSoftProfileID(13), 0);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(SharedLookupTest, NamedTextsAreAddedOnceThenUpdated)
{
    // The apostrophe and the semicolon would break a statement that pasted the text in unescaped.
    const QString text = QStringLiteral("Items are kept 90 days; the hotel's liability ends then.");
    ASSERT_TRUE(SetValueString(QStringLiteral("LF_Lost_Disclaimer"), text));
    ASSERT_TRUE(SetValueString(QStringLiteral("LF_Lost_Disclaimer"), QStringLiteral("second")));
    ASSERT_TRUE(SetValueString(QStringLiteral("LF_Found_Disclaimer"), text));
    // Two calls with the same name must leave one row, so the second has to update rather than
    // insert.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GlobalString WHERE StringName = 'LF_Lost_Disclaimer'"))->toInt(), 1);
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT StringValue FROM GlobalString WHERE StringName = 'LF_Lost_Disclaimer'"))->toString(),
              QStringLiteral("second"));
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT StringValue FROM GlobalString WHERE StringName = 'LF_Found_Disclaimer'"))->toString(), text);
}

TEST_P(SharedLookupTest, ProfileGroupLinksAreStored)
{
    ASSERT_TRUE(InsertProfileGL(12, 34, QStringLiteral("2026/12/12")));
    auto query = Sql::run(db(), QStringLiteral("SELECT ProfileID, GroupID, CreationDate FROM ProfileGL"));
    // A QSqlQuery stands before its first row after running, so next() has to succeed before
    // value() can be read.
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 12);
    EXPECT_EQ(query.value(1).toInt(), 34);
    EXPECT_EQ(query.value(2).toString(), QStringLiteral("2026/12/12"));
}

// The result is today's short date followed by the time with seconds, so "09:30 PM" gives "
// 09:30:00 PM" after the date. Rejected are a one-digit hour, an hour of 25, an empty text and a
// suffix other than AM or PM.
TEST(ConvertTimeStringToDate, OnlyWellFormedTimesBecomeTodaysDateTime)
{
    const QString today = Vb::shortDate(QDate::currentDate());
    EXPECT_EQ(ConvertTimeStringToDate(QStringLiteral("09:30 PM")), today + QStringLiteral(" 09:30:00 PM"));
    EXPECT_EQ(ConvertTimeStringToDate(QStringLiteral("11:05 AM")), today + QStringLiteral(" 11:05:00 AM"));
    for (const char* bad : {"9:30 AM", "25:10 PM", "", "09:30 XM"})
        EXPECT_EQ(ConvertTimeStringToDate(QLatin1String(bad)), QString()) << bad;
}

} // namespace

// Tests written with TEST_P run only through an instantiation of their suite, so this line has to
// stay with the class.
QUORVEL_DB_TEST_SUITE(SharedLookupTest);
