/*
 * Checks the event type functions against a test database by what they return and by the rows they
 * leave behind. SetUp seeds four types and three events; a test then calls the functions and reads
 * both tables back with plain SQL, so a wrong row shows even when the return value is right. The
 * functions pick their database by the gCommonEvents global, which TearDown clears because it
 * outlives the test. Error boxes go to the scripted prompt, whose texts are compared as well.
 */
#include <events/EventTypeStore.h>

#include "DbTest.h"
#include "MissingTable.h"

#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <functional>

#include <gtest/gtest.h>

namespace {

class EventTypeStoreTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        seed(db());
    }
    void TearDown() override
    {
        gCommonEvents = false;
        DbTest::TearDown();
    }
    // Two plain types, a reserved one and one without a flag; two concerts and a play.
    static void seed(const QSqlDatabase& on)
    {
        // Emptying both tables first lets seed run again on a used database, as the case loop
        // does. A failing ASSERT_TRUE leaves seed alone, not the test that called it.
        ASSERT_TRUE(Sql::exec(on, QStringLiteral("DELETE FROM EventType")));
        ASSERT_TRUE(Sql::exec(on, QStringLiteral("DELETE FROM Event")));
        // The NULL flag of Legacy is neither 0 nor 1: it must be listed with the full set yet stay
        // out of the maintenance list, just as the reserved Holiday does.
        ASSERT_TRUE(Sql::exec(on, QStringLiteral("INSERT INTO EventType (EventType, IsReserved) VALUES "
                                                 "('Concert', 0), ('Theatre', 0), ('Holiday', 1), ('Legacy', NULL)")));
        ASSERT_TRUE(Sql::exec(on, QStringLiteral("INSERT INTO Event (EventName, EventType) VALUES ('A', 'Concert'), "
                                                 "('B', 'Concert'), ('C', 'Theatre')")));
    }
    // Every type, or the type of every event, in name order.
    static QStringList names(const QSqlDatabase& on, const char* sql)
    {
        QStringList names;
        QSqlQuery query = Sql::run(on, QLatin1String(sql));
        while (query.next())
            names << query.value(0).toString();
        return names;
    }
    static QStringList types(const QSqlDatabase& on)
    {
        return names(on, "SELECT EventType FROM EventType ORDER BY EventType");
    }
    static QStringList eventTypes(const QSqlDatabase& on)
    {
        // Sorting by event name ties positions to events: A, B, C. Renaming Concert to Stage must
        // therefore read Stage, Stage, Theatre.
        return names(on, "SELECT EventType FROM Event ORDER BY EventName");
    }
    static qint32 typeId(const char* name)
    {
        // Looks in the main database whatever gCommonEvents says, and gives -1 when the query
        // yields no value.
        return Sql::scalar(Db::main(), QStringLiteral("SELECT TypeID FROM EventType WHERE EventType = ?"),
                           {QLatin1String(name)})
            .value_or(-1)
            .toInt();
    }
};

