#include "MissingTable.h"
#include "ProgramRace.h"
#include "RentalsFixture.h"

#include <platform/db/Db.h>
#include <rentals/RentalMovements.h>
#include <rentals/RentalSearch.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QDate kToday(2030, 5, 10);

class RentalMovementsTest : public RentalsFixture
{
protected:
    void SetUp() override
    {
        RentalsFixture::SetUp();
        Clock::setNow([] { return QDateTime(kToday, QTime(14, 37)); });
        bikes = category(QStringLiteral("Bikes"));
        boats = category(QStringLiteral("Boats"));
    }
    static RentalCheckOut checkOut(qint32 stuffId, const QString& renter, const QString& returnTime = QString())
    {
        return {stuffId, 0, renter, QStringLiteral("512"), kToday.addDays(2), returnTime, QStringLiteral("02:30 PM"),
                25};
    }
    QStringList itemState(qint32 stuffId)
    {
        return rows(QStringLiteral("SELECT RenterName, RoomNumber, ReturnDate, ReturnTime, ReturnTimeSort FROM Stuff "
                                   "WHERE StuffID = ?"),
                    {stuffId});
    }
    QStringList rentals(qint32 stuffId)
    {
        return rows(QStringLiteral("SELECT CategoryID, RenterName, RoomNumber, CheckoutDate, CheckoutTime, "
                                   "RentalCharge, ReturnDate, ReturnTime, ReturnTimeSort FROM StuffArch "
                                   "WHERE StuffID = ? ORDER BY StuffArchID"),
                    {stuffId});
    }

    qint32 bikes = 0;
    qint32 boats = 0;
};

