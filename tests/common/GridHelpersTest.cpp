/*
 * Exercises the grid sorts, the banding of row colours and the search status line on small grids
 * built in memory. The sort tests load rows, sort them and read whole columns back through
 * column(); a marker column shows where each row ended up, even among equal keys. The banding and
 * status tests change globals that outlive a test, so the fixture's TearDown switches banding on
 * again and the status test takes its writer away at the end.
 */
#include <common/GridColors.h>
#include <common/GridHelpers.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <common/SearchStatus.h>
#include <common/modFlexGridSort.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Data rows of two columns: key and a marker that shows where each row came from.
void fill(MSFlexGrid& grid, const QList<QPair<QString, QString>>& rows)
{
    // Without fixed columns the key is column 0, and the single row left by setRows(1) is the
    // heading, so data starts at row 1. An empty list leaves the heading alone.
    grid.setFixedCols(0);
    grid.setCols(2);
    grid.setRows(1);
    for (const auto& [key, marker] : rows)
        grid.AddItem(key + QLatin1Char('\t') + marker);
}

QStringList column(const MSFlexGrid& grid, int col)
{
    QStringList texts;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        texts.append(grid.TextMatrix(row, col));
    return texts;
}

QStringList split(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(','));
}

TEST(SortFlexGridTest, TextKeysSortByCharacterCodeAndStably)
{
    MSFlexGrid grid;
    fill(grid, {{QStringLiteral("B"), QStringLiteral("1")},
                {QStringLiteral("a"), QStringLiteral("2")},
                {QStringLiteral("B"), QStringLiteral("3")}});
    // The three lists run in parallel: columns, descending flags, numeric flags. As text, B (66)
    // comes before a (97), and the two B rows keep their order, markers 1 then 3.
    ASSERT_TRUE(SortFlexGrid(&grid, {0}, {false}, {false}));
    EXPECT_EQ(column(grid, 0), split("B,B,a"));
    EXPECT_EQ(column(grid, 1), split("1,3,2"));
    EXPECT_EQ(grid.TextMatrix(0, 0), QString()) << "the heading row stays";
}

TEST(SortFlexGridTest, EverySortOfTheWholeGridTakesTheRowsStillComingFirst)
{
    // A list whose rest is still being read: sorting only the rows in would leave the rest to be
    // appended out of order.
    const std::pair<const char*, std::function<void(MSFlexGrid*)>> sorts[] = {
        {"SortFlexGrid", [](MSFlexGrid* grid) { SortFlexGrid(grid, {0}, {false}, {false}); }},
        {"SortRowsByColumns", [](MSFlexGrid* grid) { SortRowsByColumns(grid, {0}); }},
    };
    for (const auto& [name, sort] : sorts) {
        MSFlexGrid grid;
        fill(grid, {{QStringLiteral("C"), QStringLiteral("1")}, {QStringLiteral("A"), QStringLiteral("2")}});
        // The callback plays the rest of the list: it drops its own mark, then appends B. If the
        // sort ran before it, the column would read A,C,B.
        SetRowsStillComing(&grid, [&grid] {
            SetRowsStillComing(&grid, {});
            grid.AddItem(QStringLiteral("B\t3"));
        });
        sort(&grid);
        EXPECT_FALSE(RowsStillComing(&grid)) << name;
        EXPECT_EQ(column(grid, 0), split("A,B,C")) << name;
    }
}

TEST(SortFlexGridTest, DescendingIsTheExactReverseOfAscending)
{
    const QStringList keys = split("x,c,x,a,c,x,b,a");
    QList<QPair<QString, QString>> rows;
    for (int i = 0; i < keys.size(); ++i)
        rows.append({keys[i], QString::number(i)});

    MSFlexGrid up;
    fill(up, rows);
    ASSERT_TRUE(SortFlexGrid(&up, {0}, {false}, {false}));
    MSFlexGrid down;
    fill(down, rows);
    ASSERT_TRUE(SortFlexGrid(&down, {0}, {true}, {false}));

    // Ascending gives the markers 3,7,6,1,4,0,2,5. Backwards that is 5,2,0,4,1,6,7,3, so a
    // descending sort that kept equal keys in their added order would fail: its x rows would come
    // as 0,2,5.
    QStringList reversed = column(up, 1);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(column(down, 1), reversed);
    EXPECT_EQ(column(down, 1).mid(0, 3), split("5,2,0")) << "equal keys come out reversed";
}

TEST(SortFlexGridTest, KeysApplyMostSignificantFirstAndNumericKeysCompareAsNumbers)
{
    MSFlexGrid grid;
    grid.setFixedCols(0);
    grid.setCols(3);
    grid.setRows(1);
    for (const char* line : {"b\t10\tr1", "a\t9\tr2", "b\t9\tr3", "a\t100\tr4"})
        grid.AddItem(QString::fromLatin1(line));
    // Row 1 holds r1 now and r4 after the sort, yet the colour must still be found at row 1.
    grid.setCellColors(1, 2, 255, 0);

    // Column 0 decides first, so the a rows lead; within equal letters column 1 runs descending as
    // numbers, 100 before 9 and then 10 before 9.
    ASSERT_TRUE(SortFlexGrid(&grid, {0, 1}, {false, true}, {false, true}));
    EXPECT_EQ(column(grid, 2), split("r4,r2,r1,r3"));
    EXPECT_EQ(grid.cellForeColorAt(1, 2), 255) << "colours stay with the grid position";

    ASSERT_TRUE(SortFlexGrid(&grid, {1}, {false}, {false}));
    EXPECT_EQ(column(grid, 1), split("10,100,9,9")) << "as text";
}

