/*
 * Runs the rental item store against a real database: which items a user is shown, how rows become
 * grid cells, and what insert, update and delete leave behind. The current state of an item is
 * read from Stuff and its rentals from StuffArch, so many checks look at both tables with plain
 * SQL after a store call. The fixture's helpers put items and rentals in place, and a user is
 * logged on where the result depends on his rule. The last part starts two programs that delete
 * and lend the same items at once, then checks that the two tables still agree.
 */
#include "MissingTable.h"
#include "ProgramRace.h"
#include "RentalsFixture.h"

#include <platform/db/Db.h>
#include <rentals/RentalItemStore.h>
#include <rentals/RentalMovements.h>

#include <gtest/gtest.h>

namespace {

// Reduces rows to item names in the order the store returned them, so that one comparison checks
// both the selection and the sorting.
QStringList names(const QList<RentalRow>& rows)
{
    QStringList list;
    for (const RentalRow& row : rows)
        list << row.item.itemName;
    return list;
}

class RentalItemStoreTest : public RentalsFixture
{
};

TEST_P(RentalItemStoreTest, EachUserSeesTheItemsOfTheCategoriesHisRuleGivesHim)
{
    item(StuffKind::Hourly, QStringLiteral("Bikes"), QStringLiteral("City Bike"));
    // The apostrophe in the category has to survive the store's category filter, since the granted
    // user is expected to see the Tricycle.
    item(StuffKind::Hourly, QStringLiteral("Kids' Bikes"), QStringLiteral("Tricycle"));
    item(StuffKind::Hourly, QStringLiteral("Boats"), QStringLiteral("Canoe"));
    item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"));
    struct Case
    {
        RentalUser user;
        QStringList hourly;
    };
    // The order is by category first: Bikes, Boats, Kids' Bikes. By item name alone Canoe would
    // come before City Bike.
    const QStringList all = TextList({"City Bike", "Canoe", "Tricycle"});
    // The administrator and the ungranted user both get an empty list, yet the status stays ok:
    // having nothing to show is not an error. The granted user sees both bike categories but not
    // Boats.
    for (const Case& c :
         {Case{RentalUser::Administrator, {}}, Case{RentalUser::Restricted, all}, Case{RentalUser::GuestViewer, all},
          Case{RentalUser::AllRentals, all}, Case{RentalUser::Granted, TextList({"City Bike", "Tricycle"})},
          Case{RentalUser::Ungranted, {}}}) {
        SCOPED_TRACE(int(c.user));
        logOn(c.user);
        StoreStatus status;
        EXPECT_EQ(names(GetRentalItems(StuffKind::Hourly, &status)), c.hourly);
        EXPECT_TRUE(status.ok());
    }
    logOn(RentalUser::Granted);
    // The same category name exists for both kinds, so this shows that the kind narrows the list
    // too: only the daily Tandem comes back, not the City Bike. Passing null for the status is
    // allowed.
    EXPECT_EQ(names(GetRentalItems(StuffKind::Daily, nullptr)), TextList({"Tandem"}));
    EXPECT_TRUE(GetRentalItems(StuffKind::Inventory, nullptr).isEmpty());
}

TEST_P(RentalItemStoreTest, AnItemThatIsOutKeepsItsRenterRoomAndDueDateInTheGridCells)
{
    logOn(RentalUser::AllRentals);
    const qint32 out =
        item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"), QStringLiteral("T1"), 3, 1234.5);
    item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Unicycle"), QStringLiteral(" "), 1, 0);
    lend(out, QStringLiteral("Ann Guest"), QStringLiteral("2030/05/04"));
    const QList<RentalRow> rows = GetRentalItems(StuffKind::Daily, nullptr);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].isOut());
    EXPECT_FALSE(rows[1].isOut());
    QStringList cells =
        TextList({"Bikes", "Tandem", "T1", "3", "1234.50", "0", "0", "", "out", "Ann Guest", "512", "5/4/2030"});
    // The id is known only once the item is stored, so it replaces the placeholder text at index
    // 8.
    cells[8] = QString::number(out);
    EXPECT_EQ(RentalItemCells(rows[0]), cells);
    // Cells 3 and 4 hold the rental period and the charge. A charge of zero is shown as .00,
    // without a leading zero, whereas 1234.5 above becomes 1234.50 with no thousands separator.
    EXPECT_EQ(RentalItemCells(rows[1]).mid(3, 2), TextList({"1", ".00"}));
    // From index 9 on come renter, room and due date, which stay empty text for an item that is
    // in.
    EXPECT_EQ(RentalItemCells(rows[1]).mid(9), TextList({"", "", ""}));
}