TEST_P(EventTypeStoreTest, AddRenameMergeAndDeleteAsThePageCallsThem)
{
    // act makes the calls and checks their results; the two lists are what the tables must hold
    // afterwards.
    struct Case
    {
        const char* label;
        std::function<void()> act;
        QStringList types;
        QStringList eventTypes;
    };
    const QStringList concerts = TextList({"Concert", "Concert", "Theatre"});
    const Case cases[] = {
        {"add with surrounding blanks",
         [] {
             // GetTheType answers 1 for a free name and 0 for a taken one. Blanks around the name
             // and letter case do not count, so "opera" is taken once " Opera " has been stored as
             // "Opera".
             EXPECT_EQ(GetTheType(QStringLiteral(" Opera ")), 1);
             EXPECT_TRUE(InsertEventType(QStringLiteral(" Opera ")));
             EXPECT_EQ(GetTheType(QStringLiteral("opera")), 0);
         },
         TextList({"Concert", "Holiday", "Legacy", "Opera", "Theatre"}), concerts},
        {"add of an existing name",
         [] {
             // Adding a taken name still returns true, but the table keeps its four rows and the
             // spelling "Concert".
             EXPECT_EQ(GetTheType(QStringLiteral(" concert ")), 0);
             EXPECT_TRUE(InsertEventType(QStringLiteral("CONCERT ")));
         },
         TextList({"Concert", "Holiday", "Legacy", "Theatre"}), concerts},
        {"rename to a new name",
         [] { EXPECT_EQ(ReplaceEventType(QStringLiteral("Concert"), QStringLiteral(" Stage ")), EventTypeChange::Done); },
         TextList({"Holiday", "Legacy", "Stage", "Theatre"}), TextList({"Stage", "Stage", "Theatre"})},
        {"merge into an existing type, under its stored name",
         [] {
             // The target exists, so no type is added: the Concert row goes and its two events
             // take the stored spelling "Theatre", not the "THEATRE" passed in.
             EXPECT_EQ(ReplaceEventType(QStringLiteral("concert"), QStringLiteral("THEATRE")), EventTypeChange::Done);
         },
         TextList({"Holiday", "Legacy", "Theatre"}), TextList({"Theatre", "Theatre", "Theatre"})},
        {"rename by letter case only",
         [] {
             // The id is read before the rename, because a delete followed by an insert would
             // leave the same names under a new id.
             const qint32 id = typeId("Concert");
             EXPECT_EQ(ReplaceEventType(QStringLiteral("Concert"), QStringLiteral("CONCERT")), EventTypeChange::Done);
             EXPECT_EQ(typeId("CONCERT"), id) << "the type keeps its row";
         },
         TextList({"CONCERT", "Holiday", "Legacy", "Theatre"}), TextList({"CONCERT", "CONCERT", "Theatre"})},
        {"rename of a type that is not there",
         [] { EXPECT_EQ(ReplaceEventType(QStringLiteral("Opera"), QStringLiteral("Stage")), EventTypeChange::NotFound); },
         TextList({"Concert", "Holiday", "Legacy", "Theatre"}), concerts},
        {"delete of an unused type",
         [] {
             EXPECT_EQ(CountTypes(QStringLiteral("Legacy")), 0);
             EXPECT_EQ(DeleteTypeByCategory(QStringLiteral(" Legacy ")), 0);
         },
         TextList({"Concert", "Holiday", "Theatre"}), concerts},
        {"delete of a used type",
         [] {
             // Deleting a type in use also returns 0 while its row stays, so 0 does not prove that
             // a row went; CountTypes tells the two situations apart.
             EXPECT_EQ(CountTypes(QStringLiteral("Concert")), 2);
             EXPECT_EQ(DeleteTypeByCategory(QStringLiteral("Concert")), 0);
         },
         TextList({"Concert", "Holiday", "Legacy", "Theatre"}), concerts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cases change the rows, so each one starts from a new seed and their order does not
        // matter.
        seed(db());
        c.act();
        EXPECT_EQ(types(db()), c.types);
        EXPECT_EQ(eventTypes(db()), c.eventTypes);
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(EventTypeStoreTest, TheEventListsShowEveryTypeAndMaintenanceOnlyPlainOnes)
{
    QStringList all;
    for (const EventTypeItem& item : GetAllEventTypes())
        all << item.name;
    EXPECT_EQ(all, TextList({"Concert", "Holiday", "Legacy", "Theatre"}));
    const auto maintained = GetMntEventTypes();
    // The result may hold no list, so it is tested before the lines below dereference it.
    ASSERT_TRUE(maintained);
    ASSERT_EQ(maintained->size(), 2);
    EXPECT_EQ(maintained->at(0).name, QStringLiteral("Concert"));
    EXPECT_EQ(maintained->at(0).typeId, typeId("Concert"));
    EXPECT_EQ(maintained->at(1).name, QStringLiteral("Theatre"));
}

TEST_P(EventTypeStoreTest, AFailingTestOrStepAddsAndChangesNothing)
{
    {
        // The table is gone just for this block; the checks after it read EventType again.
        MissingTable away(db(), QStringLiteral("EventType"));
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_EQ(GetTheType(QStringLiteral("Opera")), -1);
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(InsertEventType(QStringLiteral("Opera")));
        prompt.answer(Prompt::Answer::Ok);
        // A failed read gives an empty list like that of an empty table, and the box is what tells
        // them apart.
        EXPECT_TRUE(GetAllEventTypes().isEmpty());
    }
    ASSERT_EQ(prompt.texts().size(), 3);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("Procedure: GetTheType of Module modDatabase")));
    EXPECT_TRUE(prompt.texts().at(1).contains(QStringLiteral("Procedure: InsertEventType of Module modDatabase")));
    EXPECT_TRUE(prompt.texts().at(2).contains(QStringLiteral("Occurred at:  GetAllEventTypes of Module modDatabase")));

    // The events are renamed but the new type cannot be stored: the events keep their type.
    prompt.answer(Prompt::Answer::Ok);
    // The name is 51 characters long. The box at index 3, after the three above, names
    // InsertEventType, so a rename stores its new type through that function.
    EXPECT_EQ(ReplaceEventType(QStringLiteral("Concert"), QString(51, QLatin1Char('x'))), EventTypeChange::Failed);
    EXPECT_TRUE(prompt.texts().at(3).contains(QStringLiteral("Procedure: InsertEventType of Module modDatabase")));
    EXPECT_EQ(types(db()), TextList({"Concert", "Holiday", "Legacy", "Theatre"}));
    EXPECT_EQ(eventTypes(db()), TextList({"Concert", "Concert", "Theatre"}));
}

TEST_P(EventTypeStoreTest, WithCommonEventsOnlyTheCommonTablesChange)
{
    openCommonDatabase(QStringLiteral("commontypes"));
    const QSqlDatabase common = Db::common();
    seed(common);
    // The main tables are emptied so that a type or event written to the wrong database would show
    // in the last two checks.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Event")));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM EventType")));
    gCommonEvents = true;

    EXPECT_TRUE(InsertEventType(QStringLiteral("Opera")));
    EXPECT_EQ(ReplaceEventType(QStringLiteral("Concert"), QStringLiteral("Stage")), EventTypeChange::Done);
    EXPECT_EQ(DeleteTypeByCategory(QStringLiteral("Legacy")), 0);
    EXPECT_EQ(types(common), TextList({"Holiday", "Opera", "Stage", "Theatre"}));
    EXPECT_EQ(eventTypes(common), TextList({"Stage", "Stage", "Theatre"}));
    EXPECT_TRUE(types(db()).isEmpty());
    EXPECT_TRUE(eventTypes(db()).isEmpty());
}

QUORVEL_DB_TEST_SUITE(EventTypeStoreTest);

} // namespace
