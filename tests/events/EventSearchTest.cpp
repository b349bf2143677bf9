/*
 * Checks the event search from its criteria to the finished grid texts: which events it finds,
 * their order, the formatting of dates and prices, the row to select, and when it refuses. Most
 * tests fill an EventSearch through search(), pass it to GetTheEventsSQL() and compare the names
 * in cell 0 of the result. The last three concern the kept names and locations that keyword
 * searches use on SQLite: that they give the same lists as matching every event, that the query
 * plan uses them, and that older events are filled in. The six events stored in SetUp are shared
 * by nearly all cases, so changing one of them shifts many expected lists.
 */
#include <events/EventSearch.h>

#include <events/EventKeywords.h>

#include "DbTest.h"

#include <common/GridColors.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

namespace {

class EventSearchTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Each row carries an edge case: a NULL and a blank starting date, a NULL through date, a
        // NULL update date, an apostrophe, a percent sign and an underscore in the texts, and the
        // types 'Fair' and 'fair', which differ only in case.
        ASSERT_TRUE(Sql::exec(
            db(), QStringLiteral(
                      "INSERT INTO Event (EventName, Telephone, StartingDate, ThroughDate, EventTime, LowPrice, "
                      "HighPrice, Location, Dark, EventType, UpdateDate) VALUES "
                      "('Opera Night', '555-0100', '2026/05/10', '2026/05/12', '8 pm', 0, 1234.5, 'Hall', 'Mon', "
                      "'Music', '2026/01/01'), "
                      "('Long Show', '', NULL, '2026/12/31', '', 5, 10, 'Park', '', 'Theatre', '2026/05/02'), "
                      "('Past Fair', '', '2026/04/01', '2026/04/03', '', 1, 2, 'O''Hare Hall', '', 'Fair', "
                      "'2026/05/03'), "
                      "('Blank Start', '', ' ', '2026/05/15', '', 3, 30, 'Pier', '', 'fair', '2026/05/04'), "
                      "('100% Jazz', '', '2026/06/01', '2026/06/02', '', 12.5, 20, 'Club_5', '', 'Music', NULL), "
                      "('No Through', '', '2026/05/11', NULL, '', 0, 0, 'Hall', '', 'Music', '2026/05/01')")));
    }
    void TearDown() override
    {
        // One test turns this global off; it is put back here even when that test stops early.
        gUseGridAltColor = true;
        DbTest::TearDown();
    }
    // value() gives an empty name for a row without cells, so a malformed row shows up as a
    // difference in the list and does not stop the program.
    static QStringList names(const EventSearchResult& result)
    {
        QStringList names;
        for (const EventSearchRow& row : result.rows)
            names << row.texts.value(0);
        return names;
    }
    // Gives 0 when no event has the name, which the search takes as having no event to select.
    qint32 idOf(const char* name)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT EventID FROM Event WHERE EventName = ?"),
                           {QLatin1String(name)})
            .value_or(0)
            .toInt();
    }
};

// Criterion 20 lists events running in the date window, 23 those updated in it, 21 matches a
// keyword in the name, 22 one in the location, and 24 takes all. Sort code 20 orders by name, 21
// by starting date, 22 by location, 23 by type, 24 by low price and 25 by high price. A default
// QDate is invalid and stands for an empty date box.
EventSearch search(int criterion, int sortCode, QDate from = {}, QDate to = {}, const char* text = "",
                   const char* type = "")
{
    EventSearch s;
    s.criterion = criterion;
    s.sortCode = sortCode;
    s.from = from;
    s.to = to;
    s.text = QLatin1String(text);
    s.eventType = QLatin1String(type);
    return s;
}

