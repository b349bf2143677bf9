// Lending and returning keys as stored: the look-ups, the due time and lateness written with
// the loan, the refusals, the overdue list, and two desks lending or returning one key at once.
#include "KeyFixture.h"
#include "ProgramRace.h"

#include <keycontrol/KeyMovements.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>

#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

// Lending and returning are run through the fixture's database, and KeyMaster and KeyHistory are
// then read back with SQL, so the checks cover what was stored as well as what a call returned. A
// loan here follows a fixed path: add an employee and a key, link them with assign, set the clock,
// call KeyCheckOut, then KeyCheckIn. The race works differently: the last test prepares the keys
// and has KeyRaceProgram run as two programs on the same database, which meet before they lend and
// again before they return. Those programs get their settings from environment variables, and
// without them the race program skips itself.
class KeyMovementsTest : public KeyFixture
{
};

TEST_P(KeyMovementsTest, LookUpsFindNumbersAsTypedAndTellAssignedKeysFromOthers)
{
    // The leading zeros show whether a number is matched as text, and the apostrophes here and in
    // the key number would break a statement that pasted them into its SQL unescaped.
    const qint32 ann = addEmployee(QStringLiteral("0042"), QStringLiteral("O'Hara"));
    const qint32 lobby = addKey(QStringLiteral("L'1"));
    const qint32 spare = addKey(QStringLiteral("S1"));
    assign(ann, {lobby});

    EXPECT_EQ(KeyCheckEmployeeNumber(QStringLiteral("0042")).id, ann);
    EXPECT_EQ(KeyCheckEmployeeNumber(QStringLiteral("0042")).name, QStringLiteral("O'Hara"));
    // Matching is exact: neither the number without its zeros nor the one with a leading space
    // finds 0042, and a miss is reported as id 0.
    EXPECT_EQ(KeyCheckEmployeeNumber(QStringLiteral("42")).id, 0);
    EXPECT_EQ(KeyCheckEmployeeNumber(QStringLiteral(" 0042")).id, 0);

    const KeyFound assigned = KeyCheckKeyNumber(QStringLiteral("L'1"), QStringLiteral("I"), ann);
    EXPECT_EQ(assigned.id, lobby);
    EXPECT_TRUE(assigned.assigned);
    // A key that is in but not assigned to this employee is still found, so a caller has to look
    // at the flag as well as the id.
    const KeyFound other = KeyCheckKeyNumber(QStringLiteral("S1"), QStringLiteral("I"), ann);
    EXPECT_EQ(other.id, spare);
    EXPECT_FALSE(other.assigned);
    // Employee id 0 is what a failed employee look-up gives; with it the same key is found but
    // counts as unassigned.
    EXPECT_FALSE(KeyCheckKeyNumber(QStringLiteral("L'1"), QStringLiteral("I"), 0).assigned);
    // The return look-up finds only keys that are out.
    EXPECT_EQ(KeyCheckKeyNumber(QStringLiteral("L'1"), QStringLiteral("O"), ann).id, 0);
    EXPECT_EQ(KeyCheckKeyNumber(QStringLiteral("X9"), QStringLiteral("I"), ann).id, 0);
}