TEST_P(RentalItemStoreTest, ItemsDueBackAreOrderedByDateThenClockTimeWithDailyItemsFirst)
{
    const auto hourly = [this](const char* name, const char* date, const char* time) {
        lend(item(StuffKind::Hourly, QStringLiteral("Bikes"), QLatin1String(name)), QStringLiteral("Guest"),
             QLatin1String(date), QLatin1String(time));
    };
    // The items are stored out of their due order, so neither the order of entry nor the ids can
    // produce the expected list by chance.
    hourly("Half Past Noon", "2030/05/10", "12:30 PM");
    hourly("Half Past One", "2030/05/10", "01:30 PM");
    hourly("Morning", "2030/05/10", "09:00 AM");
    hourly("Half Past Midnight", "2030/05/10", "12:30 AM");
    hourly("Overdue", "2030/05/07", "11:00 PM");
    lend(item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Daily")), QStringLiteral("Guest"),
         QStringLiteral("2030/05/10"));
    lend(item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Next Month")), QStringLiteral("Guest"),
         QStringLiteral("2030/06/02"));
    // Never lent, so it must be missing from all the lists below, including the one that asks for
    // everything rented.
    item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("In"));

    StoreStatus status;
    // Sorting the stored keys as plain text would not give this order: AM 12:30 would follow AM
    // 09:00, and PM 12:30 would follow PM 01:30. Twelve has to count as the first hour of its half
    // day. The daily item has no time and comes first on its date.
    const QStringList dueByTheTenth =
        TextList({"Overdue", "Daily", "Half Past Midnight", "Morning", "Half Past Noon", "Half Past One"});
    EXPECT_EQ(names(GetItemsRented(false, QDate(2030, 5, 10), &status)), dueByTheTenth);
    EXPECT_TRUE(status.ok());
    // With true the date is not used and even next month's return is listed. With false the date
    // is the last day included, and an invalid date selects nothing.
    EXPECT_EQ(names(GetItemsRented(true, QDate(), &status)), dueByTheTenth + TextList({"Next Month"}));
    EXPECT_TRUE(GetItemsRented(false, QDate(), &status).isEmpty());

    const QList<RentalRow> rows = GetItemsRented(false, QDate(2030, 5, 7), &status);
    ASSERT_EQ(rows.size(), 1);
    // The due cell joins date and time. The 4 near the end is the StuffType of an hourly item, the
    // same value the insert test reads from the table.
    QStringList cells = TextList({"5/7/2030 11:00 PM", "Overdue", " ", "Guest", "512", "", "id", "10", "4", "Bikes"});
    cells[6] = QString::number(rows[0].item.stuffId);
    EXPECT_EQ(DueBackCells(rows[0]), cells);
}

