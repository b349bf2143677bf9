/*
 * Checks that a message group is handled as a whole item of the comma-separated list that each
 * staff member holds as text. The group names are rows in Other while the members' lists are in
 * Zedodidur, so a rename has to change both, and a delete has to look at the lists first. Most
 * tests call the store functions and read both tables back with SQL. The last ones run two
 * programs that rename different groups of the same members round by round, and check that neither
 * undoes the other's work.
 */
#include <staff/MessageGroups.h>

#include "DbTest.h"
#include "ProgramRace.h"
#include "StaffSamples.h"

#include <common/MessageGroupList.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <staff/StaffAccountStore.h>
#include <startup/Globals.h>

#include <gtest/gtest.h>

namespace {

class MessageGroupsTest : public DbTest
{
protected:
    // The counter keeps the second argument distinct for names that begin alike: Member 0 and
    // Member 1 give Me1 and Me2. The id is read from the account only after the insert.
    qint32 addMember(const QString& name, const QString& groups)
    {
        StaffAccount account = SampleStaffAccount(name, name.left(2) + QString::number(++m_members), name);
        account.messageGroups = groups;
        EXPECT_EQ(InsertConcierge(account), StaffResult::Done);
        return account.conciergeId;
    }
    void addGroup(const QString& name)
    {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('MsgGroup', ?)"),
                              {name}));
    }
    QString groupsOf(qint32 id)
    {
        // The result is dereferenced unchecked, so the id must belong to a stored member.
        return Sql::scalar(db(), QStringLiteral("SELECT MessageGroup FROM Zedodidur WHERE ConciergeID = ?"), {id})
            ->toString();
    }
    QStringList groupNames()
    {
        // Sorted by name, so the tests can compare with a fixed list whatever the order of the
        // inserts.
        QSqlQuery query = Sql::run(
            db(), QStringLiteral("SELECT OtherValue FROM Other WHERE OtherType = 'MsgGroup' ORDER BY OtherValue"));
        QStringList names;
        while (query.next())
            names << query.value(0).toString();
        return names;
    }
    int m_members = 0;
};

// Needs no database. Case and the blanks around a name don't count, but the whole item must match:
// Bellmen and Front Bell Team contain Bell and are still other groups. An empty name is in no
// list.
TEST(MessageGroupListTest, AGroupIsAWholeItemOfTheList)
{
    EXPECT_TRUE(ListsMessageGroup(QStringLiteral("Lobby, bell"), QStringLiteral("Bell")));
    EXPECT_TRUE(ListsMessageGroup(QStringLiteral("Bell,Lobby"), QStringLiteral(" bell ")));
    EXPECT_FALSE(ListsMessageGroup(QStringLiteral("Bellmen, Front Bell Team"), QStringLiteral("Bell")));
    EXPECT_FALSE(ListsMessageGroup(QStringLiteral("Bell"), QString()));
}

TEST_P(MessageGroupsTest, RenameRewritesEveryMemberAndKeepsTheGroupRow)
{
    addGroup(QStringLiteral("Bell"));
    addGroup(QStringLiteral("Lobby"));
    // Kept to show below that the rename changes the row in place. A delete and a new insert would
    // give another OtherID.
    const qint64 bellRow =
        Sql::scalar(db(), QStringLiteral("SELECT OtherID FROM Other WHERE OtherValue = 'Bell'"))->toLongLong();
    // Pairs of a member's list before and after the rename. The call below says bell in small
    // letters, so both the group row and the items must be found regardless of case. The other
    // items keep their spelling and order.
    const struct
    {
        const char* stored;
        const char* renamed;
    } cases[] = {
        {"Bell", "Bell Desk"},
        {"Bell, Lobby", "Bell Desk, Lobby"},
        {"Zedodidur Desk, Bell, Front Office", "Zedodidur Desk, Bell Desk, Front Office"},
        {"Lobby, bell", "Lobby, Bell Desk"},
        {"Bellmen", "Bellmen"},
        {"Front Bell Team, Lobby", "Front Bell Team, Lobby"},
        {"Bell, Lobby, BELL", "Bell Desk, Lobby"}, // listed twice, kept once
        {"Bell Desk, Bell", "Bell Desk"},          // already holds the new name
    };
    // Filled in the order of the cases, so ids[i] belongs to cases[i] when the results are
    // compared.
    QList<qint32> ids;
    for (const auto& c : cases)
        ids << addMember(QStringLiteral("Member ") + QString::number(ids.size()), QLatin1String(c.stored));

    EXPECT_EQ(RenameMsgGroup(QStringLiteral("bell"), QStringLiteral("Bell Desk")), MsgGroupResult::Done);
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ(groupsOf(ids[i]), QLatin1String(cases[i].renamed)) << cases[i].stored;
    EXPECT_EQ(groupNames(), TextList({"Bell Desk", "Lobby"}));
    EXPECT_EQ(
        Sql::scalar(db(), QStringLiteral("SELECT OtherID FROM Other WHERE OtherValue = 'Bell Desk'"))->toLongLong(),
        bellRow);
}

