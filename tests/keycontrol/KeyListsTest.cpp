// The key and employee lists as stored: unique numbers, the list orders, deletes that refuse
// keys and employees with history, and assignments saved whole.
#include "KeyFixture.h"
#include "MissingTable.h"
#include "ProgramRace.h"

#include <keycontrol/KeyMovements.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>

#include <gtest/gtest.h>

namespace {

// Adds nothing to the fixture; it gives these cases a suite name of their own.
class KeyListsTest : public KeyFixture
{
};

TEST_P(KeyListsTest, ASecondKeyOrEmployeeNumberIsRefusedAsADuplicateAndOtherFailuresAreFailures)
{
    addKey(QStringLiteral("A-1"));
    addEmployee(QStringLiteral("0042"));
    const KeySave key = KeyInsertKey(
        {0, QStringLiteral("Rooms"), QStringLiteral("A-1"), QStringLiteral("x"), 1, QStringLiteral("Days")});
    EXPECT_EQ(key.outcome, KeySaveOutcome::Duplicate);
    const KeySave employee =
        KeyInsertEmployee({0, QStringLiteral("Bo"), QStringLiteral("0042"), QStringLiteral("Maid")});
    EXPECT_EQ(employee.outcome, KeySaveOutcome::Duplicate);
    // Leading zeros count: 42 is another number.
    const qint32 other = addEmployee(QStringLiteral("42"), QStringLiteral("Bo"));
    // Changing a number is held to the same rule as adding one: employee 42 may not become 0042,
    // which is taken.
    const KeySave renumbered =
        KeyUpdateEmployee({other, QStringLiteral("Bo"), QStringLiteral("0042"), QStringLiteral("Maid")});
    EXPECT_EQ(renumbered.outcome, KeySaveOutcome::Duplicate);
    // The refused saves must leave no trace: one key is stored, and the employee still has number
    // 42.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyMaster")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyEmployee WHERE EmployeeNumber = '42'")), 1);

    // With the table away the insert fails for another reason. B-1 is a number not used before, so
    // a duplicate cannot be the cause.
    MissingTable gone(db(), QStringLiteral("KeyMaster"));
    const KeySave failed = KeyInsertKey(
        {0, QStringLiteral("Rooms"), QStringLiteral("B-1"), QStringLiteral("x"), 1, QStringLiteral("Days")});
    EXPECT_EQ(failed.outcome, KeySaveOutcome::Failed);
    EXPECT_EQ(failed.status.procedure, QStringLiteral("KeyInsertKey"));
}

TEST_P(KeyListsTest, ListsComeInGroupNumberAndNameOrderAsText)
{
    // Entered out of order on purpose. Office sorts before Suites, and within Suites "10" comes
    // before "9" because the numbers are compared as text.
    addKey(QStringLiteral("9"), 8, QStringLiteral("Hours"), QStringLiteral("Suites"));
    addKey(QStringLiteral("10"), 8, QStringLiteral("Hours"), QStringLiteral("Suites"));
    addKey(QStringLiteral("2"), 3, QStringLiteral("Days"), QStringLiteral("Office"));
    addEmployee(QStringLiteral("1"), QStringLiteral("Zoe"));
    addEmployee(QStringLiteral("2"), QStringLiteral("Amy"));

    QStringList numbers;
    for (const KeyRecord& key : KeyGetAllKeys())
        numbers << key.number;
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("9")}));
    const QList<KeyChoice> choices = KeyGetAllKeysC();
    // Stops here if the size is wrong, as the next line indexes into the list.
    ASSERT_EQ(choices.size(), 3);
    // A choice reads group, number and description; addKey made the description "Key 2" from the
    // number.
    EXPECT_EQ(choices[0].first, QStringLiteral("Office: 2: Key 2"));
    EXPECT_EQ(KeyGetAllEmployeesC()[0].first, QStringLiteral("Amy"));
    EXPECT_EQ(KeyGetAllKeys()[0].unit, QStringLiteral("Days"));
}

TEST_P(KeyListsTest, AKeyOrEmployeeWithHistoryIsNotDeletedAndAnAllowedDeleteLeavesNoChildren)
{
    const qint32 ann = addEmployee(QStringLiteral("1"));
    const qint32 bob = addEmployee(QStringLiteral("2"), QStringLiteral("Bob"));
    const qint32 lent = addKey(QStringLiteral("K1"));
    const qint32 idle = addKey(QStringLiteral("K2"));
    // Ann holds both keys and Bob only the idle one, so deleting the idle key has to clear an
    // assignment of each.
    assign(ann, {lent, idle});
    assign(bob, {idle});
    setClock("2024/05/01 10:00:00");
    // This single loan gives history to one key and one employee. The idle key and Bob stay
    // without any, although they are assigned.
    ASSERT_EQ(KeyCheckOut(lent, ann).outcome, KeyMoveOutcome::Done);

    // The time comes back as text without its seconds; someone who never took a key gives an empty
    // text.
    EXPECT_EQ(KeyGetLastOutByKey(lent), QStringLiteral("2024/05/01 10:00"));
    EXPECT_EQ(KeyGetLastOutByEmployee(bob), QString());
    EXPECT_EQ(KeyDeleteKey(lent).outcome, KeyDeleteOutcome::HasHistory);
    EXPECT_EQ(KeyDeleteEmployee(ann).outcome, KeyDeleteOutcome::HasHistory);

    EXPECT_EQ(KeyDeleteKey(idle).outcome, KeyDeleteOutcome::Deleted);
    EXPECT_EQ(KeyDeleteEmployee(bob).outcome, KeyDeleteOutcome::Deleted);
    // Looks for leftovers from either side: rows of the deleted key and rows of the deleted
    // employee. The lent key and Ann must be all that remains in the two lists.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyAssignment WHERE KeyMasterID = ? OR KeyEmployeeID = ?"),
                    {idle, bob}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyMaster")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyEmployee")), 1);
}