TEST_P(EventSearchTest, CriteriaSortsAndTypeChooseTheRowsAndTheirOrder)
{
    const QDate may11(2026, 5, 11), may20(2026, 5, 20);
    struct Case
    {
        const char* label;
        EventSearch search;
        QStringList names;
    };
    // In the window of 11 to 20 May, Opera Night counts because it runs from the 10th to the 12th.
    // A NULL or blank start counts as already begun, so Long Show and Blank Start are in. No
    // Through is out for want of a through date, though it starts on the 11th. Prices sort as
    // numbers, and the equal low prices of No Through and Opera Night fall back to the name.
    // Sorting by type puts 'fair' and 'Fair' together, while filtering by type keeps them apart.
    const Case cases[] = {
        {"running in the window, by name", search(20, 20, may11, may20),
         TextList({"Blank Start", "Long Show", "Opera Night"})},
        {"by event date: no starting date first", search(20, 21, may11, may20),
         TextList({"Long Show", "Blank Start", "Opera Night"})},
        {"updated in the window", search(23, 20, QDate(2026, 5, 1), QDate(2026, 5, 3)),
         TextList({"Long Show", "No Through", "Past Fair"})},
        {"name keyword, any case", search(21, 20, {}, {}, "JAZZ"), TextList({"100% Jazz"})},
        {"'_' is a wildcard", search(21, 20, {}, {}, "o_era"), TextList({"Opera Night"})},
        {"'%' is a wildcard", search(22, 20, {}, {}, "h%l"), TextList({"No Through", "Opera Night", "Past Fair"})},
        {"location keyword with an apostrophe", search(22, 20, {}, {}, " o'hare "), TextList({"Past Fair"})},
        {"a type matches exactly", search(24, 20, {}, {}, "", "Fair"), TextList({"Past Fair"})},
        {"a type and a keyword", search(22, 22, {}, {}, "hall", "Music"), TextList({"No Through", "Opera Night"})},
        {"all by high price", search(24, 25), TextList({"No Through", "Past Fair", "Long Show", "100% Jazz", "Blank Start",
                                                   "Opera Night"})},
        {"all by low price", search(24, 24), TextList({"No Through", "Opera Night", "Past Fair", "Blank Start",
                                                  "Long Show", "100% Jazz"})},
        {"all by location", search(24, 22), TextList({"100% Jazz", "No Through", "Opera Night", "Past Fair", "Long Show",
                                                 "Blank Start"})},
        {"all by type", search(24, 23), TextList({"Blank Start", "Past Fair", "100% Jazz", "No Through", "Opera Night",
                                             "Long Show"})},
        {"nothing matches", search(21, 20, {}, {}, "Circus"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const EventSearchResult result = GetTheEventsSQL(c.search);
        EXPECT_EQ(result.outcome, EventSearchResult::Outcome::Listed);
        EXPECT_EQ(names(result), c.names);
    }
    // None of these searches may put up a message, not even the one that finds nothing.
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(EventSearchTest, RowsCarryTheGridTextsBandsStatusAndSelection)
{
    gUseGridAltColor = false; // the bands show all the same
    EventSearch s = search(20, 20, QDate(2026, 5, 11), QDate(2026, 5, 20));
    // Opera Night comes last of the three by name, so this checks a selection other than the
    // default first row.
    s.selectEventId = idOf("Opera Night");
    const EventSearchResult result = GetTheEventsSQL(s);
    ASSERT_EQ(result.rows.size(), 3);
    // Cell 11 holds the event's id and cell 12 the starting date in year-first form, next to the
    // display form in cell 2. A price of 0 shows as .00 and 1234.5 as 1234.50, without a thousands
    // separator.
    EXPECT_EQ(result.rows.at(2).texts,
              (QStringList{QStringLiteral("Opera Night"), QStringLiteral("555-0100"), QStringLiteral("5/10/2026"),
                           QStringLiteral("5/12/2026"), QStringLiteral("8 pm"), QStringLiteral(".00"),
                           QStringLiteral("1234.50"), QStringLiteral("Hall"), QStringLiteral("Mon"),
                           QStringLiteral("Music"), QString(), QString::number(s.selectEventId),
                           QStringLiteral("2026/05/10")}));
    // Row 1 is Long Show, whose starting date is NULL: both the display cell and the year-first
    // cell stay empty.
    EXPECT_EQ(result.rows.at(1).texts.value(2), QString()) << "no starting date";
    EXPECT_EQ(result.rows.at(1).texts.value(12), QString());
    // The colours alternate from the second one, so the first and third rows match.
    EXPECT_EQ(result.rows.at(0).back, gGridAltColor2);
    EXPECT_EQ(result.rows.at(1).back, gGridAltColor1);
    EXPECT_EQ(result.rows.at(2).back, gGridAltColor2);
    // Rows are counted from 1 here, which fits a grid with its heading in row 0.
    EXPECT_EQ(result.selectRow, 3);
    EXPECT_EQ(result.status, QStringLiteral("3 Entries were selected"));

    s.selectEventId = 0;
    // Without an event to select the first row is chosen; an empty list gives 0.
    EXPECT_EQ(GetTheEventsSQL(s).selectRow, 1);
    const EventSearchResult none = GetTheEventsSQL(search(21, 20, {}, {}, "Circus"));
    EXPECT_EQ(none.selectRow, 0);
    EXPECT_EQ(none.status, QStringLiteral("0 Entries were selected"));
    // This counts the whole table and ignores the last search, which found nothing.
    EXPECT_EQ(GetEventCount(), 6);
}

TEST_P(EventSearchTest, AFirstScreenTellsWhetherItHoldsTheWholeList)
{
    struct Case
    {
        // The largest number of events to read; 0 sets no limit.
        int limit;
        const char* type;
        int rows;
        // True only when fewer events were read than the limit allows. Six events under a limit of
        // 6 could be the start of a longer list, so that is false; a limit of 7 proves the end was
        // reached. The count is taken before the exact type check: with a limit of 1 and "Fair",
        // one event is read and dropped, leaving no rows and an incomplete list.
        bool complete;
    };
    // Three events of the type "Music"; a first screen of one row reads "Blank Start" of the type
    // "fair", which the exact match on "Fair" leaves out.
    for (const Case& c : {Case{2, "", 2, false}, Case{6, "", 6, false}, Case{7, "", 6, true}, Case{0, "", 6, true},
                          Case{2, "Music", 2, false}, Case{4, "Music", 3, true}, Case{1, "Fair", 0, false}}) {
        EventSearch s = search(24, 20, {}, {}, "", c.type);
        s.limit = c.limit;
        const EventSearchResult result = GetTheEventsSQL(s);
        EXPECT_EQ(result.rows.size(), c.rows) << c.limit << c.type;
        EXPECT_EQ(result.complete, c.complete) << c.limit << c.type;
    }
}

TEST_P(EventSearchTest, ADateWindowNeedsDatesAndAKeywordSearchAKeyword)
{
    const QDate may11(2026, 5, 11);
    const QString dateMessage = QStringLiteral("Please enter a valid date.");
    const QString keywordMessage =
        QStringLiteral("Please select the keyword you wish to use to filter your selections.");
    struct Case
    {
        const char* label;
        EventSearch search;
        EventSearchResult::Focus focus;
        QString message;
    };
    // A keyword of blanks counts as none. When both dates are missing the focus goes to the From
    // box, as it does when only From is missing.
    const Case cases[] = {
        {"no From date", search(20, 20, {}, may11), EventSearchResult::Focus::From, dateMessage},
        {"no dates at all", search(23, 20), EventSearchResult::Focus::From, dateMessage},
        {"an empty name keyword", search(21, 20, {}, {}, "  "), EventSearchResult::Focus::Keyword, keywordMessage},
        {"an empty location keyword", search(22, 20), EventSearchResult::Focus::Keyword, keywordMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The texts of the previous case are dropped so that the comparison below sees one message
        // only, and the answer is queued before the search puts up its box.
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        const EventSearchResult result = GetTheEventsSQL(c.search);
        EXPECT_EQ(result.outcome, EventSearchResult::Outcome::Refused);
        EXPECT_EQ(result.focus, c.focus);
        EXPECT_TRUE(result.rows.isEmpty());
        EXPECT_EQ(prompt.texts(), QStringList{c.message});
    }

    // A From date alone searches that one day and fills the To date.
    prompt.clear();
    // All three events run on 11 May, so the single day finds the same names as the longer window
    // in the first test.
    const EventSearchResult oneDay = GetTheEventsSQL(search(20, 20, may11));
    EXPECT_EQ(oneDay.outcome, EventSearchResult::Outcome::Listed);
    EXPECT_EQ(oneDay.filledTo, may11);
    EXPECT_EQ(names(oneDay), TextList({"Blank Start", "Long Show", "Opera Night"}));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(EventSearchTest, DatesAndPricesInAnyStoredFormShowAsTheGridFormatsThem)
{
    // Starting date, through date, low and high price as stored; the cells 2, 3, 5, 6 and 12.
    struct Case
    {
        const char* label;
        // A QVariant and not a text, since one case needs a true NULL.
        QVariant starting;
        const char* through;
        double low;
        double high;
        QStringList cells;
    };
    const QVariant none = Sql::null(); // a starting date stored as NULL
    // Prices are rounded to two decimals with halves going away from zero: -12.345 gives -12.35
    // and -0.005 gives -.01. A value that rounds to nothing loses its minus sign, so -0.004 gives
    // .00, and no zero stands before the point. Text that is no real day, such as 30 February, is
    // shown as stored in both date cells. The year 0999 keeps its zero in the display cell but not
    // in the year-first cell.
    const Case cases[] = {
        {"stored dates", QStringLiteral("2026/12/31"), "2027/01/09", 0.5, 1234567.891,
         TextList({"12/31/2026", "1/9/2027", ".50", "1234567.89", "2026/12/31"})},
        {"dates without leading zeros", QStringLiteral("2026/5/1"), "2026/10/7", -0.004, -12.345,
         TextList({"5/1/2026", "10/7/2026", ".00", "-12.35", "2026/05/01"})},
        {"no such day and a blank", QStringLiteral("2026/02/30"), " ", 99.999, 100,
         TextList({"2026/02/30", " ", "100.00", "100.00", "2026/02/30"})},
        {"an early year", QStringLiteral("0999/01/02"), "", 1, 2, TextList({"1/2/0999", "", "1.00", "2.00", "999/01/02"})},
        {"none", none, "2026/06/01", 0, 0, TextList({"", "6/1/2026", ".00", ".00", ""})},
        {"a hundred billion and half a cent", QStringLiteral("2026/07/04"), "2026/07/04", 123456789012.346, -0.005,
         TextList({"7/4/2026", "7/4/2026", "123456789012.35", "-.01", "2026/07/04"})},
    };
    // The shared events go first, so that the rows found are exactly the cases.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Event")));
    for (const Case& c : cases) {
        // The label doubles as the event name, which is how a result row finds its case again.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO Event (EventName, StartingDate, ThroughDate, LowPrice, "
                                             "HighPrice) VALUES (?, ?, ?, ?, ?)"),
                              {QLatin1String(c.label), c.starting, QLatin1String(c.through), c.low, c.high}));
    }
    const EventSearchResult result = GetTheEventsSQL(search(24, 20));
    ASSERT_EQ(result.rows.size(), std::size(cases));
    // The rows arrive in name order and not in the order of the cases, so each is looked up by its
    // label.
    for (const EventSearchRow& row : result.rows) {
        const auto match = std::find_if(std::begin(cases), std::end(cases), [&row](const Case& c) {
            return row.texts.value(0) == QLatin1String(c.label);
        });
        // Stops before match is read; the end of the array holds no case.
        ASSERT_NE(match, std::end(cases));
        EXPECT_EQ((QStringList{row.texts.value(2), row.texts.value(3), row.texts.value(5), row.texts.value(6),
                               row.texts.value(12)}),
                  match->cells)
            << match->label;
    }
}

// The keyword searches find their events through the kept names and locations on SQLite: the
// same rows in the same order as matching every event, for values added, changed and of any
// letter case, with and without a first screen.
TEST_P(EventSearchTest, KeywordSearchesListWhatMatchingEveryEventLists)
{
    ASSERT_TRUE(Sql::exec(
        db(), QStringLiteral("INSERT INTO Event (EventName, Location, StartingDate, EventType) VALUES "
                             "('hall party', 'HALL A', '2026/07/01', 'Music'), ('Zed Gala', 'hall b', NULL, 'Music'), "
                             "('Nameless', NULL, '2026/07/02', ''), ('Old Name', 'Old Place', '2026/07/03', '')")));
    // A change made later is found as well.
    ASSERT_TRUE(
        Sql::exec(db(), QStringLiteral("UPDATE Event SET EventName = ?, Location = ? WHERE EventName = ?"),
                  {QStringLiteral("Renamed Hall Night"), QStringLiteral("Town Hall"), QStringLiteral("Old Name")}));
    const QString columns[] = {QStringLiteral("EventName"), QStringLiteral("Location")};
    // Every event matched on its own column, in the list's order (the keys of sort codes 20 and 22).
    auto everyEvent = [this, &columns](int criterion, int sortCode, const QString& keyword) {
        // Criterion 21 picks EventName at index 0 and criterion 22 picks Location at index 1. Any
        // other criterion would index outside the array.
        const QString column = columns[criterion - 21];
        QSqlQuery query(db());
        // EventID is the last key in both orders, so events with equal names or locations have one
        // fixed order and the lists can be compared row by row.
        query.prepare(QStringLiteral("SELECT EventName FROM Event WHERE ") + Dialect::of(db()).likeSql(column) +
                      (sortCode == 22 ? QStringLiteral(" ORDER BY Location, EventName, EventID")
                                      : QStringLiteral(" ORDER BY EventName, EventID")));
        query.addBindValue(QString(QLatin1Char('%') + keyword + QLatin1Char('%')));
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
        QStringList names;
        while (query.next())
            names << query.value(0).toString();
        return names;
    };
    for (int criterion : {21, 22}) {
        for (int sortCode : {20, 22}) {
            // The keywords cover both cases of letters and both wildcards. "Renamed" and "Town"
            // exist only through the UPDATE above, and "Old" only before it, so "Old" must find
            // nothing, like "zzz".
            for (const char* keyword : {"hall", "HALL", "a_l", "o%e", "Renamed", "Town", "Old", "zzz"}) {
                for (int limit : {0, 2}) {
                    SCOPED_TRACE(testing::Message() << criterion << " " << sortCode << " " << keyword << " " << limit);
                    EventSearch s = search(criterion, sortCode, {}, {}, keyword);
                    s.limit = limit;
                    const QStringList expected = everyEvent(criterion, sortCode, QLatin1String(keyword));
                    // A first screen must be the beginning of the full list: with a limit of 2,
                    // its first two names.
                    EXPECT_EQ(names(GetTheEventsSQL(s)), limit > 0 ? expected.mid(0, limit) : expected);
                }
            }
        }
    }
    // The locations sort without regard to case: the two events at Hall come first, by name, then
    // HALL A and hall b. The renamed event also matches "hall" but has no type, so it is left out.
    EXPECT_EQ(names(GetTheEventsSQL(search(22, 22, {}, {}, "hall", "Music"))),
              TextList({"No Through", "Opera Night", "hall party", "Zed Gala"}));
}

// On SQLite a first screen of a location or name keyword reads its events through the kept
// values and the events' index in the list's order: it neither reads every event nor sorts.
TEST_P(EventSearchTest, AKeywordSearchReadsTheEventsThroughAnIndexInTheListsOrder)
{
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "PostgreSQL matches keywords through its trigram indexes";
    // In both pairs the sort follows the column being searched, location with location and name
    // with name; only then can one index serve both the match and the order.
    for (const auto& [criterion, sortCode] : {std::pair{22, 22}, std::pair{21, 20}}) {
        EventSearch s = search(criterion, sortCode, {}, {}, "hall");
        s.limit = 40;
        const auto statement = EventSearchSql(db(), s);
        ASSERT_TRUE(statement);
        QSqlQuery plan(db());
        ASSERT_TRUE(plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + statement->sql));
        // The plan is made for the very statement the search would run, with its values bound in
        // the order of its placeholders.
        for (const QVariant& value : statement->values)
            plan.addBindValue(value);
        ASSERT_TRUE(plan.exec());
        QStringList steps;
        // SQLite puts the readable description of each plan step in the fourth column.
        while (plan.next())
            steps << plan.value(3).toString();
        const QString text = steps.join(QLatin1Char('\n'));
        EXPECT_FALSE(text.contains(QStringLiteral("SCAN Event"))) << text.toStdString();
        // SQLite names a temporary B-tree in the plan when it has to sort, so its absence shows
        // that the rows already come in order.
        EXPECT_FALSE(text.contains(QStringLiteral("TEMP B-TREE"))) << text.toStdString();
    }
}

// A database whose events were stored before the names and locations were kept finds them all.
TEST_P(EventSearchTest, KeepingTheKeywordsFillsThoseOfEventsStoredBefore)
{
    if (backend() != Backend::Sqlite)
        GTEST_SKIP() << "only SQLite keeps the names and locations";
    // Dropping the triggers and emptying both tables recreates a database from before the keywords
    // were kept: the events are there, but nothing about them is.
    for (const char* trigger : {"TR_Event_NameKept", "TR_Event_LocationKept"})
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DROP TRIGGER ") + QLatin1String(trigger)));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM EventNameKept")));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM EventLocationKept")));
    QSqlDatabase database = db();
    QString error;
    ASSERT_TRUE(KeepEventKeywords(database, &error)) << error.toStdString();
    // Both kept columns are checked, since each has its own table and trigger.
    EXPECT_EQ(names(GetTheEventsSQL(search(22, 20, {}, {}, "hall"))),
              TextList({"No Through", "Opera Night", "Past Fair"}));
    EXPECT_EQ(names(GetTheEventsSQL(search(21, 20, {}, {}, "jazz"))), TextList({"100% Jazz"}));
}

QUORVEL_DB_TEST_SUITE(EventSearchTest);

} // namespace
