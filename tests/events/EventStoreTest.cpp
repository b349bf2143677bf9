/*
 * Checks storing, reading, changing and deleting events together with their notes, which lie in a
 * table of their own as numbered pieces of text. Each change must take effect on both tables or on
 * neither, which the tests provoke by taking a table away in the middle. An event counts as a
 * duplicate by its name and starting date, so tests that insert several vary one of the two. Two
 * separate programs also race to add the same events. The clocks, the user's name and initials and
 * gCommonEvents are globals, set before each test or put back after it.
 */
#include <events/EventStore.h>

#include "DbTest.h"
#include "MissingTable.h"
#include "ProgramRace.h"

#include <common/Clock.h>
#include <platform/db/SharedClock.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>

#include <gtest/gtest.h>

namespace {

// Notes of three chunks, whose chunk ends fall inside words.
QString longNotes()
{
    QString notes;
    // Adds sentences until there are at least 700 characters, enough for the three stored rows the
    // tests count. The running number makes each sentence different, so pieces joined in the wrong
    // order would be noticed.
    for (int i = 0; notes.size() < 700; ++i)
        notes += QStringLiteral("Matinee %1 at two, evening at eight; ").arg(i);
    // Notes come back trimmed, so the blank after the last sentence is taken off here to allow a
    // direct comparison.
    return notes.trimmed();
}

EventRecord sampleEvent()
{
    EventRecord e;
    // The blanks around the name, the two date forms and the apostrophe in the location each have
    // to survive or be normalised on the way in. The user and time fields stay empty because
    // storing fills them.
    e.eventName = QStringLiteral("  Jazz on the Lawn ");
    e.startingDate = QStringLiteral("7/1/2026");
    e.throughDate = QStringLiteral("2026/07/04");
    e.eventTime = QStringLiteral("8 pm");
    e.location = QStringLiteral("Bryant's Park");
    e.telephone = QStringLiteral("555-0100");
    e.lowPrice = 0;
    e.highPrice = 1234.5;
    e.dark = QStringLiteral("Mondays");
    e.printOnList = true;
    e.eventType = QStringLiteral("Concert");
    e.notes = longNotes();
    return e;
}

class EventStoreTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Both clocks are fixed at the same moment, so the stamps are predictable whichever of the
        // two a stamp is taken from.
        Clock::setNow([] { return QDateTime(QDate(2026, 6, 15), QTime(14, 5)); });
        SharedClock::setNow([] { return QDateTime(QDate(2026, 6, 15), QTime(14, 5)); });
        // Assigned anew for each test, so a test may switch to another user without putting the
        // first one back.
        gConciergeName = QStringLiteral("Ann Desk");
        gConciergeInitials = QStringLiteral("AD");
    }
    void TearDown() override
    {
        gCommonEvents = false;
        Clock::setNow({});
        SharedClock::setNow({});
        DbTest::TearDown();
    }
    static int count(const QSqlDatabase& on, const char* sql, const QVariantList& params = {})
    {
        // A failed query gives -1 and so cannot pass for an expected count of 0.
        return Sql::scalar(on, QLatin1String(sql), params).value_or(QVariant(-1)).toInt();
    }
    static int noteRows(const QSqlDatabase& on, qint32 id)
    {
        // EvConText holds texts of several types under one key column, so the type 'E' is needed
        // to count only an event's notes.
        return count(on, "SELECT COUNT(*) FROM EvConText WHERE EvConKey = ? AND EvConType = 'E'", {id});
    }
    qint32 insert(const EventRecord& e)
    {
        // A refusal or failure is recorded as a test failure here; the caller still goes on with
        // whatever id the result holds.
        const EventInsertResult result = InsertEvent(e);
        EXPECT_EQ(result.outcome, EventInsertResult::Outcome::Inserted);
        return result.eventId;
    }
    void openCommon()
    {
        openCommonDatabase(QStringLiteral("commonevents"));
        gCommonEvents = true;
    }
};