TEST(SortFlexGridTest, RefusesWhatItCannotSort)
{
    MSFlexGrid grid;
    fill(grid, {{QStringLiteral("12"), QStringLiteral("1")}, {QStringLiteral("n/a"), QStringLiteral("2")}});
    // The text n/a is no number, so a numeric sort returns false and must leave the rows in their
    // old order.
    EXPECT_FALSE(SortFlexGrid(&grid, {0}, {false}, {true}));
    EXPECT_EQ(column(grid, 1), split("1,2")) << "unchanged";
    // Column 5 lies outside a grid of two, and in the next call two columns come with only one
    // flag each.
    EXPECT_FALSE(SortFlexGrid(&grid, {5}, {false}, {false}));
    EXPECT_FALSE(SortFlexGrid(&grid, {0, 1}, {false}, {false}));

    MSFlexGrid empty;
    fill(empty, {});
    EXPECT_FALSE(SortFlexGrid(&empty, {0}, {false}, {false}));
}

class RedrawRowColorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fill(grid, {{QStringLiteral("a"), QStringLiteral("1")},
                    {QStringLiteral("b"), QStringLiteral("2")},
                    {QStringLiteral("c"), QStringLiteral("3")}});
        // Only column 0 gets status colours. Column 1 keeps -1, the value an unset colour reads
        // as.
        for (int row = 1; row < 4; ++row)
            grid.setCellColors(row, 0, 255, 16777215);
    }
    void TearDown() override { gUseGridAltColor = true; }
    MSFlexGrid grid;
};

TEST_F(RedrawRowColorsTest, BandsEvenAndOddRowsBelowTheHeading)
{
    grid.setObjectName(QStringLiteral("grdSearch"));
    grid.setIndex(0);
    gUseGridAltColor = false; // only the logbook grid listens to the switch
    RedrawRowColors(&grid);
    // Odd rows take gGridAltColor2 and even rows gGridAltColor1, over the status back colour in
    // column 0 as well as in the plain column 1.
    for (int col = 0; col < 2; ++col) {
        EXPECT_EQ(grid.cellBackColorAt(0, col), -1);
        EXPECT_EQ(grid.cellBackColorAt(1, col), gGridAltColor2);
        EXPECT_EQ(grid.cellBackColorAt(2, col), gGridAltColor1);
        EXPECT_EQ(grid.cellBackColorAt(3, col), gGridAltColor2);
    }
    EXPECT_EQ(grid.cellForeColorAt(1, 0), 255) << "status fore colours stay";
    EXPECT_EQ(grid.Row(), 3);
}

TEST_F(RedrawRowColorsTest, LogbookGridWithBandingOffKeepsStatusColours)
{
    grid.setObjectName(QStringLiteral("grdSearch"));
    // The name is the same as in the test above, so it is index 2 that makes the grid obey the
    // switch.
    grid.setIndex(2);
    gUseGridAltColor = false;
    RedrawRowColors(&grid);
    for (int row = 1; row < 4; ++row)
        EXPECT_EQ(grid.cellBackColorAt(row, 0), 16777215);
    EXPECT_EQ(grid.cellBackColorAt(2, 1), -1);

    gUseGridAltColor = true;
    RedrawRowColors(&grid);
    EXPECT_EQ(grid.cellBackColorAt(2, 1), gGridAltColor1);
}

TEST(SetSearchStatusTest, ShowsTheTabsLineOrItsFallback)
{
    QString shown;
    // The writer holds a reference to the local variable, so it has to be removed before this test
    // returns.
    SetStatusPaneWriter([&](const QString& text) { shown = text; });
    gContactSearchStatus = QStringLiteral(" 4 Contacts were selected.");
    gLogbookSearchStatus.clear();

    // Tab 0 has a stored line, tab 2 has an empty one and falls back to its zero count, and tab 3
    // shows a single space.
    const struct
    {
        const char* tab;
        const char* expected;
    } cases[] = {
        {"0", " 4 Contacts were selected."},
        {"2", " 0 Entries were selected."},
        {"3", " "},
    };
    for (const auto& c : cases) {
        SetSearchStatus(QString::fromLatin1(c.tab), false);
        EXPECT_EQ(shown, QString::fromLatin1(c.expected)) << c.tab;
    }

    // With true as second argument the tab's stored line is emptied too, not just the pane.
    SetSearchStatus(QStringLiteral("0"), true);
    EXPECT_EQ(shown, QStringLiteral(" "));
    EXPECT_TRUE(gContactSearchStatus.isEmpty());
    SetStatusPaneWriter({});
}

} // namespace
