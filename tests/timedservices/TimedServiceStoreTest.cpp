// The booking store: a booking with its notes and mirroring logbook entry, created, changed and
// deleted in one locked change each, and never two bookings on one row.
#include "BookingWorld.h"
#include "MissingTable.h"
#include "ProgramRace.h"
#include "ScriptedPrompt.h"

#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <timedservices/ProviderStore.h>

#include <gtest/gtest.h>

namespace {

// The helpers read the tables with SQL of their own instead of the store's functions, so what the
// store wrote is checked apart from how it reads. A row comes back as its columns joined by "|",
// which lets one string comparison cover a whole row.
class TimedServiceStoreTest : public BookingWorld
{
protected:
    // One string of fifteen columns, or an empty list if no entry has the id. NoteField is left
    // out because entryText() reads it.
    QStringList entry(qint32 logId)
    {
        return rows(QStringLiteral("SELECT FirstName, LastName, ProfileID, EntryType, ReferDate, ReferTime, "
                                   "EnteredBy, Initials, EntryDate, EntryTime, Restricted, Complete, Cancelled, "
                                   "Pending, EncCC FROM Logbook WHERE LogID = ") +
                    QString::number(logId));
    }
    // The text of an entry starts in Logbook.NoteField and runs on in the LogText rows. They are
    // joined without a separator and in Sequence order, since a break can fall anywhere in the
    // text. value(0) makes a missing entry read as empty text.
    QString entryText(qint32 logId)
    {
        return rows(QStringLiteral("SELECT NoteField FROM Logbook WHERE LogID = ") + QString::number(logId)).value(0) +
               rows(QStringLiteral("SELECT NoteField FROM LogText WHERE LogID = ") + QString::number(logId) +
                    QStringLiteral(" ORDER BY Sequence"))
                   .join(QString());
    }
    // Ordered by the history's own id, so index 0 is the first change to the entry and index 1 the
    // second.
    QStringList history(qint32 logId)
    {
        return rows(QStringLiteral("SELECT Initials, LogDateTime, Reason FROM LogbookHistory WHERE LogbookID = ") +
                    QString::number(logId) + QStringLiteral(" ORDER BY LogbookHistoryID"));
    }
    // The argument is pasted behind FROM as it stands, so a caller may add a condition to the
    // table name, as the failure case does with "EvConText WHERE EvConType <> 'I'".
    int stored(const char* table) { return count(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)); }

    ScriptedPrompt prompt;
};

