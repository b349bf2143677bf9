/*
 * Checks that groups are stored, updated, listed and deleted, and which rows in other tables go,
 * stay or are released along with them. The fixture adds groups through the store, hangs one row
 * on them in each dependent table by plain SQL, and counts the rows by table after a delete. Some
 * failures are brought about by taking a table away, which shows that a delete that fails midway
 * leaves every count as it was. At the end, two programs started by the last test clear departed
 * groups from one database at the same time, taking their settings from environment variables.
 */
#include <groups/GroupStore.h>

#include "DbTest.h"
#include "MissingTable.h"
#include "ProgramRace.h"

#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// The 12 attendees are relied on below: the list test expects that number, and the update test
// uses it to see that a row was left alone.
GroupRecord group(const QString& name, QDate arrival, QDate departure)
{
    GroupRecord record;
    record.groupName = name;
    record.attendees = 12;
    record.arrivalDate = arrival;
    record.departureDate = departure;
    return record;
}

class GroupStoreTest : public DbTest
{
protected:
    // A failed insert gives 0 without recording a failure. Rows released from a deleted group
    // carry 0 as well, so an unnoticed failure here could mix the two up.
    qint32 add(const QString& name, QDate arrival, QDate departure)
    {
        return InsertGroup(group(name, arrival, departure)).value_or(0);
    }
    // A group with one of everything that hangs on it: a template, a schedule entry, a profile
    // in it with its link, and a logbook entry.
    void hang(qint32 groupId)
    {
        // An ASSERT leaves this function alone, so after a failed insert the calling test goes on,
        // and its counts will show the gap.
        const QVariantList id{groupId};
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO GroupLog (GroupID, LogName) VALUES (?, 'T')"), id));
        ASSERT_TRUE(
            Sql::exec(db(), QStringLiteral("INSERT INTO GroupSchedule (GroupID, Venue) VALUES (?, 'Hall')"), id));
        // The link names profile 1 whatever id the profile below receives. That is enough here,
        // because the counts go by GroupID.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO ProfileGL (ProfileID, GroupID) VALUES (1, ?)"), id));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Profile (LastName, GroupID) VALUES ('Guest', ?)"), id));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Logbook (LastName, GroupID) VALUES ('Guest', ?)"), id));
    }
    // A table name cannot be bound as a parameter, so it is joined into the SQL; pass fixed names.
    // A query without a result gives -1, which keeps a failure from passing for zero rows.
    int count(const QString& table, qint32 groupId)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE GroupID = ?"),
                           {groupId})
            .value_or(-1)
            .toInt();
    }
    // What hangs on the group, table by table: templates, schedule, links, profiles, entries.
    QList<int> hanging(qint32 groupId)
    {
        // The group's own row is counted first, then the dependent tables. The expected lists
        // below depend on this order: {0, 0, 1, 0, 1, 0} means that a schedule entry and a profile
        // are left.
        return {count(QStringLiteral("GroupName"), groupId),     count(QStringLiteral("GroupLog"), groupId),
                count(QStringLiteral("GroupSchedule"), groupId), count(QStringLiteral("ProfileGL"), groupId),
                count(QStringLiteral("Profile"), groupId),       count(QStringLiteral("Logbook"), groupId)};
    }
    QStringList names(const QList<QStringList>& rows)
    {
        QStringList result;
        for (const QStringList& row : rows)
            result << row.value(GroupListColumn::Name);
        return result;
    }
};

