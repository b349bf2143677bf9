#include <quickviewer/GraphCounts.h>

#include "DbTest.h"

#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

namespace {

class GraphCountsTest : public DbTest
{
protected:
    void TearDown() override
    {
        gCommonContacts = false;
        gCommonEvents = false;
        DbTest::TearDown();
    }
    // An entry of the current or the archive table.
    void entry(const char* table, const char* type, const char* referDate, const char* entryDate,
               const char* entryTime = "10:00", const char* by = "Ann Member", int groupId = 0)
    {
        static int logId = 1;
        const QString sql = QStringLiteral("INSERT INTO ") + QLatin1String(table) +
                            QStringLiteral(" (LogID, EntryType, ReferDate, EntryDate, EntryTime, EnteredBy, GroupID) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)");
        ASSERT_TRUE(Sql::exec(db(), sql,
                              {logId++, QLatin1String(type), QLatin1String(referDate), QLatin1String(entryDate),
                               QLatin1String(entryTime), QLatin1String(by), groupId}));
    }
    void archived(const char* type, const char* referDate, const char* entryDate, const char* time = "10:00")
    {
        entry("LogbookArch", type, referDate, entryDate, time);
    }
};

QList<qint32> months(std::initializer_list<std::pair<int, qint32>> set)
{
    QList<qint32> counts(12, 0);
    for (const auto& [month, count] : set)
        counts[month - 1] = count;
    return counts;
}

TEST_P(GraphCountsTest, MonthsRunFromTheFirstUpToTheNextFirstOfTheArchiveOnly)
{
    archived("Bell", "2024/01/01", "2023/12/31"); // January by reference, December 2023 by entry
    archived("Bell", "2024/01/31", "2024/02/01");
    archived("Bell", "2024/12/31", "2024/12/31");
    archived("Bell", "2025/01/01", "2024/12/01"); // next year by reference, December by entry
    archived("Guest's Car", "2024/03/15", "2024/03/15");
    archived("Desk", "2023/12/31", "2024/01/01");
    entry("Logbook", "Bell", "2024/05/05", "2024/05/05"); // current entries are never counted

    struct Case
    {
        const char* category;
        GraphDate date;
        QList<qint32> expected;
    };
    const Case cases[] = {
        {"", GraphDate::Reference, months({{1, 2}, {3, 1}, {12, 1}})},
        {"", GraphDate::Entry, months({{1, 1}, {2, 1}, {3, 1}, {12, 2}})},
        {"Bell", GraphDate::Reference, months({{1, 2}, {12, 1}})},
        {"Bell", GraphDate::Entry, months({{2, 1}, {12, 2}})},
        {"Guest's Car", GraphDate::Entry, months({{3, 1}})},
        {"Nothing", GraphDate::Entry, months({})},
    };
    for (const Case& c : cases) {
        const auto counts = CountArchiveEntries(2024, QLatin1String(c.category), c.date);
        ASSERT_TRUE(counts) << c.category;
        EXPECT_EQ(*counts, c.expected) << c.category << " " << int(c.date);
    }
}

TEST_P(GraphCountsTest, DaysOfALeapFebruaryAndHoursAroundTheDayBoundaries)
{
    entry("Logbook", "Bell", "2024/02/01", "2024/02/29");
    entry("Logbook", "Bell", "2024/02/29", "2024/02/29");
    entry("Logbook", "Bell", "2024/03/01", "2024/02/28");
    entry("LogbookArch", "Bell", "2024/02/29", "2024/02/29");
    auto days = CountEntriesByDay(GraphTable::Current, GraphDate::Reference, 2024, 2);
    ASSERT_TRUE(days);
    EXPECT_EQ(days->size(), 29);
    EXPECT_EQ(days->at(0), 1);
    EXPECT_EQ(days->at(28), 1);
    days = CountEntriesByDay(GraphTable::Current, GraphDate::Entry, 2024, 2);
    EXPECT_EQ(days->at(27), 1);
    EXPECT_EQ(days->at(28), 2);
    EXPECT_EQ(CountEntriesByDay(GraphTable::Archive, GraphDate::Entry, 2023, 2)->size(), 28);

    // The chosen day from 06:00, the next day up to 01:59; 02:00 to 05:59 in no row.
    struct Hour
    {
        const char* date;
        const char* time;
        int row; // 0: in no row
    };
    const Hour hours[] = {
        {"2024/03/09", "05:59", 0}, {"2024/03/09", "06:00", 1},  {"2024/03/09", "11:59", 6},
        {"2024/03/09", "12:00", 7}, {"2024/03/09", "23:59", 18}, {"2024/03/09", "00:30", 0},
        {"2024/03/10", "00:30", 19}, {"2024/03/10", "01:45", 20}, {"2024/03/10", "02:00", 0},
        {"2024/03/10", "06:00", 0}, {"2024/03/08", "23:00", 0},
    };
    for (const Hour& hour : hours)
        entry("LogbookArch", "Desk", "2024/01/01", hour.date, hour.time);
    entry("Logbook", "Desk", "2024/01/01", "2024/03/09", "07:10");
    const auto archive = CountEntriesByTime(GraphTable::Archive, QDate(2024, 3, 9));
    ASSERT_TRUE(archive);
    QList<qint32> expected(kTimeGraphRows, 0);
    for (const Hour& hour : hours) {
        if (hour.row)
            ++expected[hour.row - 1];
    }
    EXPECT_EQ(*archive, expected);
    const auto current = CountEntriesByTime(GraphTable::Current, QDate(2024, 3, 9));
    EXPECT_EQ(current->at(1), 1);
    EXPECT_EQ(TimeGraphHour(1), 6);
    EXPECT_EQ(TimeGraphHour(19), 0);
    EXPECT_EQ(TimeGraphHour(20), 1);
}

TEST_P(GraphCountsTest, RangeCountsByCategoryWithUserOrGroupAndLastYear)
{
    entry("LogbookArch", "Bell", "2024/05/01", "2024/04/30", "10:00", "Ann Member", 12);
    entry("LogbookArch", "Bell", "2024/05/31", "2024/05/31", "10:00", "O'Neil", 12);
    entry("LogbookArch", "Desk", "2024/05/10", "2024/05/10", "10:00", "O'Neil", 3);
    entry("LogbookArch", "Desk", "2024/06/01", "2024/05/10", "10:00", "O'Neil", 12);
    entry("Logbook", "Desk", "2024/05/10", "2024/05/10", "10:00", "Ann Member", 12);
    // A year earlier, 29 February moved to the 28th.
    entry("LogbookArch", "Bell", "2023/02/28", "2023/02/28", "10:00", "Ann Member");
    entry("LogbookArch", "Bell", "2023/03/01", "2023/03/01", "10:00", "Ann Member");

    const QDate may1(2024, 5, 1);
    const QDate may31(2024, 5, 31);
    auto sorted = [](std::optional<QList<GraphRow>> rows) { return RankGraphRows(rows.value_or(QList<GraphRow>())); };
    LogEntryFilter filter;
    EXPECT_EQ(sorted(CountLogEntries(filter, may1, may31)),
              (QList<GraphRow>{{QStringLiteral("Bell"), 2}, {QStringLiteral("Desk"), 1}}));
    filter.date = GraphDate::Entry;
    EXPECT_EQ(sorted(CountLogEntries(filter, may1, may31)),
              (QList<GraphRow>{{QStringLiteral("Desk"), 2}, {QStringLiteral("Bell"), 1}}));
    filter.user = QStringLiteral("O'Neil");
    filter.groupId = 3; // a user wins over a group
    EXPECT_EQ(sorted(CountLogEntries(filter, may1, may31)),
              (QList<GraphRow>{{QStringLiteral("Desk"), 2}, {QStringLiteral("Bell"), 1}}));
    filter.user.clear();
    filter.date = GraphDate::Reference;
    filter.groupId = 12;
    EXPECT_EQ(sorted(CountLogEntries(filter, may1, may31)), (QList<GraphRow>{{QStringLiteral("Bell"), 2}}));
    filter.table = GraphTable::Current;
    EXPECT_EQ(sorted(CountLogEntries(filter, may1, may31)), (QList<GraphRow>{{QStringLiteral("Desk"), 1}}));

    EXPECT_EQ(sorted(CountConciergeEntries(GraphTable::Archive, GraphDate::Reference, may1, may31)),
              (QList<GraphRow>{{QStringLiteral("O'Neil"), 2}, {QStringLiteral("Ann Member"), 1}}));
    EXPECT_EQ(sorted(CountConciergeEntries(GraphTable::Current, GraphDate::Entry, may1, may31)),
              (QList<GraphRow>{{QStringLiteral("Ann Member"), 1}}));

    const QDate feb29(2024, 2, 29);
    EXPECT_EQ(CountLastYearArchEntries(GraphDate::Reference, QString(), feb29, feb29, QStringLiteral("Bell")), 1);
    EXPECT_EQ(CountLastYearArchEntries(GraphDate::Reference, QStringLiteral("Bob"), feb29, feb29,
                                       QStringLiteral("Bell")),
              0);
    EXPECT_EQ(CountLastYearArchEntries(GraphDate::Entry, QString(), feb29, QDate(2024, 3, 1), QStringLiteral("Bell")),
              2);
}

TEST_P(GraphCountsTest, ContactsAndEventsAddedOrUpdatedOnTheirOwnConnection)
{
    for (const char* staff : {"Ann Member|AM", "Bob King|BK"}) {
        const QStringList parts = QString::fromLatin1(staff).split(QLatin1Char('|'));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (Zedodidur, Initials, Status) VALUES (?, ?, 'A')"),
                              {parts[0], parts[1]}));
    }
    auto addContact = [](const QSqlDatabase& target, const char* by, const char* entered, const char* initials,
                         const char* updated) {
        ASSERT_TRUE(Sql::exec(target,
                              QStringLiteral("INSERT INTO Contact (ContactName, EnteredBy, EntryDate, LUInitials, "
                                             "UpdateDate) VALUES ('c', ?, ?, ?, ?)"),
                              {QLatin1String(by), QLatin1String(entered), QLatin1String(initials),
                               QLatin1String(updated)}));
    };
    addContact(db(), "Ann Member", "2024/05/02", "BK", "2024/05/03");
    addContact(db(), "Ann Member", "2024/05/09", "ZZ", "2024/05/04");
    addContact(db(), "Bob King", "2024/04/30", "bk", "2024/06/01");
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Event (EventName, EnteredBy, EntryDate, LUInitials, UpdateDate) "
                                               "VALUES ('e', 'Bob King', '2024/05/05', 'AM', '2024/05/05')")));
    const QDate from(2024, 5, 1);
    const QDate to(2024, 5, 31);
    auto sorted = [](std::optional<QList<GraphRow>> rows) { return RankGraphRows(rows.value_or(QList<GraphRow>())); };
    EXPECT_EQ(sorted(CountConEventEntries(ConEventKind::Contacts, true, from, to)),
              (QList<GraphRow>{{QStringLiteral("Ann Member"), 2}}));
    EXPECT_EQ(sorted(CountConEventEntries(ConEventKind::Contacts, false, from, to)),
              (QList<GraphRow>{{QStringLiteral("Bob King"), 1}, {QStringLiteral("~~ Name not found for ZZ"), 1}}));
    EXPECT_EQ(sorted(CountConEventEntries(ConEventKind::Events, false, from, to)),
              (QList<GraphRow>{{QStringLiteral("Ann Member"), 1}}));

    // With the contacts in the common database, the contact graph counts there; staff names stay
    // those of the main database.
    openCommonDatabase(QStringLiteral("graphs"));
    gCommonContacts = true;
    addContact(Db::common(), "Cy Common", "2024/05/20", "AM", "2024/05/20");
    EXPECT_EQ(sorted(CountConEventEntries(ConEventKind::Contacts, true, from, to)),
              (QList<GraphRow>{{QStringLiteral("Cy Common"), 1}}));
    EXPECT_EQ(sorted(CountConEventEntries(ConEventKind::Contacts, false, from, to)),
              (QList<GraphRow>{{QStringLiteral("Ann Member"), 1}}));
    EXPECT_EQ(sorted(CountConEventEntries(ConEventKind::Events, true, from, to)),
              (QList<GraphRow>{{QStringLiteral("Bob King"), 1}}));
}