TEST_P(EventStoreTest, InsertStoresTheTrimmedRowStampAndWholeNotes)
{
    const qint32 first = insert(sampleEvent());
    EventRecord second = sampleEvent();
    // With the same name and the same date the second insert would be refused as a duplicate.
    second.startingDate = QStringLiteral("7/2/2026");
    const qint32 id = insert(second);
    ASSERT_GT(first, 0);
    EXPECT_GT(id, first);

    const auto e = GetTheEvent(id);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->eventId, id);
    EXPECT_EQ(e->eventName, QStringLiteral("Jazz on the Lawn"));
    EXPECT_EQ(e->startingDate, QStringLiteral("2026/07/02"));
    EXPECT_EQ(e->throughDate, QStringLiteral("2026/07/04"));
    EXPECT_EQ(e->location, QStringLiteral("Bryant's Park"));
    EXPECT_EQ(e->lowPrice, 0);
    EXPECT_EQ(e->highPrice, 1234.5);
    EXPECT_TRUE(e->printOnList);
    EXPECT_EQ(e->eventType, QStringLiteral("Concert"));
    EXPECT_EQ(e->enteredBy, QStringLiteral("Ann Desk"));
    EXPECT_EQ(e->entryDate, QStringLiteral("2026/06/15"));
    EXPECT_EQ(e->entryTime, QStringLiteral("14:05"));
    EXPECT_EQ(e->luInitials, QStringLiteral("AD"));
    EXPECT_EQ(e->updateDate, QStringLiteral("2026/06/15"));
    EXPECT_EQ(e->notes, longNotes());
    // The notes are compared as one text above; this confirms that they really were split into
    // three rows.
    EXPECT_EQ(noteRows(db(), id), 3);
    EXPECT_FALSE(GetTheEvent(id + 1)) << "no such event";
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(EventStoreTest, NotesOfBlanksAreNotStoredAndAnUpdateReplacesThem)
{
    struct Case
    {
        const char* label;
        QString insertNotes;
        QString updateNotes;
        int rowsAfterInsert;
        int rowsAfterUpdate;
    };
    // The row counts show that an update removes the old pieces: going from long to short notes
    // must leave 1 row and not 3, and blank notes must leave none.
    const Case cases[] = {
        {"blank, then text", QStringLiteral("   "), QStringLiteral("Bring an umbrella"), 0, 1},
        {"text, then blank", longNotes(), QStringLiteral(" \t "), 3, 0},
        {"long, then short", longNotes(), QStringLiteral("Sold out"), 3, 1},
    };
    for (const Case& c : cases) {
        EventRecord e = sampleEvent();
        // The label serves as the name, because three events with the sample's name and date would
        // be duplicates.
        e.eventName = QLatin1String(c.label);
        e.notes = c.insertNotes;
        const qint32 id = insert(e);
        EXPECT_EQ(noteRows(db(), id), c.rowsAfterInsert) << c.label;
        e.eventId = id;
        e.notes = c.updateNotes;
        ASSERT_TRUE(UpdateEvent(e)) << c.label;
        EXPECT_EQ(noteRows(db(), id), c.rowsAfterUpdate) << c.label;
        EXPECT_EQ(GetTheEvent(id)->notes, c.updateNotes.trimmed()) << c.label;
    }
}

TEST_P(EventStoreTest, UpdateRewritesTheRowButKeepsTheEntryStamp)
{
    const qint32 id = insert(sampleEvent());
    // Both the time and the user change before the update, so a stamp that was wrongly rewritten
    // would show the new values.
    Clock::setNow([] { return QDateTime(QDate(2026, 8, 1), QTime(9, 30)); });
    SharedClock::setNow([] { return QDateTime(QDate(2026, 8, 1), QTime(9, 30)); });
    gConciergeName = QStringLiteral("Bob Night");
    gConciergeInitials = QStringLiteral("BN");
    EventRecord changed = sampleEvent();
    changed.eventId = id;
    changed.eventName = QStringLiteral("Jazz Nights");
    changed.startingDate = QString(); // an emptied box
    changed.lowPrice = 12.5;
    changed.printOnList = false;
    ASSERT_TRUE(UpdateEvent(changed));

    const auto e = GetTheEvent(id);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->eventName, QStringLiteral("Jazz Nights"));
    EXPECT_EQ(e->startingDate, QStringLiteral(" ")) << "a missing date is stored as one blank";
    EXPECT_EQ(e->lowPrice, 12.5);
    EXPECT_FALSE(e->printOnList);
    // The entry fields still name the first user and June; only the initials and the update date
    // below move to the second user and August.
    EXPECT_EQ(e->enteredBy, QStringLiteral("Ann Desk"));
    EXPECT_EQ(e->entryDate, QStringLiteral("2026/06/15"));
    EXPECT_EQ(e->entryTime, QStringLiteral("14:05"));
    EXPECT_EQ(e->luInitials, QStringLiteral("BN"));
    EXPECT_EQ(e->updateDate, QStringLiteral("2026/08/01"));
}