TEST_P(TimedServiceStoreTest, ABookingRoundTripsWithItsNotesAndMirrorsItsEntryThroughChangeAndDelete)
{
    BookingDraft booking = draft();
    // 300 + 4 + 300 = 604 characters, expected below as three EvConText rows. Loading must join
    // them again without losing the line break or a character at the seams.
    booking.instructions = QString(300, QLatin1Char('q')) + QStringLiteral("\nend") + QString(300, QLatin1Char('r'));
    booking.paid = true;
    const BookingSaveResult saved = InsertTimedService(booking, 0, stamp());
    ASSERT_TRUE(saved.status.ok()) << saved.status.error.text().toStdString();
    ASSERT_GT(saved.timedServiceId, 0);
    ASSERT_GT(saved.logId, 0);
    // EvConText is shared: a booking's notes are the rows of type 'Y', while the links of
    // providers to services lie in the same table as type 'X'. Without the type the count would
    // take in both.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType = 'Y'")), 3);

    const auto loaded = GetTimedService(saved.timedServiceId);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->logbookId, saved.logId);
    const BookingDraft& back = loaded->booking;
    EXPECT_EQ(back.instructions, booking.instructions);
    EXPECT_EQ(
        QStringList({back.lastName, back.firstName, back.referDate, back.referTime, back.confirmation, back.posNumber}),
        QStringList({QStringLiteral("Lee"), QStringLiteral("Ann"), QStringLiteral("2030/03/04"),
                     QStringLiteral("10:00 AM"), QStringLiteral("C-1"), QStringLiteral("P-9")}));
    EXPECT_EQ(back.profileId, 40000);
    EXPECT_DOUBLE_EQ(back.gratuity, 5);
    // Only paid was set, so a flag read from the wrong place would show in one of the other two.
    EXPECT_TRUE(back.paid && !back.confirmed && !back.checkedIn);

    // The entry: filed under the link's category, its time "00", Complete only for Confirmed or Checked In.
    EXPECT_EQ(entry(saved.logId), QStringList({QStringLiteral("Ann|Lee|40000|Spa Visits|2030/03/04|00|Ann Member|AM|"
                                                              "2030/03/01|09:00|1|0|0|0|")}));
    // Built from the initials, date and time of stamp(). The same text is expected again after the
    // change below, because an update leaves the line of the creation as it was.
    const QString stampText = QStringLiteral(" (AM 2030/03/01 09:00 Entry was added by Timed Services.)");
    // The entry's own lines end in "\r\n", while the notes keep the single "\n" they were typed
    // with.
    EXPECT_EQ(entryText(saved.logId),
              QStringLiteral("Treatment: Massage\r\nTherapist: Bea\r\nWhen: 10:00 AM\r\nNotes: ") +
                  booking.instructions + QStringLiteral("\r\n") + stampText);
    // Creating a booking writes no history line; the first one comes with the first change.
    EXPECT_TRUE(history(saved.logId).isEmpty());

    // A concierge adds a line of the category and a note in the logbook; the booking then changes.
    Sql::exec(db(), QStringLiteral("DELETE FROM LogText"));
    // The LogText rows are deleted just before, because entryText() would otherwise add the old
    // tail behind this new text. The new text has a line ahead of the booking's lines, no Notes
    // line, and a remark after the stamp, so the update has to find its own lines among text it
    // did not write.
    Sql::exec(db(), QStringLiteral("UPDATE Logbook SET NoteField = ? WHERE LogID = ?"),
              {QString(QStringLiteral("Guest: VIP\r\nTreatment: Massage\r\nTherapist: Bea\r\nWhen: 10:00 AM\r\n") +
                       stampText + QStringLiteral(" ~~~ Called back (CD 2030/03/02 08:00)")),
               saved.logId});
    // The update finds its row by this id; the draft carried none when it was inserted.
    booking.timedServiceId = saved.timedServiceId;
    booking.firstName = QStringLiteral("Anna");
    booking.instructions.clear();
    booking.checkedIn = true;
    // Only the name changes and providerId stays, yet the Therapist line must show this text: the
    // entry takes the name from the draft.
    booking.providerName = QStringLiteral("Someone else");
    // stamp(30) is half an hour after stamp(), which is why the history line below reads 09:30.
    const BookingSaveResult updated = UpdateTimedService(booking, 0, stamp(30));
    ASSERT_TRUE(updated.status.ok()) << updated.status.error.text().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType = 'Y'")), 0);
    // Only the Therapist line differs. The guest line, the stamp and the remark stay in place, and
    // the emptied notes add no Notes line.
    EXPECT_EQ(entryText(saved.logId), QStringLiteral("Guest: VIP\r\nTreatment: Massage\r\nTherapist: Someone else\r\n"
                                                     "When: 10:00 AM\r\n") +
                                          stampText + QStringLiteral(" ~~~ Called back (CD 2030/03/02 08:00)"));
    // The entry keeps its guest and author; Complete follows Checked In.
    EXPECT_EQ(entry(saved.logId), QStringList({QStringLiteral("Ann|Lee|40000|Spa Visits|2030/03/04|00|Ann Member|AM|"
                                                              "2030/03/01|09:00|1|1|0|0|")}));
    EXPECT_EQ(history(saved.logId), QStringList({QStringLiteral("AM|2030/03/01 09:30|Updated by Timed Services.")}));
    // The booking row takes the new first name although the entry above still says Ann.
    EXPECT_EQ(GetTimedService(saved.timedServiceId)->booking.firstName, QStringLiteral("Anna"));

    ASSERT_TRUE(DeleteTimedService(saved.timedServiceId, stamp(45)).ok());
    EXPECT_EQ(stored("TimedService"), 0);
    // count() serves here to read one number, the Cancelled flag itself. The entry outlives its
    // booking and is only marked.
    EXPECT_EQ(count(QStringLiteral("SELECT Cancelled FROM Logbook WHERE LogID = ") + QString::number(saved.logId)), 1);
    EXPECT_EQ(history(saved.logId).value(1), QStringLiteral("AM|2030/03/01 09:45|Cancelled by Timed Services."));
}