TEST_P(GraphCountsTest, AFailingCountNamesItsProcedure)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DROP TABLE LogbookArch")));
    markSchemaChanged();
    StoreStatus status;
    EXPECT_FALSE(CountArchiveEntries(2024, QString(), GraphDate::Entry, &status));
    EXPECT_EQ(status.procedure, QStringLiteral("CountArchiveEntries"));
    EXPECT_FALSE(CountEntriesByDay(GraphTable::Archive, GraphDate::Entry, 2024, 1, &status));
    EXPECT_EQ(status.procedure, QStringLiteral("CountEntriesByDay"));
    EXPECT_FALSE(CountEntriesByTime(GraphTable::Archive, QDate(2024, 1, 1), &status));
    EXPECT_EQ(status.procedure, QStringLiteral("CountEntriesByTime"));
    EXPECT_FALSE(CountLogEntries({}, QDate(2024, 1, 1), QDate(2024, 1, 2), &status));
    EXPECT_EQ(status.procedure, QStringLiteral("CountLogEntries"));
    EXPECT_FALSE(CountConciergeEntries(GraphTable::Archive, GraphDate::Entry, QDate(2024, 1, 1), QDate(2024, 1, 2), &status));
    EXPECT_EQ(status.procedure, QStringLiteral("CountConciergeEntries"));
    EXPECT_EQ(CountLastYearArchEntries(GraphDate::Entry, QString(), QDate(2024, 1, 1), QDate(2024, 1, 2),
                                       QStringLiteral("Bell")),
              0);
}