TEST_P(EventStoreTest, DeleteRemovesRowNotesAndExceptionsButLeavesTheLinks)
{
    const qint32 id = insert(sampleEvent());
    EventRecord other = sampleEvent();
    other.eventName = QStringLiteral("Other");
    const qint32 otherId = insert(other);
    // Two exceptions for the event to delete and one for its neighbour, so the test can tell a
    // delete by id from one that empties the table.
    for (qint32 owner : {id, id, otherId})
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO EventSE (EventID, SEFrom, SEThrough, SEDescription) "
                                             "VALUES (?, 'Every', 'Monday', 'Dark')"),
                              {owner}));
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO ContactDocs (ContactID, SourceType, Description, FileName) "
                                         "VALUES (?, 'E', 'Poster', '/docs/poster.pdf')"),
                          {id}));

    // DeleteEvent returns an error number, and 0 means success.
    EXPECT_EQ(DeleteEvent(id), 0);
    EXPECT_FALSE(GetTheEvent(id));
    EXPECT_EQ(noteRows(db(), id), 0);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM EventSE WHERE EventID = ?", {id}), 0);
    // The linked document row stays behind, unlike the notes and exceptions.
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM ContactDocs WHERE ContactID = ?", {id}), 1);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM EventSE WHERE EventID = ?", {otherId}), 1);
    EXPECT_EQ(noteRows(db(), otherId), 3);

    // A new event never takes the deleted one's id.
    EXPECT_GT(insert(sampleEvent()), otherId);
}

TEST_P(EventStoreTest, AFailureChangesNothingAndIsReported)
{
    {
        // Without the notes table the event row cannot be completed. The table is back when the
        // block ends, which the later insert and update need.
        MissingTable notes(db(), QStringLiteral("EvConText"));
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_EQ(InsertEvent(sampleEvent()).outcome, EventInsertResult::Outcome::Failed);
    }
    // The event row must not remain without its notes.
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Event"), 0);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("Procedure: InsertEvent of Module modDatabase")));

    const qint32 id = insert(sampleEvent());
    EventRecord changed = sampleEvent();
    changed.eventId = id;
    changed.eventName = QStringLiteral("Renamed");
    changed.notes = QStringLiteral("New notes");
    {
        MissingTable notes(db(), QStringLiteral("EvConText"));
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(UpdateEvent(changed));
    }
    // The rename and the new notes are both undone, although only the notes table was missing.
    EXPECT_EQ(GetTheEvent(id)->eventName, QStringLiteral("Jazz on the Lawn"));
    EXPECT_EQ(GetTheEvent(id)->notes, longNotes());
    ASSERT_EQ(prompt.texts().size(), 2);
    EXPECT_TRUE(prompt.texts().at(1).contains(QStringLiteral("Procedure: UpdateEvent of Module modDatabase")));

    // A text longer than its column, and an event another workstation deleted.
    changed.location = QString(101, QLatin1Char('x'));
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(UpdateEvent(changed));
    EXPECT_TRUE(prompt.texts().at(2).contains(QStringLiteral("Location holds more than 100 characters.")));
    // Deleting the event directly stands in for another workstation doing so; the update that
    // follows then has no row to change and must fail.
    ASSERT_EQ(DeleteEvent(id), 0);
    changed.location = QStringLiteral("Lawn");
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(UpdateEvent(changed));
    EXPECT_EQ(noteRows(db(), id), 0) << "no notes for an event that is gone";

    // The delete reports its error number without a box.
    MissingTable exceptions(db(), QStringLiteral("EventSE"));
    // Inserting still works without the exceptions table, since only the delete fails over it
    // here.
    const qint32 kept = insert(sampleEvent());
    EXPECT_NE(DeleteEvent(kept), 0);
    EXPECT_TRUE(GetTheEvent(kept));
    // Still the four boxes of the failed insert and the three failed updates, so the failed delete
    // added none.
    EXPECT_EQ(prompt.texts().size(), 4);
}

