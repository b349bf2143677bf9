/*
 * Checks the current, future and on-going event lists, and the repair of blank starting dates that
 * the on-going list relies on. The tests store events by their distance from a fixed today, call
 * the list functions and compare either the names or whole rows of ten cells. Two settings steer
 * the lists: gCommonEvents chooses the database that holds the events, and EventStyle in the main
 * database's GlobalValues chooses the order. A test that depends on either sets it before it calls
 * a list.
 */
#include <events/EventLists.h>

#include "DbTest.h"
#include "MissingTable.h"

#include <common/Clock.h>
#include <common/TextChunkStore.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>

#include <QHash>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

const QDate kToday(2026, 6, 15);

class EventListsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Clock::setNow([] { return QDateTime(kToday, QTime(9, 30)); });
    }
    void TearDown() override
    {
        // This global outlives the test; left on, it would send the next test's events to the
        // common database.
        gCommonEvents = false;
        Clock::setNow({});
        DbTest::TearDown();
    }
    // An event marked for the lists unless 'onList' is false; dates are days from today, or
    // the text as given when 'start'/'through' hold text.
    qint32 event(const QString& name, const QVariant& start, const QVariant& through, bool onList = true,
                 const QString& location = QStringLiteral("Hall"))
    {
        // A whole number counts days from today, so 3 is stored as 18 June 2026 and -3 as 12 June.
        // Text and NULL pass through untouched, which lets a test store blank or zeroed dates.
        auto date = [](const QVariant& value) -> QVariant {
            if (value.typeId() == QMetaType::Int)
                return Vb::dbDate(kToday.addDays(value.toInt()));
            return value;
        };
        const auto id = Sql::insertId(
            gCommonEvents ? Db::common() : db(),
            QStringLiteral("INSERT INTO Event (EventName, Location, StartingDate, ThroughDate, PrintOnList) "
                           "VALUES (?, ?, ?, ?, ?) RETURNING EventID"),
            {name, location, date(start), date(through), onList ? 1 : 0});
        // A function that returns a value cannot use ASSERT_TRUE, so a failed insert is recorded
        // here and the caller goes on with the id 0.
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    // The name is cell 1 in all three lists, even though the dates stand in different cells of the
    // current and the future list.
    static QStringList names(const QList<QStringList>& rows)
    {
        QStringList list;
        for (const QStringList& row : rows)
            list << row.at(1);
        return list;
    }
    // Writes to the main database even while gCommonEvents is on. The first call adds the
    // GlobalValues row and later calls change it. A failed ASSERT_TRUE leaves only this helper,
    // not the test that called it.
    void setEventStyle(int style)
    {
        if (Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GlobalValues")).value_or(0).toInt() == 0)
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO GlobalValues (EventStyle) VALUES (?)"), {style}));
        else
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET EventStyle = ?"), {style}));
    }
    const QVariant null = Sql::null(); // a date stored as NULL, not as an empty text
};

TEST_P(EventListsTest, BlankStartingDatesBecomeOnGoingEventsWithTheirCells)
{
    // Blank, Spaced and Zeroed hold the three stored forms of a missing date that the repair has
    // to turn into NULL.
    const qint32 blank = event(QStringLiteral("Blank"), QStringLiteral(""), null);
    event(QStringLiteral("Spaced"), QStringLiteral("  "), null);
    event(QStringLiteral("Zeroed"), QStringLiteral("0000/00/00"), null);
    event(QStringLiteral("Dated"), 3, 5);
    event(QStringLiteral("Unlisted"), null, null, false);
    ASSERT_TRUE(
        Sql::exec(db(),
                  QStringLiteral("UPDATE Event SET Telephone = ?, Dark = ?, LowPrice = ?, HighPrice = ?, "
                                 "EventTime = ? WHERE EventID = ?"),
                  {QStringLiteral("555-0100"), QStringLiteral("Mondays"), 12.5, 40, QStringLiteral("8 pm"), blank}));
    ASSERT_TRUE(InsertECT(blank, QStringLiteral("E"), QStringLiteral("Bring a jacket.")));

    // Unlisted already has a NULL starting date at this point, but it is not marked for the lists,
    // so the result is still empty.
    EXPECT_TRUE(GetContinuousEvents().isEmpty()) << "before the repair no event lacks a starting date";
    UpdateEventDates();
    // The four are the three repaired events and Unlisted; Dated keeps its date.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Event WHERE StartingDate IS NULL")).value_or(-1),
              4);
    const QList<QStringList> rows = GetContinuousEvents();
    EXPECT_EQ(names(rows), (QStringList{QStringLiteral("Blank"), QStringLiteral("Spaced"), QStringLiteral("Zeroed")}));
    ASSERT_FALSE(rows.isEmpty());
    // Cells 7 and 8 are the two dates, empty for an on-going event. Prices get two decimals, so
    // 12.5 reads 12.50 and 40 reads 40.00.
    EXPECT_EQ(rows.first(),
              (QStringList{QStringLiteral("Hall"), QStringLiteral("Blank"), QStringLiteral("555-0100"),
                           QStringLiteral("Mondays"), QStringLiteral("12.50"), QStringLiteral("40.00"),
                           QStringLiteral("Bring a jacket."), QString(), QString(), QStringLiteral("8 pm")}));
    EXPECT_EQ(rows.at(1).at(6), QString()) << "no notes, no time";
    EXPECT_EQ(rows.at(1).at(9), QString());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(EventListsTest, CurrentAndFutureListsTakeTheirWindowOfDays)
{
    setEventStyle(1);
    // Edge and Later lie on either side of the border between the lists: a start 21 days ahead is
    // still current, 22 days ahead is future. Open-ended has no through date and On-going has no
    // dates, so neither list takes them, and Hidden is not marked.
    event(QStringLiteral("Ended"), -20, -8);
    event(QStringLiteral("Running"), -3, 3);
    event(QStringLiteral("Edge"), 21, 30);
    event(QStringLiteral("Open-ended"), -3, null);
    event(QStringLiteral("Later"), 22, 23);
    event(QStringLiteral("Hidden"), 25, 26, false);
    event(QStringLiteral("On-going"), null, null);

    const QList<QStringList> current = GetCurrentEvents();
    // Style 1 orders by name, so Edge comes first although Running starts earlier.
    EXPECT_EQ(names(current), (QStringList{QStringLiteral("Edge"), QStringLiteral("Running")}));
    ASSERT_EQ(current.size(), 2);
    EXPECT_EQ(current.at(1).at(7), Vb::shortDate(kToday.addDays(-3)));
    EXPECT_EQ(current.at(1).at(8), Vb::shortDate(kToday.addDays(3)));

    const QDate today = kToday;
    // An event needs only to overlap the window: Ended began 20 days ago, before the window opens,
    // but ran until 8 days ago, which lies inside it.
    EXPECT_EQ(names(GetCurrentEvents(today.addDays(-10), today.addDays(-5))), QStringList{QStringLiteral("Ended")});
    EXPECT_TRUE(GetCurrentEvents(today.addDays(5), today.addDays(-5)).isEmpty()) << "a reversed window lists nothing";

    const QList<QStringList> future = GetFutureEvents();
    EXPECT_EQ(names(future), QStringList{QStringLiteral("Later")});
    ASSERT_EQ(future.size(), 1);
    // The future list carries its dates in cells 2 and 3, where the current list has telephone and
    // dark days, and leaves the other six cells empty.
    EXPECT_EQ(future.first().mid(2), (QStringList{Vb::shortDate(today.addDays(22)), Vb::shortDate(today.addDays(23)),
                                                  QString(), QString(), QString(), QString(), QString(), QString()}));
}

TEST_P(EventListsTest, TheListStyleOfTheMainDatabaseOrdersEveryList)
{
    // The events sit on the common database; the style is the main database's.
    openCommonDatabase(QStringLiteral("commonlists"));
    gCommonEvents = true;
    // The common database gets a style of its own as a decoy. If the lists read it, every case
    // below would come out in name order.
    ASSERT_TRUE(Sql::exec(Db::common(), QStringLiteral("INSERT INTO GlobalValues (EventStyle) VALUES (1)")));
    // The events are built to force ties. Opera and Ballet share a location, where the name and
    // not the earlier date puts Ballet first. Ballet and Circus share a starting date, so the
    // second key decides between them: Circus by location, Ballet by name.
    event(QStringLiteral("Opera"), 30, 31, true, QStringLiteral("Arena"));
    event(QStringLiteral("Ballet"), 35, 41, true, QStringLiteral("Arena"));
    event(QStringLiteral("Circus"), 35, 36, true, QStringLiteral("Amphitheatre"));
    event(QStringLiteral("Aria"), 45, 46, true, QStringLiteral("Cellar"));
    event(QStringLiteral("Zither"), null, null, true, QStringLiteral("Arena"));
    event(QStringLiteral("Mime"), null, null, true, QStringLiteral("Bandstand"));
    event(QStringLiteral("Juggler"), null, null, true, QStringLiteral("Arena"));
    event(QStringLiteral("Unlisted"), 40, 42, false, QStringLiteral("Arena"));
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Event")).value_or(-1), 0);

    const QStringList byLocation{QStringLiteral("Circus"), QStringLiteral("Ballet"), QStringLiteral("Opera"),
                                 QStringLiteral("Aria")};
    const QStringList byName{QStringLiteral("Aria"), QStringLiteral("Ballet"), QStringLiteral("Circus"),
                             QStringLiteral("Opera")};
    const QStringList byDateLocation{QStringLiteral("Opera"), QStringLiteral("Circus"), QStringLiteral("Ballet"),
                                     QStringLiteral("Aria")};
    const QStringList byDateName{QStringLiteral("Opera"), QStringLiteral("Ballet"), QStringLiteral("Circus"),
                                 QStringLiteral("Aria")};
    // Without starting dates the on-going list falls through to the style's other keys.
    const QStringList onGoingByLocation{QStringLiteral("Juggler"), QStringLiteral("Zither"), QStringLiteral("Mime")};
    const QStringList onGoingByName{QStringLiteral("Juggler"), QStringLiteral("Mime"), QStringLiteral("Zither")};
    const struct
    {
        int style;
        QStringList dated;
        QStringList onGoing;
    } cases[] = {
        {0, byLocation, onGoingByLocation},     {1, byName, onGoingByName},
        {2, byDateLocation, onGoingByLocation}, {3, byDateName, onGoingByName},
        {5, byDateName, onGoingByName},         {-1, byDateName, onGoingByName},
    };
    for (const auto& c : cases) {
        setEventStyle(c.style);
        EXPECT_EQ(names(GetFutureEvents()), c.dated) << "future, style " << c.style;
        // The window of 30 to 50 days ahead holds all four dated events, so the current list must
        // match the future list name for name.
        EXPECT_EQ(names(GetCurrentEvents(kToday.addDays(30), kToday.addDays(50))), c.dated)
            << "current, style " << c.style;
        EXPECT_EQ(names(GetContinuousEvents()), c.onGoing) << "on-going, style " << c.style;
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(EventListsTest, NotesOfAllListedEventsAreReadTogetherEachUnderItsOwnEvent)
{
    // More events than one statement asks ids for; notes on some, one of them longer than a
    // stored piece.
    constexpr int kEvents = 620;
    QHash<QString, QString> notes;
    for (int i = 0; i < kEvents; ++i) {
        // Four digits with leading zeros make the name order equal the number order, so row 300
        // below is the event with the long note.
        const QString name = QStringLiteral("Event %1").arg(i, 4, 10, QLatin1Char('0'));
        const qint32 id = event(name, null, null);
        if (i % 3 == 0) {
            const QString note = i == 300 ? QStringLiteral("Long note ").repeated(60) : QStringLiteral("Note of ") + name;
            ASSERT_TRUE(InsertECT(id, QStringLiteral("E"), note));
            // The lists give notes without blanks at the ends: the long note is stored with 600
            // characters and comes back with 599. Events without a note have no entry here, and
            // value() then yields the empty text their cell must hold.
            notes.insert(name, note.trimmed());
        }
    }
    setEventStyle(1);
    // Only the difference counts, since the inserts above have already raised the counter. Reading
    // notes event by event would cost more than 600 statements.
    const qint64 before = Sql::statementCount();
    const QList<QStringList> rows = GetContinuousEvents();
    const qint64 statements = Sql::statementCount() - before;
    ASSERT_EQ(rows.size(), kEvents);
    for (const QStringList& row : rows)
        EXPECT_EQ(row.at(6), notes.value(row.at(1))) << row.at(1).toStdString();
    EXPECT_GT(rows.at(300).at(6).size(), kECTChunkLength);
    // The list style, the list and the notes a few hundred events a statement.
    EXPECT_LE(statements, 5);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(EventListsTest, EachProcedureReportsItsOwnFailureAndListsNothing)
{
    event(QStringLiteral("Opera"), 30, 31);
    // No answers are queued for the four error boxes that follow, so they have to be allowed
    // beforehand.
    prompt.allowUnexpected();
    {
        // The Event table is missing only inside this block. The last check of the test needs it
        // back, with Opera still in it.
        MissingTable events(db(), QStringLiteral("Event"));
        UpdateEventDates();
        EXPECT_TRUE(GetContinuousEvents().isEmpty());
        EXPECT_TRUE(GetCurrentEvents().isEmpty());
        EXPECT_TRUE(GetFutureEvents().isEmpty());
    }
    // UpdateEventDates returns nothing, so its failure shows only here. The texts stand in the
    // order of the calls, which lets the loop pair them with the procedure names by index.
    const QStringList texts = prompt.texts();
    ASSERT_EQ(texts.size(), 4);
    const char* procedures[] = {"UpdateEventDates", "GetContinuousEvents", "GetCurrentEvents", "GetFutureEvents"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(texts.at(i).startsWith(QStringLiteral("Error: ")));
        EXPECT_TRUE(texts.at(i).contains(QStringLiteral("\r\nOccurred at:  ") + QLatin1String(procedures[i]) +
                                         QStringLiteral(" of Module modDatabase\r\nDescription:")))
            << texts.at(i).toStdString();
    }
    EXPECT_EQ(names(GetFutureEvents()), QStringList{QStringLiteral("Opera")});
}

QUORVEL_DB_TEST_SUITE(EventListsTest);

} // namespace
