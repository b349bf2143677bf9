// A long logbook list shows its first screen at once and reads the rest on a connection of its own
// while the window answers: the grid grows as rows arrive, a new list or an emptied grid stops the
// old, and whatever reads every row first takes the rest.
#include <common/GridHelpers.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <logbook/LogbookGridFill.h>
#include <platform/db/BackgroundWork.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>

#include "DbTest.h"
#include "RowsArriving.h"

#include <QCoreApplication>

namespace {

constexpr int kEntries = 1200;
constexpr int kScreen = 40;

class LogbookGridFillTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Entries L10001 .. L11200, listed in that order by reference date, time and name.
        ASSERT_TRUE(Sql::exec(
            db(),
            QStringLiteral("INSERT INTO Logbook (LastName, FirstName, EntryType, ReferDate, ReferTime, EntryDate) "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "SELECT 'L' || (10000 + i), 'Ann', 'Bell', '2026/05/20', '09:00', "
                           "'2026/05/20' FROM n"),
            {kEntries}));
        const auto id = Sql::insertId(db(),
                                      QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, AllLogs) "
                                                     "VALUES ('member', 'AB', 1) RETURNING ConciergeID"),
                                      {});
        ASSERT_TRUE(id);
        gAuthorized = true;
        gRestricted = false;
        gUserProfile = QStringLiteral("member");
        gConciergeID = qint32(*id);
        grid.setCols(LogbookGrid::kColumnCount);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        grid.resize(600, 300);
        grid.show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        fill.stop();
        gSession.clearLogon();
        DbTest::TearDown();
    }
    static LogbookListRequest request(const QString& lastName = QString())
    {
        LogbookListRequest r;
        r.sortCode = 2;
        r.timeFrame = 2;
        if (!lastName.isEmpty())
            r.query.where(LogbookQuery::Field::LastName, LogbookQuery::Match::Equal, lastName);
        return r;
    }
    qint32 idOf(const QString& lastName) const
    {
        return Sql::scalar(db(), QStringLiteral("SELECT LogID FROM Logbook WHERE LastName = ?"), {lastName})
            .value_or(0)
            .toInt();
    }
    // Turns the event loop until the rest of the list is in, as the window does between the desk's events.
    void letTheRestArrive()
    {
        ASSERT_TRUE(LetTheRestArrive(&grid));
        ASSERT_FALSE(fill.reading());
    }
    QString name(int row) const { return grid.TextMatrix(row, LogbookGrid::LastName); }
    // The name of the nth entry, as it is listed in the nth row.
    static QString nth(int n) { return QLatin1Char('L') + QString::number(10000 + n); }

    MSFlexGrid grid;
    LogbookGridFill fill{&grid};
    QList<std::pair<qint32, bool>> counts;
    LogbookGridFill::Counted counted = [this](qint32 rows, bool whole) { counts.append({rows, whole}); };
};

TEST_P(LogbookGridFillTest, AFirstScreenShowsAtOnceAndTheRestArrivesWithItsCountAndTheRowAskedFor)
{
    const auto listed = fill.fill(request(), idOf(nth(1100)), kScreen, counted);
    ASSERT_EQ(listed, kScreen);
    EXPECT_EQ(grid.Rows(), kScreen + 1);
    EXPECT_EQ(grid.Row(), 1) << "the row asked for has not come yet";
    EXPECT_TRUE(RowsStillComing(&grid));

    letTheRestArrive();
    ASSERT_EQ(grid.Rows(), kEntries + 1);
    EXPECT_FALSE(RowsStillComing(&grid));
    for (int row : {1, kScreen, kScreen + 1, 777, kEntries})
        EXPECT_EQ(name(row), nth(row));
    EXPECT_EQ(grid.Row(), 1100);
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_EQ(counts.last(), std::pair(qint32(kEntries), true));
    for (qsizetype i = 1; i < counts.size(); ++i)
        EXPECT_LE(counts[i - 1].first, counts[i].first);

    // The desk's own choice of row stands while the rest arrives.
    fill.fill(request(), idOf(nth(1100)), kScreen, counted);
    grid.setRow(5);
    letTheRestArrive();
    EXPECT_EQ(grid.Row(), 5);
}

TEST_P(LogbookGridFillTest, ANewListOrAnEmptiedGridStopsTheRowsStillComing)
{
    fill.fill(request(), 0, kScreen, counted);
    ASSERT_TRUE(fill.reading());
    counts.clear();
    EXPECT_EQ(fill.fill(request(nth(5)), 0, kScreen, counted), 1);
    letTheRestArrive();
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(name(1), nth(5));
    // Only the new list is counted.
    EXPECT_EQ(counts, (QList<std::pair<qint32, bool>>{{1, true}}));

    fill.fill(request(), 0, kScreen, counted);
    counts.clear();
    grid.setRows(1); // another list's turn
    letTheRestArrive();
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_TRUE(counts.isEmpty()) << "the list left is not counted over the grid's new rows";
}

TEST_P(LogbookGridFillTest, ASortOfTheWholeListTakesTheRestFirst)
{
    fill.fill(request(), 0, kScreen, counted);
    ASSERT_TRUE(RowsStillComing(&grid));
    SortRowsByColumns(&grid, {LogbookGrid::LastName});
    EXPECT_EQ(grid.Rows(), kEntries + 1);
    EXPECT_FALSE(RowsStillComing(&grid));
    letTheRestArrive();
    EXPECT_EQ(grid.Rows(), kEntries + 1) << "no row came twice";
    EXPECT_EQ(name(kEntries), nth(kEntries));
}

TEST_P(LogbookGridFillTest, AGridClosedWhileItsRowsArriveTakesNoMoreOfThem)
{
    auto* closing = new MSFlexGrid;
    closing->setCols(LogbookGrid::kColumnCount);
    closing->setFixedRows(1);
    closing->setFixedCols(0);
    closing->resize(600, 300);
    closing->show();
    LogbookGridFill other(closing);
    other.fill(request(), 0, kScreen, counted);
    ASSERT_TRUE(other.reading());
    const qsizetype countedAtOnce = counts.size();
    delete closing; // its window closed
    EXPECT_FALSE(other.reading());
    EXPECT_EQ(other.grid(), nullptr);
    // The rows already on their way go nowhere, and the reading ends.
    EXPECT_TRUE(BackgroundWork::waitForNone(30000));
    QCoreApplication::processEvents();
    EXPECT_EQ(counts.size(), countedAtOnce);
}

QUORVEL_DB_TEST_SUITE(LogbookGridFillTest);

} // namespace