TEST_P(GroupStoreTest, AnInsertReturnsTheNewIdAndAnUpdateRewritesThatRow)
{
    // The apostrophes must come back unchanged; they would end a text literal early if the values
    // were joined into the SQL.
    GroupRecord record = group(QStringLiteral("O'Brien Wedding"), {2024, 5, 10}, {2024, 5, 12});
    record.groupMgr = QStringLiteral("D'Arcy");
    record.notes = QStringLiteral("Tea and cakes");
    // Equal groups get ids of their own.
    const auto first = InsertGroup(record);
    const auto second = InsertGroup(record);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);

    // The first row is an exact twin, so an update that went by anything but the id would change
    // it too. The last check sees that it still has 12 attendees.
    record.groupId = *second;
    record.attendees = 40;
    record.salesMgr = QStringLiteral("Sam");
    ASSERT_TRUE(UpdateGroup(record));
    QSqlQuery row = Sql::run(db(),
                             QStringLiteral("SELECT GroupName, Attendees, ArrivalDate, DepartureDate, GroupMgr, "
                                            "SalesMgr, Notes FROM GroupName WHERE GroupID = ?"),
                             {*second});
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("O'Brien Wedding"));
    EXPECT_EQ(row.value(1).toInt(), 40);
    EXPECT_EQ(row.value(2).toString(), QStringLiteral("2024/05/10"));
    EXPECT_EQ(row.value(3).toString(), QStringLiteral("2024/05/12"));
    EXPECT_EQ(row.value(4).toString(), QStringLiteral("D'Arcy"));
    EXPECT_EQ(row.value(5).toString(), QStringLiteral("Sam"));
    EXPECT_EQ(row.value(6).toString(), QStringLiteral("Tea and cakes"));
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT Attendees FROM GroupName WHERE GroupID = ?"), {*first})->toInt(),
              12);
}

TEST_P(GroupStoreTest, AnUpdateOfAGroupDeletedMeanwhileIsAFailure)
{
    GroupRecord record = group(QStringLiteral("Gone"), {2024, 5, 10}, {2024, 5, 12});
    // No group is added in this test, so the id matches no row. SQL counts an update of zero rows
    // as a success, so the store has to notice this itself and report it.
    record.groupId = 999;
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(UpdateGroup(record));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("Occurred at:  UpdateGroup of Module modDatabase")));
}

TEST_P(GroupStoreTest, TheInHouseListCountsBothEndsOfTheStay)
{
    // A group is in house from its arrival to its departure, both days included. On 10 May that
    // gives the stays of 10 to 14 May and 1 to 10 May; on 11 May the second has gone and the one
    // arriving that day joins.
    add(QStringLiteral("Arrives on the day"), {2024, 5, 10}, {2024, 5, 14});
    add(QStringLiteral("Departs on the day"), {2024, 5, 1}, {2024, 5, 10});
    add(QStringLiteral("departed the day before"), {2024, 5, 1}, {2024, 5, 9});
    add(QStringLiteral("arrives the day after"), {2024, 5, 11}, {2024, 5, 12});
    struct Case
    {
        bool showAll;
        const char* text;
        QStringList expected;
    };
    // This is name order without regard to case. By character code, "Departs on the day" would
    // come ahead of both names that begin with a small letter.
    const QStringList all = {QStringLiteral("Arrives on the day"), QStringLiteral("arrives the day after"),
                             QStringLiteral("departed the day before"), QStringLiteral("Departs on the day")};
    // Blanks around the date are ignored. A text that is empty or no date gives a successful but
    // empty list, and with showAll set the empty date text does not matter.
    for (const Case& c :
         {Case{false, "5/10/2024", {QStringLiteral("Arrives on the day"), QStringLiteral("Departs on the day")}},
          Case{false, " 5/11/2024 ", {QStringLiteral("Arrives on the day"), QStringLiteral("arrives the day after")}},
          Case{false, "", {}}, Case{false, "5/10/2024'; --", {}}, Case{true, "", all}}) {
        const auto rows = GetTheGroups(c.showAll, QLatin1String(c.text));
        ASSERT_TRUE(rows);
        EXPECT_EQ(names(*rows), c.expected) << c.text;
    }
}