TEST_P(KeyListsTest, AFailedLastCheckOutLookUpIsToldApartFromNoHistory)
{
    const qint32 key = addKey(QStringLiteral("K1"));
    MissingTable gone(db(), QStringLiteral("KeyHistory"));
    KeyStoreStatus status;
    // A failed look-up returns no value at all, while no history returns an empty text. The status
    // names the function that failed.
    EXPECT_FALSE(KeyGetLastOutByKey(key, &status));
    EXPECT_EQ(status.procedure, QStringLiteral("KeyGetLastOutByKey"));
    // The delete must not take the failed look-up for a key without history, or it could remove
    // one that has been lent.
    EXPECT_EQ(KeyDeleteKey(key).outcome, KeyDeleteOutcome::Failed);
}

TEST_P(KeyListsTest, SavingAssignmentsReplacesTheSetOrKeepsTheOldOneOnFailure)
{
    const qint32 ann = addEmployee(QStringLiteral("1"));
    const qint32 k1 = addKey(QStringLiteral("K1"));
    const qint32 k2 = addKey(QStringLiteral("K2"));
    assign(ann, {k1});
    // The list names K2 twice and in another order than stored; each key comes back once, K1
    // first.
    EXPECT_TRUE(KeySaveAssignments(ann, {k2, k1, k2}));
    EXPECT_EQ(KeyGetAssignedKeys(ann), (QList<qint32>{k1, k2}));
    // An empty list is a valid set and takes all keys from the employee.
    EXPECT_TRUE(KeySaveAssignments(ann, {}));
    EXPECT_TRUE(KeyGetAssignedKeys(ann).isEmpty());
}

// Two desks save one employee's keys at the same moment, each its own set.
const char* const kAssignRaceDatabase = "QUORVEL_KEYASSIGN_RACE_DATABASE";
// Set by the race test below and read by the programs it starts; a program without the database
// variable skips its case.
const char* const kAssignRaceFolder = "QUORVEL_KEYASSIGN_RACE_FOLDER";
const char* const kAssignRaceTag = "QUORVEL_KEYASSIGN_RACE_TAG";
constexpr int kAssignRounds = 12;

TEST(KeyAssignRaceProgram, SavesItsSetOfKeysAsTheOtherProgramDoesWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kAssignRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the assignment race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kAssignRaceTag);
    // Ids are not handed over, so the program finds the employee by the number "E" that the race
    // test gave.
    const qint32 employee = KeyCheckEmployeeNumber(QStringLiteral("E")).id;
    QList<qint32> mine;
    for (const KeyRecord& key : KeyGetAllKeys())
        if (key.group == tag)
            mine << key.id;
    // A wrong number of keys ends the program here, before it saves a set that would spoil the
    // count in the race test.
    ASSERT_EQ(mine.size(), 3);
    for (int round = 0; round < kAssignRounds; ++round) {
        // Waiting for each other before every round makes the two saves overlap.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kAssignRaceFolder), round, tag));
        const KeyStoreStatus status = KeySaveAssignments(employee, mine);
        // Saving at the same moment is no excuse: each of the 12 saves has to succeed, not just
        // the last.
        EXPECT_TRUE(status) << status.error.text().toStdString();
    }
    Db::close(Db::kMain);
}

TEST_P(KeyListsTest, TwoDesksSavingOneEmployeesKeysLeaveOneWholeSet)
{
    const qint32 employee = addEmployee(QStringLiteral("E"));
    // Makes A0 to A2 in group A and B0 to B2 in group B, so a key's group tells which program
    // assigned it.
    for (const char* group : {"A", "B"})
        for (int i = 0; i < 3; ++i)
            addKey(QLatin1String(group) + QString::number(i), 8, QStringLiteral("Hours"), QLatin1String(group));
    const QString folder = TestScratchFolder(QStringLiteral("keyassign-race"));
    RunTwoRacePrograms(QStringLiteral("KeyAssignRaceProgram.*"), kAssignRaceDatabase, gConnectString, kAssignRaceFolder,
                       folder, kAssignRaceTag);
    // Two sets side by side would give 6 rows. Three rows alone could still be a mix, such as A0,
    // A1 and B2, so the next check asks for a single group.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyAssignment WHERE KeyEmployeeID = ?"), {employee}), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT m.KeyGroupName) FROM KeyAssignment a "
                                   "INNER JOIN KeyMaster m ON a.KeyMasterID = m.KeyMasterID")),
              1);
}

QUORVEL_DB_TEST_SUITE(KeyListsTest);

} // namespace
