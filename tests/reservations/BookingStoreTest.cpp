#include "ProgramRace.h"
#include "ReservationFixture.h"

#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <reservations/BookingStore.h>
#include <common/ResTimeText.h>
#include <reservations/RowLimitStore.h>
#include <reservations/WaitListStore.h>

#include <gtest/gtest.h>

namespace {

const QDate kDay(2030, 3, 4);

TEST(CalendarSlots, RowCountRoundsHalfToEvenWithTheHeaderRowCounted)
{
    struct Case
    {
        const char* first;
        const char* last;
        int code;
        int slots;
        const char* lastLabel;
    };
    const Case cases[] = {
        {"09:00 AM", "05:00 PM", 3, 17, "05:00 PM"}, // a whole number of intervals: both ends
        {"09:00 AM", "05:20 PM", 3, 18, "05:30 PM"}, // 19.67 rows round up
        {"09:00 AM", "05:15 PM", 3, 17, "05:00 PM"}, // 18.5 rows round to 18
        {"12:00 AM", "02:00 AM", 4, 3, "02:00 AM"},
        {"11:00 AM", "12:00 PM", 0, 11, "12:00 PM"},
        {"09:00 AM", "05:00 PM", 7, 0, ""},
    };
    for (const Case& c : cases) {
        const QStringList labels = ResTime::calendarSlots(QLatin1String(c.first), QLatin1String(c.last), c.code);
        EXPECT_EQ(labels.size(), c.slots) << c.first << " " << c.last;
        if (c.slots > 0) {
            EXPECT_EQ(labels.first(), QLatin1String(c.first));
            EXPECT_EQ(labels.last(), QLatin1String(c.lastLabel));
        }
    }
}

TEST(WaitListTexts, TypedTextsAreStoredAsThePreparationRulesSay)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  D'Arcy ", "D'Arcy"},       {"O''Neil", "O'Neil"}, {"Room 12 | Cell", "Room 12 ! Cell"},
        {"A&B", "AandB"},              {"A & B", "A and B"},  {"   ", " "},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(WaitListText(QLatin1String(typed)), QLatin1String(stored)) << typed;
}

class BookingStoreTest : public ReservationFixture
{
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        golf = addType(QStringLiteral("Golf"));
        tables = addType(QStringLiteral("Tables"), kItemList);
    }
    BookingRequest timed(const QStringList& slots, const QString& item = QStringLiteral("Tee 1"),
                         const QString& name = QStringLiteral("Smith"))
    {
        BookingRequest r;
        r.resTypeId = golf;
        r.date = kDay;
        r.reservationFor = name;
        r.item = item;
        r.slots = slots;
        r.price = 12.5;
        r.conciergeId = 8;
        return r;
    }
    BookingRequest listed(const QString& item, const QDate& through = QDate(),
                          const QString& name = QStringLiteral("Jones"))
    {
        BookingRequest r;
        r.resTypeId = tables;
        r.timedList = false;
        r.date = kDay;
        r.throughDate = through;
        r.reservationFor = name;
        r.item = item;
        r.price = 3;
        r.conciergeId = 8;
        return r;
    }
    QStringList reservations()
    {
        return rows(QStringLiteral("SELECT ResTypeID, ReservationDate, ReservationFor, ListItem, AvailableHere, "
                                   "AvailableFrom, AvailableThrough, ConciergeID FROM Reservation "
                                   "ORDER BY ReservationDate, ReservationID"));
    }
    qint32 golf = 0;
    qint32 tables = 0;
};