// Pages of 15 both ways over a short last page; equal counts ranked by label.
TEST(GraphPagingTest, WholePagesBothWaysAndAStableRank)
{
    EXPECT_EQ(FirstGraphPage(0), (GraphPage{0, 0}));
    EXPECT_EQ(FirstGraphPage(15), (GraphPage{1, 15}));
    EXPECT_EQ(FirstGraphPage(40), (GraphPage{1, 15}));
    EXPECT_EQ(NextGraphPage(15, 16), (GraphPage{16, 16}));
    EXPECT_EQ(NextGraphPage(15, 40), (GraphPage{16, 30}));
    EXPECT_EQ(NextGraphPage(30, 40), (GraphPage{31, 40}));
    EXPECT_EQ(PreviousGraphPage(31), (GraphPage{16, 30}));
    EXPECT_EQ(PreviousGraphPage(16), (GraphPage{1, 15}));
    const QList<GraphRow> rows{{QStringLiteral("b"), 2}, {QStringLiteral("C"), 5}, {QStringLiteral("a"), 2}};
    EXPECT_EQ(RankGraphRows(rows),
              (QList<GraphRow>{{QStringLiteral("C"), 5}, {QStringLiteral("a"), 2}, {QStringLiteral("b"), 2}}));
}

} // namespace

QUORVEL_DB_TEST_SUITE(GraphCountsTest);