TEST_P(MessageGroupsTest, RenameAndInsertRefuseTakenAndMissingNames)
{
    addGroup(QStringLiteral("Bell"));
    addGroup(QStringLiteral("Lobby"));
    const qint32 member = addMember(QStringLiteral("Ann"), QStringLiteral("Bell, Lobby"));

    // The three refusals are a new name taken by another group in different case, an old name that
    // doesn't exist, and an insert that differs only by a blank and case. The two checks after
    // them show that a refused call changes neither the lists nor the group rows.
    EXPECT_EQ(RenameMsgGroup(QStringLiteral("Bell"), QStringLiteral("LOBBY")), MsgGroupResult::Exists);
    EXPECT_EQ(RenameMsgGroup(QStringLiteral("Spa"), QStringLiteral("Pool")), MsgGroupResult::Missing);
    EXPECT_EQ(InsertMsgGroup(QStringLiteral(" lobby")), MsgGroupResult::Exists);
    EXPECT_EQ(groupsOf(member), QStringLiteral("Bell, Lobby"));
    EXPECT_EQ(groupNames(), TextList({"Bell", "Lobby"}));

    EXPECT_EQ(InsertMsgGroup(QStringLiteral("Spa")), MsgGroupResult::Done);
    // A new spelling of its own name is a rename.
    EXPECT_EQ(RenameMsgGroup(QStringLiteral("bell"), QStringLiteral("BELL")), MsgGroupResult::Done);
    EXPECT_EQ(groupsOf(member), QStringLiteral("BELL, Lobby"));
    EXPECT_EQ(groupNames(), TextList({"BELL", "Lobby", "Spa"}));
    // Refusals come back as results, and the store itself opens no message box for them.
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(MessageGroupsTest, CountAndDeleteGoByWholeItems)
{
    addGroup(QStringLiteral("Bell"));
    addGroup(QStringLiteral("Spa"));
    addMember(QStringLiteral("Ann"), QStringLiteral("Lobby, bell"));
    addMember(QStringLiteral("Bob"), QStringLiteral("Bellmen"));
    addMember(QStringLiteral("Cy"), QStringLiteral("Bell"));

    // Ann's lower-case bell and Cy's Bell count, Bob's Bellmen does not, which makes two.
    EXPECT_EQ(CountMsgGroup(QStringLiteral("Bell")), 2);
    EXPECT_EQ(CountMsgGroup(QStringLiteral("Spa")), 0);
    // Starts at -1, which is no possible count, so the 2 and the 0 below must have been written by
    // the calls, both when the delete is refused and when it is done.
    qint32 members = -1;
    EXPECT_EQ(DeleteMsgGroup(QStringLiteral("Bell"), &members), MsgGroupResult::InUse);
    EXPECT_EQ(members, 2);
    EXPECT_EQ(DeleteMsgGroup(QStringLiteral("spa"), &members), MsgGroupResult::Done);
    EXPECT_EQ(members, 0);
    EXPECT_EQ(groupNames(), TextList({"Bell"}));
}

TEST_P(MessageGroupsTest, AFailedCountDeletesNothing)
{
    addGroup(QStringLiteral("Spa"));
    // Takes away the column that the count reads, so the query fails while the group row itself
    // could still be deleted.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("ALTER TABLE Zedodidur RENAME COLUMN MessageGroup TO MessageGroupX")));
    markSchemaChanged();
    prompt.allowUnexpected();
    // A failed count must be empty and not 0. Zero would mean that nobody is in the group, and the
    // delete would go ahead.
    EXPECT_FALSE(CountMsgGroup(QStringLiteral("Spa")).has_value());
    EXPECT_EQ(DeleteMsgGroup(QStringLiteral("Spa")), MsgGroupResult::Failed);
    EXPECT_EQ(groupNames(), TextList({"Spa"}));
    // One box for the failed count and one for the failed delete.
    EXPECT_EQ(prompt.messages().size(), 2);
}

const char* const kRaceDatabase = "QUORVEL_MSGGROUP_RACE_DATABASE";
const char* const kRaceFolder = "QUORVEL_MSGGROUP_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_MSGGROUP_RACE_TAG";
// Used by the started programs for their loop and by the test for the names it expects, so both
// sides must share it.
constexpr int kRaceRounds = 12;

// Tag A and round 3 give Group A3. The name reached in one round is the one renamed in the next.
QString roundName(const QString& tag, int round)
{
    return QStringLiteral("Group ") + tag + QString::number(round);
}

// Each program renames its own group once a round, at the same moment as the other renames the
// other group that the same members hold.
TEST(MessageGroupRaceProgram, RenamesItsGroupEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kRaceDatabase);
    // In an ordinary run the variable is not set and the test skips itself. It does its work only
    // in a program started by the race test below.
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the message group race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    // Opened as the main connection because RenameMsgGroup is given no database and has to find
    // one itself.
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kRaceTag);
    for (int round = 0; round < kRaceRounds; ++round) {
        // Waits for the other program before each rename. Without the meeting one program could be
        // through its rounds before the other began, and the two would never touch the same member
        // at the same time.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kRaceFolder), round, tag));
        EXPECT_EQ(RenameMsgGroup(roundName(tag, round), roundName(tag, round + 1)), MsgGroupResult::Done);
    }
    Db::close(Db::kMain);
}