TEST_P(GroupStoreTest, AListRowHoldsTheGroupInTheListsColumns)
{
    GroupRecord record = group(QStringLiteral("Chess Club"), {2024, 5, 10}, {2024, 5, 12});
    record.groupContact = QStringLiteral("Ann");
    record.groupMgr = QStringLiteral("Gil");
    record.salesMgr = QStringLiteral("Sue");
    record.meetingPlanner = QStringLiteral("Pat");
    record.notes = QStringLiteral("Quiet rooms");
    const qint32 id = InsertGroup(record).value_or(0);
    // A row written by other means may lack values: they list as empty cells.
    Sql::exec(db(), QStringLiteral("INSERT INTO GroupName (GroupName, Attendees) VALUES ('Zeta', NULL)"));
    const auto rows = GetTheGroups(true, QString());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2);
    // Cells are text: the dates are listed without leading zeros, and the id stands among the
    // other cells. The name order puts Chess Club ahead of Zeta, so the sparse row is at index 1.
    EXPECT_EQ(rows->at(0), (QStringList{QStringLiteral("Chess Club"), QStringLiteral("12"), QStringLiteral("5/10/2024"),
                                        QStringLiteral("5/12/2024"), QStringLiteral("Ann"), QStringLiteral("Gil"),
                                        QStringLiteral("Quiet rooms"), QString(), QString::number(id),
                                        QStringLiteral("Sue"), QStringLiteral("Pat"), QStringLiteral("0")}));
    // A NULL count must show as an empty cell and not as 0, which would read as a real number.
    EXPECT_EQ(rows->at(1).value(GroupListColumn::Attendees), QString());
    EXPECT_EQ(rows->at(1).value(GroupListColumn::Arrival), QString());
}

TEST_P(GroupStoreTest, DeletingOneGroupLeavesItsScheduleAndProfilesAndKeepsItsEntries)
{
    const qint32 id = add(QStringLiteral("Gone"), {2024, 5, 10}, {2024, 5, 12});
    const qint32 other = add(QStringLiteral("Stays"), {2024, 5, 10}, {2024, 5, 12});
    hang(id);
    hang(other);
    // The returned value is the error, so an empty one means that the delete worked.
    EXPECT_FALSE(DeleteGroup(id));
    // The group, its template and its link are gone. The schedule entry and the profile still
    // carry the old id, while the logbook entry is kept with its GroupID set to 0, as the next
    // check shows.
    EXPECT_EQ(hanging(id), (QList<int>{0, 0, 1, 0, 1, 0}));
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE GroupID = 0"))->toInt(), 1);
    EXPECT_EQ(hanging(other), (QList<int>{1, 1, 1, 1, 1, 1}));
}

TEST_P(GroupStoreTest, AFailingDeleteOfOneGroupChangesNothing)
{
    const qint32 id = add(QStringLiteral("Kept"), {2024, 5, 10}, {2024, 5, 12});
    hang(id);
    {
        // With the link table away the delete cannot finish, and whatever it did before that point
        // must be undone. The counts are taken after this block because they need the table back.
        MissingTable away(db(), QStringLiteral("ProfileGL"));
        const auto failure = DeleteGroup(id);
        ASSERT_TRUE(failure);
        EXPECT_TRUE(failure->isValid());
    }
    EXPECT_EQ(hanging(id), (QList<int>{1, 1, 1, 1, 1, 1}));
}

TEST_P(GroupStoreTest, DepartedGroupsGoWithEverythingOnThemWhileTodaysDeparturesStay)
{
    const qint32 departed = add(QStringLiteral("Left yesterday"), {2024, 5, 1}, {2024, 5, 9});
    const qint32 today = add(QStringLiteral("Leaves today"), {2024, 5, 1}, {2024, 5, 10});
    hang(departed);
    hang(today);
    // The date is an exclusive limit: a departure on 9 May lies before 10 May and goes, one on 10
    // May stays.
    ASSERT_TRUE(DeleteGroups({2024, 5, 10}));
    // This goes further than DeleteGroup: the schedule entry is deleted as well, and the profile
    // is released like the logbook entry. Both rows live on with GroupID 0, so the old id finds
    // nothing.
    EXPECT_EQ(hanging(departed), (QList<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Profile WHERE GroupID = 0"))->toInt(), 1);
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE GroupID = 0"))->toInt(), 1);
    EXPECT_EQ(hanging(today), (QList<int>{1, 1, 1, 1, 1, 1}));
    // With no departed group left, a second run changes nothing.
    ASSERT_TRUE(DeleteGroups({2024, 5, 10}));
    EXPECT_EQ(hanging(today), (QList<int>{1, 1, 1, 1, 1, 1}));
}

TEST_P(GroupStoreTest, AFailingDeleteOfDepartedGroupsDeletesNothing)
{
    const qint32 departed = add(QStringLiteral("Left"), {2024, 5, 1}, {2024, 5, 9});
    hang(departed);
    // Unlike DeleteGroup, this function shows its failure in a box and returns false, so an answer
    // must be waiting.
    prompt.answer(Prompt::Answer::Ok);
    {
        MissingTable away(db(), QStringLiteral("Logbook"));
        EXPECT_FALSE(DeleteGroups({2024, 5, 10}));
    }
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("Occurred at:  DeleteGroups of Module modDatabase")));
    EXPECT_EQ(hanging(departed), (QList<int>{1, 1, 1, 1, 1, 1}));
}