TEST_P(BookingStoreTest, EachKindOfBookingWritesItsRows)
{
    EXPECT_EQ(InsertReservation(timed(texts({"09:00 AM", "09:30 AM", "10:00 AM"}))).outcome, BookingOutcome::Booked);
    EXPECT_EQ(InsertReservation(listed(QStringLiteral("Table 2"))).outcome, BookingOutcome::Booked);
    EXPECT_EQ(InsertReservation(listed(QStringLiteral("Table 3"), kDay.addDays(2))).outcome, BookingOutcome::Booked);
    const QString g = QString::number(golf) + QStringLiteral("|2030/03/04|Smith|Tee 1|");
    const QString t = QString::number(tables) + QStringLiteral("|");
    EXPECT_EQ(reservations(),
              QStringList({g + QStringLiteral("09:00 AM|09:00 AM|10:00 AM|8"),
                           g + QStringLiteral("09:30 AM|09:00 AM|10:00 AM|8"),
                           g + QStringLiteral("10:00 AM|09:00 AM|10:00 AM|8"),
                           t + QStringLiteral("2030/03/04|Jones||Table 2|Table 2||8"),
                           t + QStringLiteral("2030/03/04|Jones||Table 3|2030/03/04|2030/03/06|8"),
                           t + QStringLiteral("2030/03/05|Jones||Table 3|2030/03/04|2030/03/06|8"),
                           t + QStringLiteral("2030/03/06|Jones||Table 3|2030/03/04|2030/03/06|8")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation WHERE Price = 12.5")), 3);
}

TEST_P(BookingStoreTest, ABookedSlotOrItemDayRefusesTheWholeBooking)
{
    ASSERT_EQ(InsertReservation(timed(texts({"09:30 AM"}))).outcome, BookingOutcome::Booked);
    ASSERT_EQ(InsertReservation(listed(QStringLiteral("Table 3"), kDay.addDays(1))).outcome, BookingOutcome::Booked);
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM Reservation"));

    EXPECT_EQ(InsertReservation(timed(texts({"09:00 AM", "09:30 AM", "10:00 AM"}))).outcome,
              BookingOutcome::SlotTaken);
    EXPECT_EQ(InsertReservation(listed(QStringLiteral("Table 3"))).outcome, BookingOutcome::DateTaken);
    BookingRequest later = listed(QStringLiteral("Table 3"), kDay.addDays(4));
    later.date = kDay.addDays(1);
    EXPECT_EQ(InsertReservation(later).outcome, BookingOutcome::DateTaken);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation")), before);

    // Another item, another slot or another date books.
    EXPECT_EQ(InsertReservation(timed(texts({"09:00 AM", "09:30 AM"}), QStringLiteral("Tee 2"))).outcome,
              BookingOutcome::Booked);
    EXPECT_EQ(InsertReservation(timed(texts({"10:00 AM"}))).outcome, BookingOutcome::Booked);
    later.date = kDay.addDays(2);
    EXPECT_EQ(InsertReservation(later).outcome, BookingOutcome::Booked);
    EXPECT_EQ(CheckReservations(tables, kDay, kDay.addDays(10), QStringLiteral("Table 3")) > 0, true);
    EXPECT_EQ(CheckReservations(tables, kDay, kDay.addDays(10), QStringLiteral("Table 9")), 0);
}

TEST_P(BookingStoreTest, APartyOverTheRowLimitBooksOnlyWithAYesForTheFiguresOfNow)
{
    const qint32 boat = addType(QStringLiteral("Boat"), kTimedList, QStringLiteral("SunMonTueWedThuFriSat"),
                                QStringLiteral("08:00 AM"), QStringLiteral("10:00 PM"), 3, 10, true);
    ResStoreStatus status;
    ASSERT_TRUE(SaveRowLimit(boat, kDay, QStringLiteral("09:00 AM"), 6, &status));
    BookingRequest r = timed(texts({"09:00 AM"}), QStringLiteral("Boat"));
    r.resTypeId = boat;
    r.rowTotals = true;
    r.defaultRowTotal = 10;
    r.price = 4;
    ASSERT_EQ(InsertReservation(r).outcome, BookingOutcome::Booked);
    EXPECT_EQ(GetRowCount(boat, kDay, QStringLiteral("09:00 AM"), &status), 4);

    r.item = QStringLiteral("Boat 2");
    r.price = 3;
    BookingResult result = InsertReservation(r);
    EXPECT_EQ(result.outcome, BookingOutcome::OverLimit);
    EXPECT_EQ(std::pair(result.maximum, result.booked), std::pair(qint64(6), qint64(4)));
    r.agreedMaximumAndBooked = std::pair(qint64(6), qint64(2)); // agreed before another desk booked
    EXPECT_EQ(InsertReservation(r).outcome, BookingOutcome::OverLimit);
    EXPECT_EQ(GetRowCount(boat, kDay, QStringLiteral("09:00 AM"), &status), 4);
    r.agreedMaximumAndBooked = std::pair(qint64(6), qint64(4));
    EXPECT_EQ(InsertReservation(r).outcome, BookingOutcome::Booked);
    EXPECT_EQ(GetRowCount(boat, kDay, QStringLiteral("09:00 AM"), &status), 7);
    // Another row falls back to the default total.
    r.slots = texts({"10:00 AM"});
    r.agreedMaximumAndBooked.reset();
    r.price = 10;
    EXPECT_EQ(InsertReservation(r).outcome, BookingOutcome::Booked);
}

TEST_P(BookingStoreTest, BookingAWaitListRequestRemovesItOnceAndOnlyIt)
{
    ResStoreStatus status;
    const auto first = InsertWaitList(golf, kDay, QStringLiteral("Ann"), QStringLiteral("Room 1"), &status);
    const auto second = InsertWaitList(golf, kDay, QStringLiteral("Bob"), QStringLiteral("Room 2"), &status);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(GetNextWaitListEntry(golf, kDay)->id, *first);
    EXPECT_FALSE(GetNextWaitListEntry(golf, kDay.addDays(1)));
    EXPECT_FALSE(GetNextWaitListEntry(tables, kDay));

    BookingRequest r = timed(texts({"09:00 AM"}), QStringLiteral("Tee 1"), QStringLiteral("Ann Room 1"));
    r.waitListId = *first;
    EXPECT_EQ(InsertReservation(r).outcome, BookingOutcome::Booked);
    EXPECT_EQ(rows(QStringLiteral("SELECT RequestedBy FROM ResWaitList")), QStringList{QStringLiteral("Bob")});
    // The same request booked again at another desk: nothing is written.
    r.slots = texts({"11:00 AM"});
    EXPECT_EQ(InsertReservation(r).outcome, BookingOutcome::WaitListBooked);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ResWaitList")), 1);
}

TEST_P(BookingStoreTest, UnbookingRemovesEveryRowOfTheBookingAndNothingElse)
{
    const QString name = QStringLiteral("O'Brien");
    ASSERT_EQ(InsertReservation(timed(texts({"09:00 AM", "09:30 AM"}), QStringLiteral("Tee 1"), name)).outcome,
              BookingOutcome::Booked);
    ASSERT_EQ(InsertReservation(timed(texts({"10:00 AM"}), QStringLiteral("Tee 1"), name)).outcome,
              BookingOutcome::Booked);
    ASSERT_EQ(InsertReservation(listed(QStringLiteral("Table 3"), kDay.addDays(2), name)).outcome,
              BookingOutcome::Booked);

    ResStoreStatus status;
    const QList<CalendarBooking> day = GetReservations(golf, kDay, &status);
    ASSERT_EQ(day.size(), 3);
    EXPECT_EQ(day.first().reservationFor, name);
    const auto loaded = GetReservation(golf, kDay, name, QStringLiteral("09:30 AM"), QStringLiteral("Tee 1"), &status);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->from, QStringLiteral("09:00 AM"));
    EXPECT_EQ(loaded->through, QStringLiteral("09:30 AM"));
    EXPECT_FALSE(GetReservation(golf, kDay, name, QStringLiteral("09:30 AM"), QStringLiteral("Tee 2"), &status));
    EXPECT_FALSE(status.ok());

    LoadedBooking b{golf, true, false, kDay, loaded->id, name, QStringLiteral("Tee 1"), QStringLiteral("09:00 AM"),
                    QStringLiteral("09:30 AM")};
    EXPECT_EQ(DeleteReservation(b, &status), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT AvailableHere FROM Reservation WHERE ResTypeID = ") + QString::number(golf)),
              QStringList{QStringLiteral("10:00 AM")});
    EXPECT_EQ(DeleteReservation(b, &status), 0); // gone already
    EXPECT_TRUE(status.ok());

    const auto middle = GetReservation(tables, kDay.addDays(1), name, QStringLiteral("Table 3"), std::nullopt, &status);
    ASSERT_TRUE(middle);
    LoadedBooking days{tables, false, true, kDay.addDays(1), middle->id, name, QString(), QStringLiteral("Table 3"),
                       QString()};
    EXPECT_EQ(DeleteReservation(days, &status), 3);
}

TEST_P(BookingStoreTest, TheCounterKeepsOneRowPerTypeAndDate)
{
    ResStoreStatus status;
    EXPECT_EQ(TrackResUnAvail(golf, kDay, &status), 1);
    EXPECT_EQ(TrackResUnAvail(golf, kDay, &status), 2);
    EXPECT_EQ(TrackResUnAvail(golf, kDay, &status), 3);
    EXPECT_EQ(TrackResUnAvail(tables, kDay, &status), 1);
    EXPECT_EQ(TrackResUnAvail(golf, kDay.addDays(1), &status), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ResTrackUn")), 3);
}

TEST_P(BookingStoreTest, WaitListsAreListedByDateThenOldestFirst)
{
    ResStoreStatus status;
    InsertWaitList(golf, kDay.addDays(1), QStringLiteral("Cid"), QStringLiteral("x"), &status);
    InsertWaitList(golf, kDay, QStringLiteral("Ann"), QStringLiteral("x"), &status);
    InsertWaitList(golf, kDay, QStringLiteral("Bob"), QStringLiteral("x"), &status);
    InsertWaitList(tables, kDay, QStringLiteral("Dan"), QStringLiteral("x"), &status);
    InsertWaitList(golf, kDay.addDays(5), QStringLiteral("Eve"), QStringLiteral("x"), &status);
    QStringList names;
    for (const WaitListEntry& e : GetWaitList({golf, kDay, kDay.addDays(1)}, &status))
        names << e.requestedBy;
    EXPECT_EQ(names, texts({"Ann", "Bob", "Cid"}));
    const auto removed = GetWaitList({tables, kDay, kDay}, &status).first().id;
    EXPECT_EQ(DeleteWaitList(removed, &status), true);
    EXPECT_EQ(DeleteWaitList(removed, &status), false);
}

// Two desks book at the same moment, each round on a new date: the same timed cell, the same
// item and date, and the last places of a row with a limit; and both press the counter.
const char* const kRaceDatabase = "QUORVEL_BOOKING_RACE_DATABASE";
const char* const kRaceFolder = "QUORVEL_BOOKING_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_BOOKING_RACE_TAG";
constexpr int kRounds = 15;

qint32 typeId(const char* category)
{
    return Sql::scalar(Db::main(), QStringLiteral("SELECT ResTypeID FROM ResType WHERE Category = ?"),
                       {QLatin1String(category)})
        .value_or(0)
        .toInt();
}

TEST(BookingRaceProgram, BooksWhatTheOtherProgramBooksWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the booking race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kRaceTag);
    const qint32 golf = typeId("Golf");
    const qint32 tables = typeId("Tables");
    const qint32 boat = typeId("Boat");
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kRaceFolder), round, tag));
        const QDate day = kDay.addDays(round * 3);
        BookingRequest cell;
        cell.resTypeId = golf;
        cell.date = day;
        cell.reservationFor = tag;
        cell.item = QStringLiteral("Tee 1");
        cell.slots = tag == QLatin1String("A") ? texts({"09:00 AM", "09:30 AM"}) : texts({"09:30 AM", "10:00 AM"});
        const BookingOutcome c = InsertReservation(cell).outcome;
        EXPECT_TRUE(c == BookingOutcome::Booked || c == BookingOutcome::SlotTaken);

        BookingRequest item = cell;
        item.resTypeId = tables;
        item.timedList = false;
        item.slots.clear();
        item.item = QStringLiteral("Table 1");
        if (tag == QLatin1String("B"))
            item.throughDate = day.addDays(1);
        const BookingOutcome i = InsertReservation(item).outcome;
        EXPECT_TRUE(i == BookingOutcome::Booked || i == BookingOutcome::DateTaken);

        BookingRequest party = cell;
        party.resTypeId = boat;
        party.item = tag;
        party.slots = texts({"09:00 AM"});
        party.rowTotals = true;
        party.defaultRowTotal = 5;
        party.price = 3;
        const BookingOutcome p = InsertReservation(party).outcome;
        EXPECT_TRUE(p == BookingOutcome::Booked || p == BookingOutcome::OverLimit);

        ResStoreStatus status;
        EXPECT_TRUE(TrackResUnAvail(golf, kDay, &status)) << status.error.text().toStdString();
    }
    Db::close(Db::kMain);
}