TEST_P(MessageGroupsTest, TwoProgramsRenamingGroupsOfTheSameMembersLoseNoRename)
{
    // The groups of round 0 must exist before the programs start, since their first rename looks
    // for them. Every member holds both groups, so each rename rewrites texts that the other
    // program is changing too.
    addGroup(roundName(QStringLiteral("A"), 0));
    addGroup(roundName(QStringLiteral("B"), 0));
    QList<qint32> ids;
    for (const char* name : {"Ann", "Bob", "Cy", "Di"})
        ids << addMember(QLatin1String(name), roundName(QStringLiteral("A"), 0) + QStringLiteral(", Lobby, ") +
                                                  roundName(QStringLiteral("B"), 0));
    const QString folder = TestScratchFolder(QStringLiteral("msggroup-race"));
    RunTwoRacePrograms(QStringLiteral("MessageGroupRaceProgram.*"), kRaceDatabase, gConnectString, kRaceFolder, folder,
                       kRaceTag);
    // After 12 rounds the list must read Group A12, Lobby, Group B12. A program that wrote back a
    // list read before the other's change would bring back an older name, which the other's later
    // renames would no longer find in that list.
    const QString expected = roundName(QStringLiteral("A"), kRaceRounds) + QStringLiteral(", Lobby, ") +
                             roundName(QStringLiteral("B"), kRaceRounds);
    for (qint32 id : ids)
        EXPECT_EQ(groupsOf(id), expected);
    EXPECT_EQ(groupNames(),
              QStringList({roundName(QStringLiteral("A"), kRaceRounds), roundName(QStringLiteral("B"), kRaceRounds)}));
}

QUORVEL_DB_TEST_SUITE(MessageGroupsTest);

} // namespace