// A logId of 0 is how the store says that a booking has no entry. The change and the delete must
// cope with that 0 and write neither an entry nor a history line.
TEST_P(TimedServiceStoreTest, ABookingOfAnUnlinkedCategoryHasNoEntryAndItsChangesWriteNone)
{
    // Golf is added as a category only, with no link to a logbook category, and that link is what
    // gives a booking its entry.
    const qint32 golf = addOther("TService", QStringLiteral("Golf"));
    BookingDraft booking = draft();
    booking.categoryId = golf;
    const BookingSaveResult saved = InsertTimedService(booking, 0, stamp());
    ASSERT_TRUE(saved.status.ok());
    EXPECT_EQ(saved.logId, 0);
    booking.timedServiceId = saved.timedServiceId;
    // On a mirrored entry Confirmed would set Complete, so this update has something to write if
    // it wrongly looked for an entry.
    booking.confirmed = true;
    ASSERT_TRUE(UpdateTimedService(booking, 0, stamp()).status.ok());
    ASSERT_TRUE(DeleteTimedService(saved.timedServiceId, stamp()).ok());
    EXPECT_EQ(stored("Logbook"), 0);
    EXPECT_EQ(stored("LogbookHistory"), 0);
}

TEST_P(TimedServiceStoreTest, ChangingOrDeletingABookingTouchesNoOtherEntry)
{
    const qint32 first = InsertTimedService(draft("09:00 AM"), 0, stamp()).logId;
    const BookingSaveResult second = InsertTimedService(draft("02:00 PM"), 0, stamp());
    ASSERT_GT(first, 0);
    // The text and the columns are put into one string, so a single comparison at the end covers
    // the whole first entry.
    const QString before = entryText(first) + entry(first).join(QString());
    BookingDraft booking = draft("02:00 PM");
    booking.timedServiceId = second.timedServiceId;
    // The second booking is both changed and deleted, so each of the two ways of writing to an
    // entry gets the chance to hit the wrong row.
    booking.confirmed = true;
    ASSERT_TRUE(UpdateTimedService(booking, 0, stamp()).status.ok());
    ASSERT_TRUE(DeleteTimedService(second.timedServiceId, stamp()).ok());
    EXPECT_EQ(entryText(first) + entry(first).join(QString()), before);
    EXPECT_TRUE(history(first).isEmpty());
}