TEST_P(EventStoreTest, ANewEventWithAStoredNameAndStartingDateIsADuplicate)
{
    // Gala has its starting date stored as one blank and Parade as NULL, the two forms of a
    // missing date compared below.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Event (EventName, StartingDate) VALUES "
                                               "('Jazz Fest', '2026/07/01'), ('Gala', ' '), ('Parade', NULL)")));
    struct Case
    {
        const char* name;
        const char* startingDate; // as the date box holds it
        bool duplicate;
    };
    // Case and outer blanks of the name do not matter, and 7/1/2026 equals the stored 2026/07/01,
    // but part of a name is no match. An empty date box matches the stored blank of Gala and not
    // the NULL of Parade.
    const Case cases[] = {
        {"Jazz Fest", "2026/07/01", true},  {" jazz fest ", "7/1/2026", true}, {"Jazz Fest", "7/2/2026", false},
        {"Jazz", "7/1/2026", false},        {"Gala", "", true},                {"Gala", "7/1/2026", false},
        {"Parade", "", false},
    };
    for (const Case& c : cases) {
        const QString name = QLatin1String(c.name);
        const QString date = QLatin1String(c.startingDate);
        // The check comes before the insert: once stored, a new event would be reported as a
        // duplicate of itself.
        EXPECT_EQ(CheckForEvent(name, date), c.duplicate) << c.name << " " << c.startingDate;
        EventRecord e;
        e.eventName = name;
        e.startingDate = date;
        EXPECT_EQ(InsertEvent(e).outcome, c.duplicate ? EventInsertResult::Outcome::Duplicate
                                                      : EventInsertResult::Outcome::Inserted)
            << c.name << " " << c.startingDate;
    }
    // Three events were there at the start, and four of the seven cases are new.
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Event"), 3 + 4);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(EventStoreTest, WithCommonEventsOnlyTheCommonDatabaseChanges)
{
    // From here on the store works on the common database, while db() still means the main one.
    openCommon();
    const qint32 id = insert(sampleEvent());
    EventRecord changed = sampleEvent();
    changed.eventId = id;
    changed.eventName = QStringLiteral("Moved");
    ASSERT_TRUE(UpdateEvent(changed));
    EXPECT_EQ(GetTheEvent(id)->notes, longNotes());
    EXPECT_TRUE(CheckForEvent(QStringLiteral("Moved"), QStringLiteral("7/1/2026")));

    const QSqlDatabase common = Db::common();
    EXPECT_EQ(count(common, "SELECT COUNT(*) FROM Event WHERE EventName = 'Moved'"), 1);
    EXPECT_EQ(noteRows(common, id), 3);
    ASSERT_TRUE(Sql::exec(common, QStringLiteral("INSERT INTO EventSE (EventID, SEFrom) VALUES (?, 'Every')"), {id}));
    EXPECT_EQ(DeleteEvent(id), 0);
    EXPECT_EQ(count(common, "SELECT COUNT(*) FROM EventSE"), 0);
    EXPECT_EQ(noteRows(common, id), 0);
    // The main database must be untouched. Rows of type 'I' are left out of the count because they
    // are not what this test stores.
    for (const char* sql : {"SELECT COUNT(*) FROM Event", "SELECT COUNT(*) FROM EvConText WHERE EvConType <> 'I'",
                            "SELECT COUNT(*) FROM EventSE"})
        EXPECT_EQ(count(db(), sql), 0) << sql;
}