TEST_P(RentalItemStoreTest, AnInsertedItemIsInAndAnUpdateLeavesItsRentalAlone)
{
    RentalItem bike{0,
                    StuffKind::Hourly,
                    QStringLiteral("Kids' Bikes"),
                    QStringLiteral("Tricycle"),
                    QStringLiteral(" "),
                    2,
                    12.5,
                    0,
                    0};
    StoreStatus status;
    const auto id = InsertItem(bike, &status);
    ASSERT_TRUE(id) << status.error.text().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT StuffType, Category, ItemName, ItemNumber, RentalDays, RentalCharge, Par, "
                                  "OnHand, RenterName, RoomNumber, ReturnDate, ReturnTime, ReturnTimeSort FROM Stuff")),
              TextList({"4|Kids' Bikes|Tricycle| |2|12.5|0|0|||||"}));
    // The joined row text above does not tell empty text from NULL. In SQL a comparison with ''
    // does not match NULL, so this count proves that the columns hold empty text.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Stuff WHERE RenterName = '' AND ReturnDate = ''")), 1);

    // Lends the item behind the store's back of the local bike object, which knows nothing of the
    // renter. The update that follows must therefore write only the item's own columns and leave
    // the renter and return columns as they are.
    lend(*id, QStringLiteral("Ann Guest"), QStringLiteral("2030/05/04"), QStringLiteral("02:30 PM"));
    bike.stuffId = *id;
    bike.itemName = QStringLiteral("Red Tricycle");
    bike.rentalCharge = 0;
    ASSERT_TRUE(UpdateItem(bike, &status)) << status.error.text().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemName, RentalCharge, RenterName, ReturnDate, ReturnTime, ReturnTimeSort "
                                  "FROM Stuff")),
              TextList({"Red Tricycle|0|Ann Guest|2030/05/04|02:30 PM|PM 02:30"}));
}