TEST_P(KeyMovementsTest, ALoanStoresItsStartAndDueTimeAndTheReturnItsLateness)
{
    const qint32 ann = addEmployee(QStringLiteral("7"));
    // Eight hours from 22:30 cross midnight, so the due time has to move to the next date,
    // 2024/05/02 06:30.
    const qint32 key = addKey(QStringLiteral("101"), 8, QStringLiteral("Hours"));
    assign(ann, {key});

    // The 40 seconds must not show up in the stored times, which stop at the minute.
    setClock("2024/05/01 22:30:40");
    ASSERT_EQ(KeyCheckOut(key, ann).outcome, KeyMoveOutcome::Done);
    const QString keyRow = QStringLiteral(
        "SELECT KeyStatus, DateTimeOut, DateTimeDue, KeyEmployeeID FROM KeyMaster WHERE KeyMasterID = ?");
    EXPECT_EQ(row(keyRow, {key}), (QStringList{QStringLiteral("O"), QStringLiteral("2024/05/01 22:30"),
                                               QStringLiteral("2024/05/02 06:30"), QString::number(ann)}));
    // The history row must hold the same status, times and employee as the key row; its return
    // time reads as empty while the key is out.
    const QString loanRow = QStringLiteral("SELECT KeyStatus, DateTimeOut, DateTimeDue, KeyEmployeeID, DateTimeBack "
                                           "FROM KeyHistory WHERE KeyMasterID = ?");
    EXPECT_EQ(row(loanRow, {key}), (QStringList{QStringLiteral("O"), QStringLiteral("2024/05/01 22:30"),
                                                QStringLiteral("2024/05/02 06:30"), QString::number(ann), QString()}));
    // The loan moves the key from the employee's list of keys that are in to the list of keys that
    // are out.
    EXPECT_EQ(KeyGetAssigned(QStringLiteral("I"), ann).size(), 0);
    ASSERT_EQ(KeyGetAssigned(QStringLiteral("O"), ann).size(), 1);

    // 06:45:59 counts as 06:45, which is 15 minutes after the due time of 06:30; rounding up would
    // store 16.
    setClock("2024/05/02 06:45:59");
    ASSERT_EQ(KeyCheckIn(key).outcome, KeyMoveOutcome::Done);
    // The return clears both times on the key row and sets its holder to 0, while the history row
    // keeps the record of the loan.
    EXPECT_EQ(row(keyRow, {key}), (QStringList{QStringLiteral("I"), QString(), QString(), QStringLiteral("0")}));
    EXPECT_EQ(
        row(QStringLiteral("SELECT KeyStatus, DateTimeBack, MinutesFromDue FROM KeyHistory WHERE KeyMasterID = ?"),
            {key}),
        (QStringList{QStringLiteral("I"), QStringLiteral("2024/05/02 06:45"), QStringLiteral("15")}));
}

TEST_P(KeyMovementsTest, CheckOutRefusesAKeyThatIsOutOrNotAssignedAndWritesNothing)
{
    const qint32 ann = addEmployee(QStringLiteral("1"));
    const qint32 bob = addEmployee(QStringLiteral("2"), QStringLiteral("Bob"));
    const qint32 key = addKey(QStringLiteral("K1"));
    const qint32 spare = addKey(QStringLiteral("K2"));
    assign(ann, {key});
    // Bob is assigned the key too, so his refusal further down can come only from the key being
    // out.
    assign(bob, {key});
    setClock("2024/05/01 10:00:00");

    EXPECT_EQ(KeyCheckOut(spare, ann).outcome, KeyMoveOutcome::NotAssigned);
    ASSERT_EQ(KeyCheckOut(key, ann).outcome, KeyMoveOutcome::Done);
    EXPECT_EQ(KeyCheckOut(key, bob).outcome, KeyMoveOutcome::TakenMeanwhile);
    EXPECT_EQ(KeyCheckOut(9999, ann).outcome, KeyMoveOutcome::Gone);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory")), 1);
    // A key out is listed for every employee it is assigned to, whoever took it.
    EXPECT_EQ(KeyGetAssigned(QStringLiteral("O"), bob).size(), 1);
}

