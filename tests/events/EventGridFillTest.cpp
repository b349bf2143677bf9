/*
 * Fills a shown grid from an event search and checks it at two moments: what the first paint held,
 * and what stands there once the remaining rows have arrived. One grid and one fill object serve
 * three searches in turn, so each later search also shows that the rows of the one before are
 * gone. The rest of a list can come in after fill() has returned, so the row counts of a listed
 * search are read only after LetTheRestArrive().
 */
#include <events/EventGridFill.h>

#include "DbTest.h"
#include "FirstPaint.h"
#include "RowsArriving.h"

#include <common/GridColors.h>
#include <common/MSFlexGrid.h>
#include <platform/db/Sql.h>

#include <QCoreApplication>

#include <tuple>

#include <gtest/gtest.h>

namespace {

class EventGridFillTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Event (EventName, StartingDate, ThroughDate) VALUES "
                                                   "('Ballet', '2026/05/01', '2026/05/02'), "
                                                   "('Circus', '2026/05/03', '2026/05/04'), "
                                                   "('Derby', '2026/05/05', '2026/05/06'), "
                                                   "('Expo', '2026/05/07', '2026/05/08')")));
        grid.setCols(13);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        grid.resize(600, 300);
        grid.show();
        QCoreApplication::processEvents();
    }
    MSFlexGrid grid;
};

TEST_P(EventGridFillTest, AFirstScreenShowsBeforeTheWholeListWithItsBandsAndSelection)
{
    EventSearch search;
    search.criterion = 24;
    search.selectEventId =
        Sql::scalar(db(), QStringLiteral("SELECT EventID FROM Event WHERE EventName = 'Expo'")).value_or(0).toInt();
    grid.setRows(3); // the rows of an earlier search go
    FirstPaint painted(&grid);
    EventGridFill fill(&grid);
    QList<std::pair<qint32, bool>> counts;
    const EventGridFill::Filled filled =
        fill.fill(search, 2, [&counts](qint32 rows, bool whole) { counts.append({rows, whole}); });
    EXPECT_EQ(filled.outcome, EventSearchResult::Outcome::Listed);
    ASSERT_TRUE(LetTheRestArrive(&grid));

    EXPECT_EQ(painted.names, (QStringList{QStringLiteral("Ballet"), QStringLiteral("Circus")}));
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(4, 0), QStringLiteral("Expo"));
    // Row 0 is the heading, so Expo, the fourth name, stands in row 4. It lies beyond the first
    // screen of two rows, so it can be selected only once the later rows are in.
    EXPECT_EQ(std::tuple(grid.Row(), grid.RowSel(), grid.Col(), grid.ColSel()), std::tuple(4, 4, 0, 3));
    // The bands run on across the seam between the first screen and the rest: row 3 has the second
    // colour, row 4 the first.
    EXPECT_EQ(grid.cellBackColorAt(3, 12), gGridAltColor2);
    EXPECT_EQ(grid.cellBackColorAt(4, 0), gGridAltColor1);
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_EQ(counts.last(), std::pair(qint32(4), true));
    EXPECT_TRUE(grid.viewport()->updatesEnabled());

    // A one-day window keeps its filled To date.
    search.criterion = 20;
    search.from = QDate(2026, 5, 3);
    EXPECT_EQ(fill.fill(search, 1).filledTo, QDate(2026, 5, 3));
    ASSERT_TRUE(LetTheRestArrive(&grid));
    EXPECT_EQ(grid.Rows(), 2);

    // A refusal leaves the heading row only.
    search.from = QDate();
    // The missing From date puts up a message box, so its answer is queued before the fill.
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_EQ(fill.fill(search, 2).outcome, EventSearchResult::Outcome::Refused);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_TRUE(grid.viewport()->updatesEnabled());
}

QUORVEL_DB_TEST_SUITE(EventGridFillTest);

} // namespace