TEST_P(RentalItemStoreTest, TheStoreRefusesARentalItemWithoutAPeriodAndAnUpdateOfAnItemGone)
{
    StoreStatus status;
    // The period is 0, which is refused for a daily item but accepted below once the same item is
    // Inventory, a kind that is not rented out.
    RentalItem item{0, StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"), QStringLiteral(" "), 0};
    EXPECT_FALSE(InsertItem(item, &status));
    EXPECT_EQ(status.procedure, QStringLiteral("InsertItem"));
    item.kind = StuffKind::Inventory;
    EXPECT_TRUE(InsertItem(item, &status));

    // No item has this id. An update that finds no row must report failure with an error set, not
    // pass silently as a change of zero rows.
    item.stuffId = 999;
    EXPECT_FALSE(UpdateItem(item, &status));
    EXPECT_EQ(status.procedure, QStringLiteral("UpdateItem"));
    EXPECT_EQ(status.error.nativeErrorCode(), QStringLiteral("3021"));
    {
        MissingTable gone(db(), QStringLiteral("Stuff"));
        EXPECT_TRUE(GetRentalItems(StuffKind::Inventory, &status).isEmpty());
        // The status names the step that failed, and for this list the name carries a trailing 1
        // that the function's own name lacks.
        EXPECT_EQ(status.procedure, QStringLiteral("GetRentalItems1"));
        GetItemsRented(true, QDate(), &status);
        EXPECT_EQ(status.procedure, QStringLiteral("GetItemsRented"));
    }
}

TEST_P(RentalItemStoreTest, AnItemThatIsOutIsNotDeletedAndADeleteTakesTheWholeHistory)
{
    const qint32 tandem = item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"));
    const qint32 canoe = item(StuffKind::Daily, QStringLiteral("Boats"), QStringLiteral("Canoe"));
    const qint32 kayak = item(StuffKind::Daily, QStringLiteral("Boats"), QStringLiteral("Kayak"));
    pastRental(tandem, QStringLiteral("Earlier Guest"), QStringLiteral("2030/04/01"), QStringLiteral("2030/04/03"));
    lend(tandem, QStringLiteral("Ann Guest"), QStringLiteral("2030/05/04"));
    pastRental(canoe, QStringLiteral("Boat Guest"), QStringLiteral("2030/04/01"), QStringLiteral("2030/04/02"));

    StoreStatus status;
    EXPECT_EQ(DeleteRentalItem(tandem, &status), RentalDeleteResult::CheckedOut);
    // Both the past rental and the open one are still there, so a refused delete must not have
    // touched the history before noticing that the item is out.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StuffArch WHERE StuffID = ?"), {tandem}), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Stuff")), 3);

    EXPECT_EQ(DeleteRentalItem(canoe, &status), RentalDeleteResult::Deleted);
    EXPECT_EQ(rows(QStringLiteral("SELECT StuffID FROM Stuff ORDER BY StuffID")),
              (QStringList{QString::number(tandem), QString::number(kayak)}));
    // The canoe's past rental went with it, while the tandem's rows stayed, so the delete of the
    // history is limited to one item.
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT StuffID FROM StuffArch")), QStringList{QString::number(tandem)});
    {
        MissingTable gone(db(), QStringLiteral("StuffArch"));
        EXPECT_EQ(DeleteRentalItem(kayak, &status), RentalDeleteResult::Failed);
        EXPECT_EQ(status.procedure, QStringLiteral("DeleteRentalItem"));
    }
    // The delete failed at the history table, and the item must still be there. An item removed
    // before that failure has to be restored, or the two tables would part.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Stuff WHERE StuffID = ?"), {kayak}), 1);
}

TEST_P(RentalItemStoreTest, TheHistoryListsTheOpenRentalFirstThenByReturnDate)
{
    const qint32 tandem = item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"));
    const qint32 other = item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Other"));
    EXPECT_TRUE(GetStuffHistory(tandem, nullptr).isEmpty());
    // Stored later return first, so that sorting by return date is what puts First ahead of
    // Second.
    pastRental(tandem, QStringLiteral("Second"), QStringLiteral("2030/04/05"), QStringLiteral("2030/04/07"));
    pastRental(tandem, QStringLiteral("First"), QStringLiteral("2030/04/01"), QStringLiteral("2030/04/03"));
    pastRental(other, QStringLiteral("Elsewhere"), QStringLiteral("2030/04/01"), QStringLiteral("2030/04/03"));
    lend(tandem, QStringLiteral("Now"), QStringLiteral("2030/05/04"), QString(), QStringLiteral("2030/05/01"));
    StoreStatus status;
    const QList<StuffHistoryRow> history = GetStuffHistory(tandem, &status);
    QStringList lines;
    for (const StuffHistoryRow& row : history)
        lines << row.renterName + QLatin1Char('|') + row.checkoutDate + QLatin1Char('|') + row.returnDate;
    // The open rental shows no return date although the item is due on 2030/05/04: the due date
    // belongs to the item, and the history row gets its date only when the item comes back.
    EXPECT_EQ(lines, TextList({"Now|2030/05/01|", "First|2030/04/01|2030/04/03", "Second|2030/04/05|2030/04/07"}));
}

TEST_P(RentalItemStoreTest, AnOpenRentalReadsAsEmptyTextAndTheReturnColumnsTakeNoNull)
{
    const qint32 tandem = item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"));
    lend(tandem, QStringLiteral("Ann Guest"), QStringLiteral("2030/05/04"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StuffArch WHERE ReturnDate = '' AND ReturnTime = '' "
                                   "AND ReturnTimeSort = ''")),
              1);
    // Open rentals are found by comparing with empty text, as in the count above. A NULL would not
    // match that comparison and the rental would drop out, so the table itself has to refuse it.
    for (const char* column : {"ReturnDate", "ReturnTime", "ReturnTimeSort"}) {
        EXPECT_FALSE(Sql::exec(db(), QStringLiteral("UPDATE StuffArch SET ") + QLatin1String(column) +
                                         QStringLiteral(" = NULL")))
            << column;
    }
}

// Environment variables through which the race test hands its two programs the database, the
// meeting folder and the letter that sets their role.
const char* const kDeleteRaceDatabase = "QUORVEL_RENTALDELETE_RACE_DATABASE";
const char* const kDeleteRaceFolder = "QUORVEL_RENTALDELETE_RACE_FOLDER";
const char* const kDeleteRaceTag = "QUORVEL_RENTALDELETE_RACE_TAG";
// Shared by the race test and both programs: the test stores one item per round, and the programs
// look them up by the names Round 0 to Round 19.
constexpr int kDeleteRounds = 20;