TEST_P(KeyMovementsTest, AReturnClosesTheOpenLoanOnceAndFreesAKeyWithoutOne)
{
    const qint32 ann = addEmployee(QStringLiteral("1"));
    const qint32 key = addKey(QStringLiteral("K1"), 1, QStringLiteral("Days"));
    assign(ann, {key});
    // Lent, returned and lent again within one minute: the return closes the open loan.
    setClock("2024/05/01 10:00:05");
    // Both loans start at 10:00 and are due at 2024/05/02 10:00, so their times cannot tell them
    // apart, and a return that matched by time could change the closed one.
    ASSERT_EQ(KeyCheckOut(key, ann).outcome, KeyMoveOutcome::Done);
    ASSERT_EQ(KeyCheckIn(key).outcome, KeyMoveOutcome::Done);
    ASSERT_EQ(KeyCheckOut(key, ann).outcome, KeyMoveOutcome::Done);
    setClock("2024/05/02 09:00:00");
    ASSERT_EQ(KeyCheckIn(key).outcome, KeyMoveOutcome::Done);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory WHERE KeyStatus = 'O'")), 0);
    // The first loan came back in the minute it began, a whole day early: 24 * 60 = 1440 minutes,
    // stored as negative. The second came back at 09:00, 60 minutes before it was due. Had the
    // second return overwritten the first row, the minimum would be -60.
    EXPECT_EQ(count(QStringLiteral("SELECT MIN(MinutesFromDue) FROM KeyHistory")), -1440);
    EXPECT_EQ(count(QStringLiteral("SELECT MAX(MinutesFromDue) FROM KeyHistory")), -60);
    EXPECT_EQ(KeyCheckIn(key).outcome, KeyMoveOutcome::ReturnedMeanwhile);

    // A key whose loan row is missing is freed and no loan changes.
    ASSERT_EQ(KeyCheckOut(key, ann).outcome, KeyMoveOutcome::Done);
    // This leaves the key marked as out with no loan to close. The return must still succeed, or
    // the key would stay out and be refused to the next employee.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM KeyHistory WHERE KeyStatus = 'O'")));
    EXPECT_EQ(KeyCheckIn(key).outcome, KeyMoveOutcome::Done);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyMaster WHERE KeyStatus = 'I'")), 1);
}

TEST_P(KeyMovementsTest, TheOverdueListHoldsOpenLoansDueBeforeTheCurrentMinuteEvenWithoutTheirKeyRow)
{
    const qint32 ann = addEmployee(QStringLiteral("1"));
    // With a duration of 0 a key is due in the minute it is lent, so the clock alone sets the due
    // times, 06:29 and 06:30.
    const qint32 early = addKey(QStringLiteral("K1"), 0, QStringLiteral("Hours"));
    const qint32 late = addKey(QStringLiteral("K2"), 0, QStringLiteral("Hours"));
    assign(ann, {early, late});
    setClock("2024/05/01 06:29:00");
    ASSERT_EQ(KeyCheckOut(early, ann).outcome, KeyMoveOutcome::Done);
    setClock("2024/05/01 06:30:00");
    ASSERT_EQ(KeyCheckOut(late, ann).outcome, KeyMoveOutcome::Done);

    // Whole minutes are compared: at 06:30:10 the loan due at 06:30 is not yet overdue, and at
    // 06:31 it is.
    setClock("2024/05/01 06:30:10");
    ASSERT_EQ(KeyGetDueOverDue().size(), 1);
    setClock("2024/05/01 06:31:00");
    KeyStoreStatus status;
    QList<OverdueLoan> loans = KeyGetDueOverDue(&status);
    ASSERT_TRUE(status);
    ASSERT_EQ(loans.size(), 2);
    EXPECT_EQ(loans[0].due, QStringLiteral("2024/05/01 06:29"));
    EXPECT_EQ(loans[0].number, QStringLiteral("K1"));
    EXPECT_EQ(loans[1].employeeName, QStringLiteral("Ann Lee"));

    // The loan must stay in the list with an empty key number. An inner join on the key table
    // would drop it.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM KeyMaster WHERE KeyMasterID = ?"), {early}));
    loans = KeyGetDueOverDue();
    ASSERT_EQ(loans.size(), 2);
    EXPECT_EQ(loans[0].number, QString());
    EXPECT_EQ(loans[1].number, QStringLiteral("K2"));
}

