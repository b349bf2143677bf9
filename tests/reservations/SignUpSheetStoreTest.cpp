// Sign-up sheets and the purge as stored: unique names under the lock, the sheet and its text
// changed together, the names a sheet prints, and the four-table purge.
#include "MissingTable.h"
#include "ProgramRace.h"
#include "ReservationFixture.h"

#include <common/TextChunkStore.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <reservations/BookingStore.h>
#include <reservations/ReservationPurge.h>
#include <reservations/SignUpSheetStore.h>

#include <QSet>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

// A Monday, which keeps it off the weekday of the Friday-only category below; the purge test
// counts its days backwards and forwards from it.
const QDate kSignUpSheetStoreDay(2030, 3, 4);

// Works on the Other table, where a sheet is a row of type 'SignUp', and on EvConText, where its
// text is keyed by that row's id.
class SignUpSheetStoreTest : public ReservationFixture
{
protected:
    // Names come in id order, which the tests read as order of creation. The type filter keeps
    // values of other pick lists out.
    QStringList sheets()
    {
        return rows(QStringLiteral("SELECT OtherValue FROM Other WHERE OtherType = 'SignUp' ORDER BY OtherID"));
    }
    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. After a
    // failed save the test therefore runs on with whatever id came back.
    qint32 saved(const SignUpSave& save)
    {
        EXPECT_EQ(save.outcome, SignUpOutcome::Saved) << save.status.error.text().toStdString();
        return save.id;
    }
};