// Two programs store the same new event at the same moment, round after round.
const char* const kRaceDatabase = "QUORVEL_EVENT_RACE_DATABASE";
// The test hands these settings to the programs it starts through environment variables.
const char* const kRaceFolder = "QUORVEL_EVENT_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_EVENT_RACE_TAG";
constexpr int kRounds = 15;

// A plain TEST without the database fixture, as it runs inside a program of its own and opens the
// database itself. In an ordinary run the variable is empty and the test is skipped.
TEST(EventRaceProgram, InsertsTheRoundsEventWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the event race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kRaceTag);
    for (int round = 0; round < kRounds; ++round) {
        // Both programs meet at the start of each round, so that their inserts fall close
        // together.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kRaceFolder), round, tag));
        EventRecord e;
        e.eventName = QStringLiteral("Round ") + QString::number(round);
        e.startingDate = QStringLiteral("2026/07/01");
        e.notes = QStringLiteral("Stored by ") + tag;
        // The program that comes second gets Duplicate, which is right; only Failed, such as from
        // a lock or a broken constraint, counts against it.
        EXPECT_NE(InsertEvent(e).outcome, EventInsertResult::Outcome::Failed) << "round " << round;
    }
    Db::close(Db::kMain);
}

TEST_P(EventStoreTest, TwoProgramsAddingTheSameEventStoreItOnce)
{
    const QString folder = TestScratchFolder(QStringLiteral("event-race"));
    // The filter makes each started program run the test above and nothing else, on the database
    // this test is connected to.
    RunTwoRacePrograms(QStringLiteral("EventRaceProgram.*"), kRaceDatabase, gConnectString, kRaceFolder, folder,
                       kRaceTag);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Event"), kRounds);
    // With the total above this rules out one event stored twice while another is missing.
    EXPECT_EQ(count(db(), "SELECT COUNT(DISTINCT EventName) FROM Event"), kRounds);
    // One short note per event: the program that lost a round must leave no notes behind.
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM EvConText WHERE EvConType = 'E'"), kRounds);
}

// The texts the event window shows for a stored event and reads back from its boxes.
TEST(EventTexts, BoxesShowAndReadTheStoredForms)
{
    EXPECT_EQ(EventPriceText(0), QStringLiteral(".00"));
    // The event window groups thousands, unlike the search list, and EventPriceValue has to accept
    // the commas back.
    EXPECT_EQ(EventPriceText(1234.5), QStringLiteral("1,234.50"));
    EXPECT_EQ(EventPriceValue(QStringLiteral(" 1,234.50 ")), 1234.5);
    // Text that is no number reads as 0.
    EXPECT_EQ(EventPriceValue(QStringLiteral("free")), 0);
    EXPECT_EQ(EventStoredDate(QStringLiteral("7/1/2026")), QStringLiteral("2026/07/01"));
    // A missing date is stored as one blank, and EventBoxDate turns that blank back into an empty
    // box.
    EXPECT_EQ(EventStoredDate(QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(EventStoredDate(QString()), QStringLiteral(" "));
    EXPECT_EQ(EventBoxDate(QStringLiteral("2026/07/01")), QStringLiteral("7/1/2026"));
    EXPECT_EQ(EventBoxDate(QStringLiteral(" ")), QString());
    EXPECT_EQ(EventBoxDate(QString()), QString());

    EventRecord e;
    e.updateDate = QStringLiteral("2026/06/15");
    // Blank initials suppress the whole caption, even though there is an update date.
    e.luInitials = QStringLiteral(" ");
    EXPECT_EQ(EventUpdatedCaption(e), QString());
    e.luInitials = QStringLiteral("AD");
    EXPECT_EQ(EventUpdatedCaption(e), QStringLiteral("Updated: 2026/06/15  By: AD"));
    e.entryDate = QStringLiteral("2026/06/15");
    e.entryTime = QStringLiteral("14:05");
    // The stored 14:05 is shown on the twelve-hour clock, with two blanks after the weekday and
    // three before the time.
    EXPECT_EQ(EventEnteredCaption(e), QStringLiteral("Monday,  June 15, 2026   02:05 pm"));
}

QUORVEL_DB_TEST_SUITE(EventStoreTest);

} // namespace