TEST_P(BookingStoreTest, TwoDesksBookingAtOnceNeverShareACellAnItemDayOrOverfillARow)
{
    addType(QStringLiteral("Boat"), kTimedList, QStringLiteral("SunMonTueWedThuFriSat"), QStringLiteral("08:00 AM"),
            QStringLiteral("10:00 PM"), 3, 5, true);
    const QString folder = TestScratchFolder(QStringLiteral("booking-race"));
    RunTwoRacePrograms(QStringLiteral("BookingRaceProgram.*"), kRaceDatabase, gConnectString, kRaceFolder, folder,
                       kRaceTag);
    // Every cell and item-day once; each round exactly one desk's timed booking and one item booking.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT ResTypeID FROM Reservation GROUP BY ResTypeID, "
                                   "ReservationDate, AvailableHere, ListItem HAVING COUNT(*) > 1) x")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT ReservationFor || ReservationDate) FROM Reservation "
                                   "WHERE ResTypeID = ") +
                    QString::number(golf)),
              kRounds);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT ReservationFor || ReservationDate) FROM Reservation "
                                   "WHERE ResTypeID = ") +
                    QString::number(tables) +
                    QStringLiteral(" AND (AvailableFrom = 'Table 1' OR AvailableFrom = ReservationDate)")),
              kRounds);
    // Parties of 3 in a row of 5: one desk per round.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reservation r JOIN ResType t ON t.ResTypeID = r.ResTypeID "
                                   "WHERE t.Category = 'Boat'")),
              kRounds);
    EXPECT_EQ(rows(QStringLiteral("SELECT RequestCount FROM ResTrackUn")), QStringList{QString::number(2 * kRounds)});
}

QUORVEL_DB_TEST_SUITE(BookingStoreTest);

} // namespace