// One table at a time is taken away, which makes the change fail at the step that needs it.
// Whatever earlier steps wrote must then be gone as well.
TEST_P(TimedServiceStoreTest, AFailureAtAnyStepLeavesNothingOfTheChange)
{
    prompt.allowUnexpected();
    BookingDraft longText = draft();
    // The notes have to be long enough for the entry's text to need LogText. With short notes the
    // insert could succeed while that table is away, and the case would prove nothing.
    longText.instructions = QString(400, QLatin1Char('x'));
    for (const char* table : {"TimedService", "EvConText", "Logbook", "LogText"}) {
        {
            // The inner block matters: the counts after it read this same table, so the object
            // must be gone before they run.
            MissingTable away(db(), QLatin1String(table));
            EXPECT_FALSE(InsertTimedService(longText, 0, stamp()).status.ok()) << table;
        }
        // Rows of type 'I' are left out, so that they do not count as remains of the failed
        // booking.
        EXPECT_EQ(stored("TimedService") + stored("EvConText WHERE EvConType <> 'I'") + stored("Logbook") +
                      stored("LogText"),
                  0)
            << table;
    }

    // With all tables back the same draft is accepted. This one booking is the starting state of
    // both loops below.
    const BookingSaveResult saved = InsertTimedService(longText, 0, stamp());
    ASSERT_TRUE(saved.status.ok());
    // The lambda below runs the same four queries in the same order. A column added to one list
    // has to be added to the other, or the comparison fails for no fault of the store.
    const QStringList before = rows(QStringLiteral("SELECT FirstName, Status0 FROM TimedService")) +
                               rows(QStringLiteral("SELECT NoteField FROM EvConText")) +
                               rows(QStringLiteral("SELECT NoteField, Complete, Cancelled FROM Logbook")) +
                               rows(QStringLiteral("SELECT NoteField FROM LogText"));
    BookingDraft changed = longText;
    changed.timedServiceId = saved.timedServiceId;
    changed.firstName = QStringLiteral("Changed");
    changed.confirmed = true;
    // Another length and another letter than the stored notes, so even a partly replaced text
    // differs from the snapshot.
    changed.instructions = QString(500, QLatin1Char('y'));
    const auto unchanged = [&](const char* table) {
        const QStringList after = rows(QStringLiteral("SELECT FirstName, Status0 FROM TimedService")) +
                                  rows(QStringLiteral("SELECT NoteField FROM EvConText")) +
                                  rows(QStringLiteral("SELECT NoteField, Complete, Cancelled FROM Logbook")) +
                                  rows(QStringLiteral("SELECT NoteField FROM LogText"));
        EXPECT_EQ(after, before) << table;
        // A change that failed must not have left its history line either.
        EXPECT_EQ(stored("LogbookHistory"), 0) << table;
    };
    // LogbookHistory joins the list here because an update writes to it, which an insert does not.
    // As each failed update leaves the booking as it was, the next round starts from the same
    // state.
    for (const char* table : {"EvConText", "Logbook", "LogText", "LogbookHistory"}) {
        {
            MissingTable away(db(), QLatin1String(table));
            EXPECT_FALSE(UpdateTimedService(changed, 0, stamp()).status.ok()) << table;
        }
        unchanged(table);
    }
    // The tables a delete needs: the entry it marks as cancelled, the history line and the notes.
    for (const char* table : {"Logbook", "LogbookHistory", "EvConText"}) {
        {
            MissingTable away(db(), QLatin1String(table));
            EXPECT_FALSE(DeleteTimedService(saved.timedServiceId, stamp()).ok()) << table;
        }
        unchanged(table);
    }
}

// A booking holds its provider everywhere and its location for every provider, for its whole
// duration. One booking at 10:00 stays in place while the cases try slots around it.
TEST_P(TimedServiceStoreTest, ASlotSharedWithABookingOfTheProviderOrTheLocationIsRefused)
{
    ASSERT_TRUE(InsertTimedService(draft("10:00 AM"), 0, stamp()).status.ok());
    const qint32 pool = addOther("TSVenue", QStringLiteral("Pool"));
    struct Case
    {
        const char* name;
        const char* time;
        qint32 provider;
        qint32 location;
        bool taken;
    };
    // The first booking covers 10:00 to 11:00. Bea at 10:30 is refused even at the pool, and Cy at
    // 10:20 is refused because the garden is in use. Cy at the pool shares neither and is
    // accepted. The end does not count as covered, so 11:00 is free again.
    const Case cases[] = {
        {"the same row", "10:00 AM", bea, garden, true},
        {"inside the hour", "10:50 AM", bea, garden, true},
        {"the provider elsewhere", "10:30 AM", bea, pool, true},
        {"another provider at the location", "10:20 AM", cy, garden, true},
        {"another provider elsewhere", "10:00 AM", cy, pool, false},
        {"right after", "11:00 AM", bea, garden, false},
    };
    for (const Case& c : cases) {
        BookingDraft booking = draft(c.time);
        booking.providerId = c.provider;
        booking.locationId = c.location;
        const BookingSaveResult result = InsertTimedService(booking, 0, stamp());
        // A refusal sets slotTaken and also fails the status; a caller tells it from a database
        // error by the flag.
        EXPECT_EQ(result.slotTaken, c.taken) << c.name;
        EXPECT_EQ(result.status.ok(), !c.taken) << c.name;
        if (c.taken)
            EXPECT_EQ(result.status.error.text(), kTSSlotTaken) << c.name;
        // An accepted booking is removed at once, so each case meets only the one at 10:00.
        if (result.status.ok())
            ASSERT_TRUE(DeleteTimedService(result.timedServiceId, stamp()).ok());
    }

    ASSERT_TRUE(DeleteProvider(cy).deleted());
    BookingDraft gone = draft("03:00 PM");
    gone.providerId = cy;
    // Nothing is booked at 03:00 PM. A provider who is gone is reported as a taken slot too, and
    // the race below relies on that answer.
    EXPECT_TRUE(InsertTimedService(gone, 0, stamp()).slotTaken);
}