// A check-out at the desk: the item out with its open rental, or nothing when it is gone.
bool lendAtTheDesk(qint32 stuffId)
{
    const RentalMove move = CheckOutItem({stuffId, 0, QStringLiteral("Race Guest"), QStringLiteral("9"),
                                          QDate(2030, 5, 20), QString(), QStringLiteral("09:00 AM"), 20});
    // Gone is a proper outcome here, because the delete may win the round. Any other refusal
    // counts as a failure.
    return move.outcome == RentalMoveOutcome::Done || move.outcome == RentalMoveOutcome::Gone;
}

// Program A deletes the item of each round while program B lends it.
TEST(RentalDeleteRaceProgram, DeletesOrLendsTheItemOfEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kDeleteRaceDatabase);
    // In an ordinary run the variable is not set and the test skips itself. It does its work only
    // when the race test below starts it.
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the rental delete race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kDeleteRaceTag);
    for (int round = 0; round < kDeleteRounds; ++round) {
        // Looked up before the programs meet, while neither can have touched this round's item.
        // After the meeting it may already be deleted, and the lookup would give 0.
        const qint32 stuffId = Sql::scalar(Db::main(), QStringLiteral("SELECT StuffID FROM Stuff WHERE ItemName = ?"),
                                           {QStringLiteral("Round %1").arg(round)})
                                   .value_or(0)
                                   .toInt();
        ASSERT_NE(stuffId, 0);
        // Both programs wait for each other in each round, so that the delete and the check-out
        // start close together instead of one program running ahead through all the items.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kDeleteRaceFolder), round, tag));
        if (tag == QLatin1String("A")) {
            StoreStatus status;
            // Deleted and CheckedOut are both right, depending on who came first. Only Failed is
            // wrong, for instance when the two transactions get in each other's way.
            EXPECT_NE(DeleteRentalItem(stuffId, &status), RentalDeleteResult::Failed)
                << status.error.text().toStdString();
        } else {
            EXPECT_TRUE(lendAtTheDesk(stuffId));
        }
    }
    Db::close(Db::kMain);
}

TEST_P(RentalItemStoreTest, ADeleteAtOneDeskAndACheckOutAtAnotherLeaveTheItemGoneOrOutWithItsRental)
{
    QList<qint32> ids;
    for (int round = 0; round < kDeleteRounds; ++round)
        ids << item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Round %1").arg(round));
    const QString folder = TestScratchFolder(QStringLiteral("rentaldelete-race"));
    RunTwoRacePrograms(QStringLiteral("RentalDeleteRaceProgram.*"), kDeleteRaceDatabase, gConnectString,
                       kDeleteRaceFolder, folder, kDeleteRaceTag);
    for (int round = 0; round < kDeleteRounds; ++round) {
        SCOPED_TRACE(round);
        // Two end states are allowed. If the delete won, the item and its rentals are both gone;
        // if the check-out won, the item is out to Race Guest with exactly one rental. A rental
        // without its item, or an item that is in although the delete was refused, would mean that
        // the two steps had mixed.
        const qint64 items = count(QStringLiteral("SELECT COUNT(*) FROM Stuff WHERE StuffID = ?"), {ids[round]});
        const qint64 rentals = count(QStringLiteral("SELECT COUNT(*) FROM StuffArch WHERE StuffID = ?"), {ids[round]});
        if (items == 0) {
            EXPECT_EQ(rentals, 0);
        } else {
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Stuff WHERE StuffID = ? AND RenterName = 'Race "
                                           "Guest'"),
                            {ids[round]}),
                      1);
            EXPECT_EQ(rentals, 1);
        }
    }
}

// The TEST_P cases run only for an instantiated suite. The race program is a plain TEST outside
// this suite, which lets it be started by its own name.
QUORVEL_DB_TEST_SUITE(RentalItemStoreTest);

} // namespace