// Two desks at the same moment, each round on a fresh key: both lend the key, each to its own
// employee; then both return it.
const char* const kKeyRaceDatabase = "QUORVEL_KEY_RACE_DATABASE";
// The folder through which the two programs meet before a step.
const char* const kKeyRaceFolder = "QUORVEL_KEY_RACE_FOLDER";
// The tag tells the two programs apart and is also the employee number each one looks up, so the
// starter has to add employees with matching numbers.
const char* const kKeyRaceTag = "QUORVEL_KEY_RACE_TAG";
// Used on both sides: the starter adds keys numbered 0 to 11, and the programs look up the key
// whose number is the round.
constexpr int kKeyRounds = 12;

TEST(KeyRaceProgram, LendsAndReturnsTheRoundsKeyAsTheOtherProgramDoesWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kKeyRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the key race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kKeyRaceTag);
    const qint32 me = KeyCheckEmployeeNumber(tag).id;
    ASSERT_NE(me, 0);
    const QString folder = qEnvironmentVariable(kKeyRaceFolder);
    for (int round = 0; round < kKeyRounds; ++round) {
        // The look-up has to come before the meeting. Once the other program has lent the key, a
        // search among the keys that are in would give id 0.
        const qint32 key = KeyCheckKeyNumber(QString::number(round), QStringLiteral("I"), me).id;
        ASSERT_NE(key, 0);
        // A round uses two meeting numbers, 2 * round and 2 * round + 1, so round 3 meets at 6 and
        // 7 and no number is used twice.
        ASSERT_TRUE(MeetOtherProgram(folder, 2 * round, tag));
        // Which program wins is open, so both outcomes are accepted here and the starter checks
        // the totals.
        const KeyMove out = KeyCheckOut(key, me);
        EXPECT_TRUE(out.outcome == KeyMoveOutcome::Done || out.outcome == KeyMoveOutcome::TakenMeanwhile)
            << out.status.error.text().toStdString();
        // This meeting also holds the return back until both lending attempts are over. Without it
        // a quick return could free the key for the slower program, which would then make a second
        // loan.
        ASSERT_TRUE(MeetOtherProgram(folder, 2 * round + 1, tag));
        // KeyCheckIn takes no employee, so the program that was refused the loan can be the one
        // that returns the key.
        const KeyMove back = KeyCheckIn(key);
        EXPECT_TRUE(back.outcome == KeyMoveOutcome::Done || back.outcome == KeyMoveOutcome::ReturnedMeanwhile)
            << back.status.error.text().toStdString();
    }
    Db::close(Db::kMain);
}

TEST_P(KeyMovementsTest, TwoDesksLendingOneKeyMakeOneLoanAndReturningItCloseItOnce)
{
    const qint32 a = addEmployee(QStringLiteral("A"));
    const qint32 b = addEmployee(QStringLiteral("B"), QStringLiteral("Bob"));
    QList<qint32> keys;
    for (int round = 0; round < kKeyRounds; ++round)
        keys << addKey(QString::number(round));
    assign(a, keys);
    assign(b, keys);
    const QString folder = TestScratchFolder(QStringLiteral("key-race"));
    RunTwoRacePrograms(QStringLiteral("KeyRaceProgram.*"), kKeyRaceDatabase, gConnectString, kKeyRaceFolder, folder,
                       kKeyRaceTag);
    // One loan a round, 12 in total. A key lent twice would raise the count, and the two checks
    // below show that the loans were closed and the keys freed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory")), kKeyRounds);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory WHERE KeyStatus = 'I' AND DateTimeBack <> ''")),
              kKeyRounds);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyMaster WHERE KeyStatus = 'I' AND KeyEmployeeID = 0")),
              kKeyRounds);
}

QUORVEL_DB_TEST_SUITE(KeyMovementsTest);

} // namespace