TEST_P(TimedServiceStoreTest, TheDayGridReadsTheProvidersAndTheLocationsBookingsWithTheirNames)
{
    BookingDraft own = draft("10:00 AM");
    own.instructions = QString(300, QLatin1Char('n'));
    ASSERT_TRUE(InsertTimedService(own, 0, stamp()).status.ok());
    BookingDraft other = draft("09:00 AM");
    other.providerId = cy;
    ASSERT_TRUE(InsertTimedService(other, 0, stamp()).status.ok());
    BookingDraft elsewhere = draft("01:00 PM");
    elsewhere.providerId = cy;
    elsewhere.locationId = addOther("TSVenue", QStringLiteral("Pool"));
    ASSERT_TRUE(InsertTimedService(elsewhere, 0, stamp()).status.ok());

    // The grid gets the bookings that share the provider or the location. Cy at the garden is
    // included because of the garden, and Cy at the pool shares neither. The 09:00 booking was
    // inserted second and must still come first.
    const QList<TimeRows::Booking> bookings = GetTimedServices(bea, garden, QStringLiteral("2030/03/04"));
    ASSERT_EQ(bookings.size(), 2);
    EXPECT_EQ(bookings.at(0).referTime, QStringLiteral("09:00 AM"));
    EXPECT_EQ(bookings.at(0).providerId, cy);
    // The 300 characters of notes come back whole, as a single last line.
    EXPECT_EQ(bookings.at(1).lines,
              QStringList({QStringLiteral("Ann Lee"), QStringLiteral("Spa: Massage"), QStringLiteral("Bea: Garden"),
                           QStringLiteral("Price:  80.00,   Gratuity = 5.00"), own.instructions}));
}

// Two programs book at the same moment, round after round: the same slot, overlapping slots of
// one provider, and one slot of the location with two providers; and a provider delete against
// a booking of that provider.
const char* const kTimedServiceStoreRaceDatabase = "QUORVEL_TS_BOOKING_RACE_DATABASE";
const char* const kTimedServiceStoreRaceFolder = "QUORVEL_TS_BOOKING_RACE_FOLDER";
// One program gets "A"; any other value makes the program act as B.
const char* const kTimedServiceStoreRaceTag = "QUORVEL_TS_BOOKING_RACE_TAG";
// Six rounds of each of the four variants. It has to stay a multiple of four, because the number
// of temporary providers and the choice among them are worked out from it.
constexpr int kTimedServiceStoreRounds = 24;

// Each round has a day of its own, from 2030/01/01 for round 0 to 2030/01/24 for round 23, so
// rounds cannot block one another and the bookings of a round can be counted by date. The days
// fall on all weekdays, and a booking is expected on them whatever hours the provider works.
QString raceDate(int round)
{
    return Vb::dbDate(QDate(2030, 1, 1).addDays(round));
}