// These variables carry the settings to the started programs. The database one is also the switch:
// while it is empty, the program's test skips itself, so an ordinary run of all tests does not
// enter the race.
const char* const kGroupStoreRaceDatabase = "QUORVEL_GROUPS_RACE_DATABASE";
const char* const kGroupStoreRaceFolder = "QUORVEL_GROUPS_RACE_FOLDER";
const char* const kGroupStoreRaceTag = "QUORVEL_GROUPS_RACE_TAG";
// Both the programs and the final count use this number, so they stay in step when it changes.
constexpr int kGroupStoreRounds = 10;

// Each round a program adds a departed group with what hangs on it and a group still in house,
// then clears out the departed groups, while the other program does the same.
TEST(GroupsRaceProgram, ClearsDepartedGroupsEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kGroupStoreRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the groups race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kGroupStoreRaceTag);
    for (int round = 0; round < kGroupStoreRounds; ++round) {
        {
            // The departed group and what hangs on it arrive together, as a finished group would.
            Transaction adding(Db::main());
            // The tag goes into the group names, so rows show which program added them.
            const auto departed = InsertGroup(group(tag + QStringLiteral(" left"), {2024, 5, 1}, {2024, 5, 9}));
            ASSERT_TRUE(departed);
            ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("INSERT INTO GroupLog (GroupID, LogName) VALUES (?, 'T')"),
                                  {*departed}));
            ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("INSERT INTO Logbook (LastName, GroupID) VALUES ('G', ?)"),
                                  {*departed}));
            // Until this commit the other program must not see the group. If the three rows were
            // committed one by one, its clear-out could take the group between two inserts, and
            // the later rows would be left behind with a dead id.
            ASSERT_TRUE(adding.commit());
        }
        // Its departure is the very day given to the clear-out, so it must survive every round.
        ASSERT_TRUE(InsertGroup(group(tag + QStringLiteral(" stays"), {2024, 5, 1}, {2024, 5, 10})));
        // Both programs meet here before clearing, so that their deletes fall close together in
        // each round.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kGroupStoreRaceFolder), round, tag));
        // The clear-out does not look at the tag, so either program may delete the other's
        // departed groups. Finding them already gone must still count as success.
        ASSERT_TRUE(DeleteGroups({2024, 5, 10}));
    }
    Db::close(Db::kMain);
}

TEST_P(GroupStoreTest, TwoProgramsClearingDepartedGroupsAtOnceLeaveNothingOfThem)
{
    const QString folder = TestScratchFolder(QStringLiteral("groups-race"));
    // The programs receive this test's own connection string, so they work on the database that is
    // checked below.
    RunTwoRacePrograms(QStringLiteral("GroupsRaceProgram.*"), kGroupStoreRaceDatabase, gConnectString,
                       kGroupStoreRaceFolder, folder, kGroupStoreRaceTag);
    // Each program leaves one staying group per round, so two programs with 10 rounds leave 20.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GroupName"))->toInt(), 2 * kGroupStoreRounds);
    // Comparing dates as text works because they are stored year first with leading zeros.
    EXPECT_EQ(
        Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GroupName WHERE DepartureDate < '2024/05/10'"))->toInt(),
        0);
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GroupLog"))->toInt(), 0);
    // Logbook entries are released and not deleted, so their rows remain. What must not remain is
    // an entry that still names a group.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE GroupID <> 0"))->toInt(), 0);
}

QUORVEL_DB_TEST_SUITE(GroupStoreTest);

} // namespace