TEST_P(RentalMovementsTest, ACheckOutMarksTheItemOutAndOpensItsRental)
{
    const qint32 scooter = item(StuffKind::Hourly, QStringLiteral("Bikes"), QStringLiteral("Scooter"));
    const qint32 tandem = item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"));
    RentalCheckOut hourly = checkOut(scooter, QStringLiteral("Ann O'Hara "), QStringLiteral("05:30 PM"));
    hourly.categoryId = bikes;
    EXPECT_EQ(CheckOutItem(hourly).outcome, RentalMoveOutcome::Done);
    EXPECT_EQ(itemState(scooter), TextList({"Ann O'Hara |512|2030/05/12|05:30 PM|PM 05:30"}));
    EXPECT_EQ(rentals(scooter),
              QStringList{QString::number(bikes) + QStringLiteral("|Ann O'Hara |512|2030/05/10|02:30 PM|25|||")});

    RentalCheckOut daily = checkOut(tandem, QStringLiteral("Bob"));
    daily.charge = 0;
    EXPECT_EQ(CheckOutItem(daily).outcome, RentalMoveOutcome::Done);
    EXPECT_EQ(itemState(tandem), TextList({"Bob|512|2030/05/12||"}));
    EXPECT_EQ(rentals(tandem), TextList({"0|Bob|512|2030/05/10|02:30 PM|0|||"}));

    // An item that is out, one that is gone and a check-out without a guest write nothing.
    EXPECT_EQ(CheckOutItem(checkOut(tandem, QStringLiteral("Cy"))).outcome, RentalMoveOutcome::TakenMeanwhile);
    EXPECT_EQ(CheckOutItem(checkOut(9999, QStringLiteral("Cy"))).outcome, RentalMoveOutcome::Gone);
    const RentalMove refused = CheckOutItem(checkOut(scooter, QStringLiteral("  ")));
    EXPECT_EQ(refused.outcome, RentalMoveOutcome::Failed);
    EXPECT_EQ(refused.status.procedure, QStringLiteral("CheckOutItem"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StuffArch")), 2);
    EXPECT_EQ(itemState(tandem), TextList({"Bob|512|2030/05/12||"}));
    {
        MissingTable gone(db(), QStringLiteral("StuffArch"));
        const qint32 canoe = item(StuffKind::Daily, QStringLiteral("Boats"), QStringLiteral("Canoe"));
        EXPECT_EQ(CheckOutItem(checkOut(canoe, QStringLiteral("Dee"))).outcome, RentalMoveOutcome::Failed);
        // The item is not left out without its rental.
        EXPECT_EQ(itemState(canoe), TextList({"||||"}));
    }
}

TEST_P(RentalMovementsTest, AnIssueLowersTheNumberOnHandBelowZeroIfNeedBeAndWritesNoRental)
{
    const qint32 sunscreen = item(StuffKind::Inventory, QStringLiteral("Boats"), QStringLiteral("Sunscreen"),
                                  QStringLiteral(" "), 0, 4.5, 10, 2);
    StoreStatus status;
    EXPECT_TRUE(IssueItem(sunscreen, 3, &status));
    EXPECT_EQ(count(QStringLiteral("SELECT OnHand FROM Stuff WHERE StuffID = ?"), {sunscreen}), -1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StuffArch")), 0);
    EXPECT_FALSE(IssueItem(9999, 1, &status));
    EXPECT_EQ(status.procedure, QStringLiteral("IssueItem"));
    EXPECT_EQ(status.error.nativeErrorCode(), QStringLiteral("3021"));
    // The store refuses what the window would: nothing or a negative issue changes no stock.
    for (const qint32 quantity : {0, -4}) {
        EXPECT_FALSE(IssueItem(sunscreen, quantity, &status));
        EXPECT_EQ(status.procedure, QStringLiteral("IssueItem"));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT OnHand FROM Stuff WHERE StuffID = ?"), {sunscreen}), -1);
}

TEST_P(RentalMovementsTest, ACheckInFreesTheItemAndClosesExactlyItsOpenRental)
{
    const qint32 tandem = item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"));
    // A rental of the same check-out day that came back earlier stays as it was.
    pastRental(tandem, QStringLiteral("Earlier"), QStringLiteral("2030/05/10"), QStringLiteral("2030/05/10"));
    lend(tandem, QStringLiteral("Ann"), QStringLiteral("2030/05/12"), QString(), QStringLiteral("2030/05/10"));
    const auto open = GetStuffCheckout(tandem, nullptr);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->checkoutDate, QStringLiteral("2030/05/10"));
    EXPECT_EQ(open->checkoutTime, QStringLiteral("09:00 AM"));
    EXPECT_DOUBLE_EQ(open->rentalCharge, 20);

    // Moving the return rewrites the item and the open rental's charge only.
    EXPECT_EQ(ChangeItemDate({tandem, QDate(2030, 5, 14), QStringLiteral("11:00 AM"), 80}).outcome,
              RentalMoveOutcome::Done);
    EXPECT_EQ(itemState(tandem), TextList({"Ann|512|2030/05/14|11:00 AM|AM 11:00"}));
    EXPECT_EQ(rentals(tandem), TextList({"0|Earlier|7|2030/05/10|09:00 AM|20|2030/05/10|10:00 AM|AM 10:00",
                                         "0|Ann|512|2030/05/10|09:00 AM|80|||"}));

    EXPECT_EQ(CheckInItem({tandem, QDate(2030, 5, 13), QStringLiteral("04:20 PM"), 60}).outcome,
              RentalMoveOutcome::Done);
    EXPECT_EQ(itemState(tandem), TextList({"||||"}));
    EXPECT_EQ(rentals(tandem), TextList({"0|Earlier|7|2030/05/10|09:00 AM|20|2030/05/10|10:00 AM|AM 10:00",
                                         "0|Ann|512|2030/05/10|09:00 AM|60|2030/05/13|04:20 PM|PM 04:20"}));
    EXPECT_FALSE(GetStuffCheckout(tandem, nullptr));

    // Once in, a second check-in or a return change at another desk writes nothing.
    EXPECT_EQ(CheckInItem({tandem, QDate(2030, 5, 14), QStringLiteral("05:00 PM"), 1}).outcome,
              RentalMoveOutcome::ReturnedMeanwhile);
    EXPECT_EQ(ChangeItemDate({tandem, QDate(2030, 5, 20), QStringLiteral("05:00 PM"), 1}).outcome,
              RentalMoveOutcome::ReturnedMeanwhile);
    EXPECT_EQ(itemState(tandem), TextList({"||||"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StuffArch WHERE RentalCharge = 1")), 0);
    // A return without a date is refused.
    lend(tandem, QStringLiteral("Bob"), QStringLiteral("2030/05/12"));
    const RentalMove refused = CheckInItem({tandem, QDate(), QStringLiteral("05:00 PM"), 1});
    EXPECT_EQ(refused.outcome, RentalMoveOutcome::Failed);
    EXPECT_EQ(refused.status.procedure, QStringLiteral("CheckInItem"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StuffArch WHERE StuffID = ? AND ReturnDate = ''"), {tandem}),
              1);
}

TEST_P(RentalMovementsTest, TheSearchListsRentalsByEitherDateWithTheirItemsAndTheTotal)
{
    const qint32 tandem =
        item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Tandem"), QStringLiteral("T1"));
    const qint32 canoe = item(StuffKind::Daily, QStringLiteral("Boats"), QStringLiteral("Canoe"));
    const auto rental = [this](qint32 stuffId, qint32 categoryId, const char* out, const char* back, double charge) {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO StuffArch (StuffID, CategoryID, RenterName, RoomNumber, "
                                             "CheckoutDate, CheckoutTime, RentalCharge, ReturnDate, ReturnTime, "
                                             "ReturnTimeSort) VALUES (?, ?, 'Guest', '7', ?, '09:00 AM', ?, ?, ?, ?)"),
                              {stuffId, categoryId, QLatin1String(out), charge, QLatin1String(back),
                               *back ? QStringLiteral("10:00 AM") : QStringLiteral(""),
                               *back ? QStringLiteral("AM 10:00") : QStringLiteral("")}));
    };
    rental(tandem, bikes, "2030/05/01", "2030/05/03", 10);
    rental(canoe, boats, "2030/05/02", "2030/05/04", 2.5);
    rental(tandem, bikes, "2030/05/04", "", 0); // still out
    rental(canoe, boats, "2030/04/30", "2030/05/01", 1222);
    struct Case
    {
        const char* name;
        RentalSearchBy by;
        QDate from;
        QDate through;
        qint32 category;
        QStringList checkedOut;
        const char* total;
    };
    const QDate may(2030, 5, 1);
    const auto day = [may](int d) { return may.addDays(d - 1); };
    for (const Case& c : {
             Case{"returned, all", RentalSearchBy::ReturnDate, day(1), day(4), 0,
                  TextList({"5/1/2030 09:00 AM", "4/30/2030 09:00 AM", "5/2/2030 09:00 AM"}), "1,234.50"},
             Case{"returned, one day", RentalSearchBy::ReturnDate, day(3), day(3), 0, TextList({"5/1/2030 09:00 AM"}),
                  "10.00"},
             Case{"returned, boats", RentalSearchBy::ReturnDate, day(2), day(30), boats,
                  TextList({"5/2/2030 09:00 AM"}), "2.50"},
             Case{"checked out, open rental listed", RentalSearchBy::CheckoutDate, day(1), day(4), bikes,
                  TextList({"5/1/2030 09:00 AM", "5/4/2030 09:00 AM"}), "10.00"},
             Case{"checked out, only the open rental", RentalSearchBy::CheckoutDate, day(4), day(4), 0,
                  TextList({"5/4/2030 09:00 AM"}), ""},
             Case{"nothing", RentalSearchBy::ReturnDate, day(20), day(25), 0, {}, ""},
         }) {
        SCOPED_TRACE(c.name);
        QList<RentalSearchRow> found;
        EXPECT_TRUE(ReadListAtOnce(RentalSearchReading({c.by, c.from, c.through, c.category}), 0, found, nullptr));
        QStringList checkedOut;
        double sum = 0;
        for (const RentalSearchRow& row : found) {
            const QStringList cells = RentalSearchCells(row);
            checkedOut << cells.at(0);
            sum += RentalSearchCharge(cells);
        }
        EXPECT_EQ(checkedOut, c.checkedOut);
        const auto total = RentalSearchTotal(sum);
        EXPECT_EQ(total ? total->at(7) : QString(), QLatin1String(c.total));
        if (total)
            EXPECT_EQ(total->at(5), QStringLiteral("TOTAL:"));
    }
    QList<RentalSearchRow> out;
    ASSERT_TRUE(ReadListAtOnce(RentalSearchReading({RentalSearchBy::CheckoutDate, day(4), day(4), 0}), 0, out, nullptr));
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(RentalSearchCells(out.first()),
              QStringList({QStringLiteral("5/4/2030 09:00 AM"), QString(), QString(), QStringLiteral("Tandem"),
                           QStringLiteral("T1"), QStringLiteral("Guest"), QStringLiteral("7"), QStringLiteral(".00"),
                           QString(), QString::number(tandem)}));
    EXPECT_EQ(GetItemName(tandem), QStringLiteral("Tandem"));
    EXPECT_EQ(GetItemNumber(tandem), QStringLiteral("T1"));
    EXPECT_EQ(GetItemName(9999), QString());
}

TEST_P(RentalMovementsTest, TheRestockListHoldsEveryItemBelowParWithTheNumberToBuy)
{
    item(StuffKind::Inventory, QStringLiteral("Boats"), QStringLiteral("Sunscreen"), QStringLiteral(" "), 0, 4.5, 10,
         4);
    item(StuffKind::Inventory, QStringLiteral("Boats"), QStringLiteral("Aloe"), QStringLiteral(" "), 0, 4.5, 5, 5);
    item(StuffKind::Inventory, QStringLiteral("Bikes"), QStringLiteral("Bells"), QStringLiteral(" "), 0, 1, 2, -3);
    item(StuffKind::Hourly, QStringLiteral("Bikes"), QStringLiteral("Scooter"));
    StoreStatus status;
    QStringList lines;
    for (const RestockRow& row : GetReStockItems(&status))
        lines << RestockCells(row).join(QLatin1Char('|'));
    EXPECT_TRUE(status.ok());
    EXPECT_EQ(lines, TextList({"Bells|2|-3|5|", "Sunscreen|10|4|6|"}));
}

// Two desks lending, issuing and taking back at the same moment.
const char* const kMoveRaceDatabase = "QUORVEL_RENTALMOVE_RACE_DATABASE";
const char* const kMoveRaceFolder = "QUORVEL_RENTALMOVE_RACE_FOLDER";
const char* const kMoveRaceTag = "QUORVEL_RENTALMOVE_RACE_TAG";
const char* const kMoveRaceMode = "QUORVEL_RENTALMOVE_RACE_MODE";
constexpr int kMoveRounds = 20;

TEST(RentalMoveRaceProgram, LendsIssuesOrTakesBackTheItemOfEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kMoveRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the rental move race tests";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString folder = qEnvironmentVariable(kMoveRaceFolder);
    const QString tag = qEnvironmentVariable(kMoveRaceTag);
    const QString mode = qEnvironmentVariable(kMoveRaceMode);
    for (int round = 0; round < kMoveRounds; ++round) {
        const qint32 stuffId =
            Sql::scalar(Db::main(), QStringLiteral("SELECT StuffID FROM Stuff WHERE ItemName = ?"),
                        {mode == u"issue" ? QStringLiteral("Stock") : QStringLiteral("Round %1").arg(round)})
                .value_or(0)
                .toInt();
        ASSERT_NE(stuffId, 0);
        ASSERT_TRUE(MeetOtherProgram(folder, round, tag));
        if (mode == u"issue") {
            StoreStatus status;
            EXPECT_TRUE(IssueItem(stuffId, 1, &status)) << status.error.text().toStdString();
            continue;
        }
        RentalMove move;
        if (mode == u"checkout") {
            move = CheckOutItem({stuffId, 0, QStringLiteral("Guest ") + tag, QStringLiteral("9"), QDate(2030, 5, 20),
                                 QString(), QStringLiteral("09:00 AM"), 10});
            EXPECT_NE(move.outcome, RentalMoveOutcome::ReturnedMeanwhile);
        } else {
            move = CheckInItem({stuffId, QDate(2030, 5, 20), QStringLiteral("09:00 AM"), 10});
            EXPECT_NE(move.outcome, RentalMoveOutcome::TakenMeanwhile);
        }
        EXPECT_NE(move.outcome, RentalMoveOutcome::Failed) << move.status.error.text().toStdString();
        EXPECT_NE(move.outcome, RentalMoveOutcome::Gone);
        if (move.outcome == RentalMoveOutcome::Done)
            QFile(folder + QStringLiteral("done%1%2").arg(round).arg(tag)).open(QIODevice::WriteOnly);
    }
    Db::close(Db::kMain);
}

class RentalMoveRaceTest : public RentalMovementsTest
{
protected:
    // Runs the two programs in the mode; the folder, where each program marks the rounds it won.
    QString race(const char* mode)
    {
        const QString folder = TestScratchFolder(QStringLiteral("rentalmove-race-") + QLatin1String(mode));
        qputenv(kMoveRaceMode, mode);
        RunTwoRacePrograms(QStringLiteral("RentalMoveRaceProgram.*"), kMoveRaceDatabase, gConnectString,
                           kMoveRaceFolder, folder, kMoveRaceTag);
        qunsetenv(kMoveRaceMode);
        return folder;
    }
    static int winners(const QString& folder, int round)
    {
        int won = 0;
        for (const char* tag : {"A", "B"})
            won += QFile::exists(folder + QStringLiteral("done%1").arg(round) + QLatin1String(tag)) ? 1 : 0;
        return won;
    }
};

TEST_P(RentalMoveRaceTest, TwoDesksLendingOneItemMakeOneRentalAndTheOtherIsTold)
{
    QList<qint32> ids;
    for (int round = 0; round < kMoveRounds; ++round)
        ids << item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Round %1").arg(round));
    const QString folder = race("checkout");
    for (int round = 0; round < kMoveRounds; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(winners(folder, round), 1);
        const QStringList open = rows(
            QStringLiteral("SELECT RenterName FROM StuffArch WHERE StuffID = ? AND ReturnDate = ''"), {ids[round]});
        ASSERT_EQ(open.size(), 1);
        EXPECT_EQ(rows(QStringLiteral("SELECT RenterName FROM Stuff WHERE StuffID = ?"), {ids[round]}), open);
    }
}

TEST_P(RentalMoveRaceTest, TwoDesksIssuingOneStockItemBothCount)
{
    const qint32 stock = item(StuffKind::Inventory, QStringLiteral("Boats"), QStringLiteral("Stock"),
                              QStringLiteral(" "), 0, 1, 50, 100);
    race("issue");
    EXPECT_EQ(count(QStringLiteral("SELECT OnHand FROM Stuff WHERE StuffID = ?"), {stock}), 100 - 2 * kMoveRounds);
}

TEST_P(RentalMoveRaceTest, TwoDesksTakingOneItemBackCloseItsRentalOnce)
{
    QList<qint32> ids;
    for (int round = 0; round < kMoveRounds; ++round) {
        ids << item(StuffKind::Daily, QStringLiteral("Bikes"), QStringLiteral("Round %1").arg(round));
        lend(ids.last(), QStringLiteral("Ann"), QStringLiteral("2030/05/12"));
    }
    const QString folder = race("checkin");
    for (int round = 0; round < kMoveRounds; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(winners(folder, round), 1);
        EXPECT_EQ(rows(QStringLiteral("SELECT RenterName, ReturnDate FROM Stuff WHERE StuffID = ?"), {ids[round]}),
                  TextList({"|"}));
        EXPECT_EQ(rows(QStringLiteral("SELECT ReturnDate FROM StuffArch WHERE StuffID = ?"), {ids[round]}),
                  TextList({"2030/05/20"}));
    }
}

QUORVEL_DB_TEST_SUITE(RentalMovementsTest);
QUORVEL_DB_TEST_SUITE(RentalMoveRaceTest);

} // namespace