TEST_P(SignUpSheetStoreTest, ANewSheetGetsItsOwnIdAndTextAndANameTakenInAnyCaseOrSpacingIsRefused)
{
    // A pick-list value of the same text in another list is no sheet.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('Area', 'Kayak')")));
    // The blanks around the name are cut before it is stored, so the sheet reads back as "Kayak
    // Tour".
    const qint32 kayak = saved(InsertSignUpSheet(QStringLiteral("  Kayak Tour "), QStringLiteral("Wear a vest.")));
    // The apostrophe shows that names are not pasted raw into SQL, and the 600 characters that a
    // long text comes back whole.
    const qint32 quote = saved(InsertSignUpSheet(QStringLiteral("Chef's Table"), QString(600, QLatin1Char('x'))));
    EXPECT_NE(kayak, quote);
    EXPECT_EQ(sheets(), texts({"Kayak Tour", "Chef's Table"}));
    EXPECT_EQ(GetECT(kayak, kSignUpKind), QStringLiteral("Wear a vest."));
    EXPECT_EQ(GetECT(quote, kSignUpKind), QString(600, QLatin1Char('x')));

    // The first two differ from "Kayak Tour" in case and in trailing blanks, the third from
    // "Chef's Table" in case alone.
    for (const char* taken : {"kayak tour", "KAYAK TOUR  ", "chef's table"}) {
        const SignUpSave refused = InsertSignUpSheet(QLatin1String(taken), QStringLiteral("Other text"));
        EXPECT_EQ(refused.outcome, SignUpOutcome::NameTaken) << taken;
    }
    // A refusal must leave neither a row in Other nor a text behind, so both tables are checked.
    EXPECT_EQ(sheets().size(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE NoteField = 'Other text'")), 0);
}

TEST_P(SignUpSheetStoreTest, ARenameKeepsTheIdAndATakenNameOrAFailedTextKeepsNameAndTextAsTheyWere)
{
    const qint32 kayak = saved(InsertSignUpSheet(QStringLiteral("Kayak"), QStringLiteral("Old text")));
    const qint32 golf = saved(InsertSignUpSheet(QStringLiteral("Golf"), QStringLiteral("Golf text")));

    // The text is found by the sheet's id, so a rename that made a new row would cut the sheet off
    // from its text.
    EXPECT_EQ(saved(UpdateSignUpSheet(kayak, QStringLiteral("Sea Kayak"), QStringLiteral("New text"))), kayak);
    EXPECT_EQ(GetECT(kayak, kSignUpKind), QStringLiteral("New text"));
    // Its own name in another letter case is no clash.
    saved(UpdateSignUpSheet(kayak, QStringLiteral("SEA KAYAK"), QStringLiteral("New text")));
    EXPECT_EQ(sheets(), texts({"SEA KAYAK", "Golf"}));

    // "golf" clashes with the other sheet despite its case. The new text came in the same call, so
    // it must be dropped along with the name.
    EXPECT_EQ(UpdateSignUpSheet(kayak, QStringLiteral("golf"), QStringLiteral("Lost")).outcome,
              SignUpOutcome::NameTaken);
    EXPECT_EQ(sheets(), texts({"SEA KAYAK", "Golf"}));
    EXPECT_EQ(GetECT(kayak, kSignUpKind), QStringLiteral("New text"));

    {
        // A text that cannot be stored takes the rename back with it.
        const MissingTable away(db(), QStringLiteral("EvConText"));
        // The name alone could be written, since only the text table is away. The sheet still
        // being "Golf" afterwards proves that both writes share one transaction.
        const SignUpSave failed = UpdateSignUpSheet(golf, QStringLiteral("Putting"), QStringLiteral("Lost"));
        EXPECT_EQ(failed.outcome, SignUpOutcome::Failed);
        EXPECT_EQ(failed.status.procedure, QStringLiteral("UpdateSignUpSheet"));
    }
    EXPECT_EQ(sheets(), texts({"SEA KAYAK", "Golf"}));
    EXPECT_EQ(GetECT(golf, kSignUpKind), QStringLiteral("Golf text"));

    // A sheet deleted at another desk is not written again.
    ASSERT_TRUE(DeleteSignUpSheet(golf).ok());
    // With no name passed there is no rename to notice the missing row, so the text save has to
    // find out by itself that the sheet is gone.
    EXPECT_EQ(UpdateSignUpSheet(golf, std::nullopt, QStringLiteral("Orphan")).outcome, SignUpOutcome::Gone);
    // The one text left belongs to the renamed kayak sheet; a second would be the orphan.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType = 'SignUp'")), 1);
}

TEST_P(SignUpSheetStoreTest, ASheetAndItsTextGoTogetherOrNotAtAll)
{
    const qint32 kayak = saved(InsertSignUpSheet(QStringLiteral("Kayak"), QStringLiteral("Kayak text")));
    const qint32 golf = saved(InsertSignUpSheet(QStringLiteral("Golf"), QStringLiteral("Golf text")));
    {
        const MissingTable away(db(), QStringLiteral("EvConText"));
        // The row in Other could be deleted without the text table, so the failure has to put it
        // back, as the check after the block shows.
        EXPECT_EQ(DeleteSignUpSheet(kayak).procedure, QStringLiteral("DeleteSignUpSheet"));
        // Nor is a sheet inserted without its text.
        EXPECT_EQ(InsertSignUpSheet(QStringLiteral("Spa"), QStringLiteral("Spa text")).outcome, SignUpOutcome::Failed);
    }
    EXPECT_EQ(sheets(), texts({"Kayak", "Golf"}));
    EXPECT_EQ(GetECT(kayak, kSignUpKind), QStringLiteral("Kayak text"));

    EXPECT_TRUE(DeleteSignUpSheet(kayak).ok());
    // Id 0, an editor with no sheet chosen, belongs to no sheet.
    EXPECT_TRUE(DeleteSignUpSheet(0).ok());
    EXPECT_EQ(sheets(), texts({"Golf"}));
    // A sheet without a text reads as an empty string.
    EXPECT_EQ(GetECT(kayak, kSignUpKind), QString());
    EXPECT_EQ(GetECT(golf, kSignUpKind), QStringLiteral("Golf text"));
}

TEST_P(SignUpSheetStoreTest, ASheetListsTheNamesBookedOnItsDateForTheTypeOfItsNameWhateverTheWeekday)
{
    // Kayak is offered on Fridays only; 4 March 2030 is a Monday.
    const qint32 kayak = addType(QStringLiteral("Kayak"), kItemList, QStringLiteral("Fri"));
    const qint32 golf = addType(QStringLiteral("Golf"));
    // Of the four bookings two fit: Gil is booked on another category and Lou a day later. The
    // result keeps the order of booking and the apostrophe in O'Hara.
    bookGuest(kayak, kSignUpSheetStoreDay, QStringLiteral("Smith, Ann"));
    bookGuest(golf, kSignUpSheetStoreDay, QStringLiteral("Golfer, Gil"));
    bookGuest(kayak, kSignUpSheetStoreDay.addDays(1), QStringLiteral("Later, Lou"));
    bookGuest(kayak, kSignUpSheetStoreDay, QStringLiteral("O'Hara, Sean"));
    ResStoreStatus status;
    EXPECT_EQ(GetReservationForList(QStringLiteral("Kayak"), kSignUpSheetStoreDay, &status),
              texts({"Smith, Ann", "O'Hara, Sean"}));
    EXPECT_TRUE(status.ok());
    // A name that matches no category and a day without bookings both give an empty list.
    EXPECT_EQ(GetReservationForList(QStringLiteral("Canoe"), kSignUpSheetStoreDay, &status), QStringList());
    EXPECT_EQ(GetReservationForList(QStringLiteral("Kayak"), kSignUpSheetStoreDay.addDays(2), &status), QStringList());
}

TEST_P(SignUpSheetStoreTest, ThePurgeDeletesWhatIsDatedBeforeTheDayInAllFourTablesOrNothing)
{
    // The purge writes its activity-log lines in the network folder.
    gNetworkPath = TestScratchFolder(QStringLiteral("reservation-purge-log"));
    // The path is a global, so it is cleared even when an ASSERT leaves the test early; otherwise
    // later tests would inherit this folder.
    const auto cleared = qScopeGuard([] { gNetworkPath.clear(); });
    const qint32 golf = addType(QStringLiteral("Golf"));
    // Puts one row of the given day into each of the four tables. The ASSERT inside leaves only
    // this lambda, not the test.
    const auto fill = [&](const QDate& day) {
        bookSlot(golf, ResDateText(day), QStringLiteral("Tee 1"), QStringLiteral("09:00 AM"));
        for (const char* sql : {"INSERT INTO ResTrackUn (ResTypeID, RequestedDate, RequestCount) VALUES (?, ?, 1)",
                                "INSERT INTO ResWaitList (ResTypeID, RequestedDate, RequestedBy, HowToContact) "
                                "VALUES (?, ?, 'Ann', 'x')",
                                "INSERT INTO ResRowLimits (ResTypeID, ReservationDate, RowText, RowTotal) "
                                "VALUES (?, ?, '09:00 AM', 4)"})
            ASSERT_TRUE(Sql::exec(db(), QLatin1String(sql), {golf, ResDateText(day)}));
    };
    // Four days in four tables make 16 rows, half of them before the purge day. Day 0 is the purge
    // day itself and has to stay.
    for (int days : {-40, -1, 0, 1})
        fill(kSignUpSheetStoreDay.addDays(days));
    const auto dates = [&] {
        // UNION ALL keeps equal dates from different tables apart; a plain UNION would fold them
        // and spoil the row counts.
        return rows(QStringLiteral("SELECT ReservationDate FROM Reservation UNION ALL SELECT RequestedDate FROM "
                                   "ResTrackUn UNION ALL SELECT RequestedDate FROM ResWaitList UNION ALL SELECT "
                                   "ReservationDate FROM ResRowLimits"));
    };
    const int before = dates().size();
    {
        // With one of the four tables away the purge fails, and what it deleted from the others
        // must come back. The rows are counted after the block, when this table can be read again.
        const MissingTable away(db(), QStringLiteral("ResRowLimits"));
        EXPECT_EQ(DeleteReservations(kSignUpSheetStoreDay).procedure, QStringLiteral("DeleteReservations"));
    }
    EXPECT_EQ(dates().size(), before);

    ASSERT_TRUE(DeleteReservations(kSignUpSheetStoreDay).ok());
    const QStringList left = dates();
    // Days 0 and 1 remain in each of the four tables, 2 * 4 = 8.
    EXPECT_EQ(left.size(), 8);
    // The dates are compared as text, which matches calendar order only while they are stored year
    // first with fixed widths.
    for (const QString& date : left)
        EXPECT_GE(date, ResDateText(kSignUpSheetStoreDay));
}

// Two desks at the same moment: both create a sheet of one name in different letter case, and
// both rename a sheet of their own to one new name.
const char* const kSignUpSheetStoreRaceDatabase = "QUORVEL_SIGNUP_RACE_DATABASE";
const char* const kSignUpSheetStoreRaceFolder = "QUORVEL_SIGNUP_RACE_FOLDER";
const char* const kSignUpSheetStoreRaceTag = "QUORVEL_SIGNUP_RACE_TAG";
// Each round is one more chance for the two programs to collide. The expected counts in the parent
// test are derived from this number.
constexpr int kSignUpSheetStoreRounds = 15;

// One side of the race. It takes its database, meeting folder and tag from the environment and is
// skipped in an ordinary run, where no database is named.
TEST(SignUpRaceProgram, CreatesAndRenamesSheetsAsTheOtherProgramDoesWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kSignUpSheetStoreRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the sign-up sheet race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kSignUpSheetStoreRaceTag);
    const bool a = tag == QLatin1String("A");
    for (int round = 0; round < kSignUpSheetStoreRounds; ++round) {
        const QString n = QString::number(round);
        // The tag in the name keeps the two programs' own sheets apart. They are made before the
        // meeting so that the rename has a sheet ready.
        const SignUpSave own = InsertSignUpSheet(QStringLiteral("Own ") + tag + n, tag);
        ASSERT_EQ(own.outcome, SignUpOutcome::Saved);
        // Both programs wait for each other here in each round, so that the insert and the rename
        // below run at nearly the same time.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kSignUpSheetStoreRaceFolder), round, tag));
        const SignUpSave created =
            InsertSignUpSheet((a ? QStringLiteral("Tour ") : QStringLiteral("TOUR ")) + n, QStringLiteral("By ") + tag);
        // Either side may win, so both outcomes are right. Failed is not: the loser must be told
        // that the name is taken, not get a database error.
        EXPECT_TRUE(created.outcome == SignUpOutcome::Saved || created.outcome == SignUpOutcome::NameTaken);
        // Both programs ask for the same new name here, each for a sheet of its own.
        const SignUpSave renamed = UpdateSignUpSheet(own.id, QStringLiteral("Renamed ") + n, tag);
        EXPECT_TRUE(renamed.outcome == SignUpOutcome::Saved || renamed.outcome == SignUpOutcome::NameTaken);
    }
    Db::close(Db::kMain);
}

TEST_P(SignUpSheetStoreTest, TwoProgramsCreatingOrRenamingToOneNameLeaveOneSheetOfIt)
{
    const QString folder = TestScratchFolder(QStringLiteral("signup-race"));
    RunTwoRacePrograms(QStringLiteral("SignUpRaceProgram.*"), kSignUpSheetStoreRaceDatabase, gConnectString,
                       kSignUpSheetStoreRaceFolder, folder, kSignUpSheetStoreRaceTag);
    QStringList keys;
    // Folding the case makes "Tour 3" and "TOUR 3" equal, so a pair of them would show up as a
    // duplicate below.
    for (const QString& name : sheets())
        keys << name.toCaseFolded();
    // Per round: one tour, and of the two own sheets one renamed and the other as it was.
    EXPECT_EQ(keys.size(), 3 * kSignUpSheetStoreRounds);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Other WHERE OtherValue LIKE 'Renamed%'")),
              kSignUpSheetStoreRounds);
    // A set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    // Each tour holds the text of the desk that created it, and only that.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Other o WHERE o.OtherType = 'SignUp' AND (SELECT COUNT(*) "
                                   "FROM EvConText t WHERE t.EvConKey = o.OtherID AND t.EvConType = 'SignUp') <> 1")),
              0);
}

// Value-parameterized tests run only once their suite is instantiated, so this has to stay.
QUORVEL_DB_TEST_SUITE(SignUpSheetStoreTest);

} // namespace