// The part played by each of the two programs. In an ordinary run the database variable is not set
// and the test skips itself.
TEST(BookingRaceProgram, BooksAsTheOtherProgramDoesWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kTimedServiceStoreRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the booking race test";
    ScriptedPrompt prompt;
    prompt.allowUnexpected();
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const bool a = qEnvironmentVariable(kTimedServiceStoreRaceTag) == QLatin1String("A");
    // The programs know nothing of the ids the parent test created, so they look them up; 0 stands
    // for no row.
    const auto id = [](const char* sql) { return Sql::scalar(Db::main(), QLatin1String(sql)).value_or(0).toInt(); };
    const qint32 spa = id("SELECT MIN(OtherID) FROM Other WHERE OtherType = 'TService'");
    const qint32 garden = id("SELECT MIN(OtherID) FROM Other WHERE OtherType = 'TSVenue'");
    const qint32 service = id("SELECT MIN(ServicesID) FROM Services");
    const qint32 bea = id("SELECT MIN(ProvidersID) FROM Providers");
    // Holds only as long as the test world adds Cy directly after Bea.
    const qint32 cy = bea + 1;
    // The initials, A or B, also serve as the guest's last name and as this program's name when
    // the two meet.
    const SaveStamp stamp{QStringLiteral("Race"), a ? QStringLiteral("A") : QStringLiteral("B"),
                          QDateTime(QDate(2030, 1, 1), QTime(8, 0))};
    for (int round = 0; round < kTimedServiceStoreRounds; ++round) {
        BookingDraft booking;
        booking.categoryId = spa;
        booking.serviceId = service;
        booking.locationId = garden;
        booking.duration = 60;
        booking.lastName = stamp.initials;
        booking.firstName = QStringLiteral("Round");
        booking.referDate = raceDate(round);
        booking.providerId = bea;
        booking.referTime = QStringLiteral("10:00 AM");
        booking.serviceName = QStringLiteral("Massage");
        // Variant 0: both want Bea at 10:00. Variant 1: B wants her at 10:30, inside A's hour.
        // Variant 2: B wants Cy at 10:20 in the same garden. Variant 3: A deletes a provider whom
        // B books.
        const int variant = round % 4;
        if (variant == 1 && !a)
            booking.referTime = QStringLiteral("10:30 AM");
        if (variant == 2 && !a) {
            booking.providerId = cy;
            booking.referTime = QStringLiteral("10:20 AM");
        }
        // Picks the temporary providers from the lowest id up: round 3 gives MAX - 20 / 4 = MAX -
        // 5, round 7 gives MAX - 4, round 23 gives MAX itself. The highest id is thus the last to
        // be deleted, and MAX stays the same for all rounds.
        if (variant == 3)
            booking.providerId =
                id("SELECT MAX(ProvidersID) FROM Providers") - (kTimedServiceStoreRounds - 1 - round) / 4;
        // Everything is prepared before the meeting, including the lookup of the provider's id, so
        // only the delete or the insert follows it and the two calls fall close together.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kTimedServiceStoreRaceFolder), round, stamp.initials));
        if (variant == 3 && a) {
            const TSDeleteResult deleted = DeleteProvider(booking.providerId);
            // Only the status is checked, since the outcome depends on which program comes first.
            EXPECT_TRUE(deleted.status.ok()) << deleted.status.error.text().toStdString();
            continue;
        }
        const BookingSaveResult result = InsertTimedService(booking, 0, stamp);
        // Losing the slot is a normal result. Any other error, such as one from the two programs
        // locking each other out, fails the test.
        EXPECT_TRUE(result.status.ok() || result.slotTaken) << result.status.error.text().toStdString();
    }
    Db::close(Db::kMain);
}

TEST_P(TimedServiceStoreTest, TwoProgramsBookingAtOnceNeverShareARowAndADeletedProviderKeepsNoBooking)
{
    // 24 / 4 = 6 providers, one for each delete round. They are added last and so have the highest
    // ids, from which the programs count back.
    for (int i = 0; i < kTimedServiceStoreRounds / 4; ++i)
        addProvider(QStringLiteral("Temp ") + QString::number(i), MakeWeek({{2, Hours("09:00", "17:00")}}));
    const QString folder = TestScratchFolder(QStringLiteral("ts-booking-race"));
    RunTwoRacePrograms(QStringLiteral("BookingRaceProgram.*"), kTimedServiceStoreRaceDatabase, gConnectString,
                       kTimedServiceStoreRaceFolder, folder, kTimedServiceStoreRaceTag);
    for (int round = 0; round < kTimedServiceStoreRounds; ++round) {
        const QString date = raceDate(round);
        const int bookings =
            count(QStringLiteral("SELECT COUNT(*) FROM TimedService WHERE ReferDate = '") + date + QLatin1Char('\''));
        // If the delete came first there is no booking, if the booking came first there is one. In
        // neither case may a booking name a provider who no longer exists.
        if (round % 4 == 3) {
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TimedService t WHERE ReferDate = '") + date +
                            QStringLiteral("' AND NOT EXISTS (SELECT 1 FROM Providers p WHERE p.ProvidersID = "
                                           "t.ProviderID)")),
                      0)
                << "round " << round;
            EXPECT_LE(bookings, 1) << "round " << round;
        } else {
            // Exactly one: two would be a shared slot, and none would mean that both programs were
            // turned away.
            EXPECT_EQ(bookings, 1) << "round " << round;
        }
    }
}

QUORVEL_DB_TEST_SUITE(TimedServiceStoreTest);

} // namespace
