/*
 * Prints a screen grid through frmPrintObj and reads the finished document back. staffGrid fills
 * the shared request, load adds the report name, builds the window and runs Form_Load, and the
 * test then looks at the window's printer document. The grid must therefore be complete before
 * load is called, and the window must be kept for as long as its document is read. The clock is
 * fixed for each test and released after it.
 */
#include <printing/frmPrintObj.h>

#include <common/Clock.h>

#include "ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace {

class GridReportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
    }
    void TearDown() override { Clock::setNow({}); }

    // The staff grid of the language window: six named columns, the hidden language column
    // among them, then a spacer and a hidden column.
    void staffGrid(int dataRows, const QList<int>& alignments)
    {
        request.grid.fixedRows = 1;
        request.grid.cells = {{QStringLiteral("Zedodidur Name"), QStringLiteral("Telephone"),
                               QStringLiteral("Job Title"), QStringLiteral("Work Days"),
                               QStringLiteral("Hours or Shift"), QStringLiteral("Language"), QString(), QString()}};
        // Row 0 holds the headings, so the data starts at row 1 and 60 data rows make a table of
        // 61.
        for (int row = 1; row <= dataRows; ++row)
            request.grid.cells << QStringList{QStringLiteral("Staff %1").arg(row),
                                              QStringLiteral("555-0100"),
                                              QStringLiteral("Concierge"),
                                              QStringLiteral("Mon-Fri"),
                                              QStringLiteral("Early"),
                                              QStringLiteral("German"),
                                              QStringLiteral("spacer"),
                                              QStringLiteral("hidden")};
        // Width 0 marks a column hidden on screen: the language column (5) and the last one (7).
        // Column 6 is the spacer.
        request.grid.colWidths = {2100, 1800, 2250, 1800, 1800, 0, 240, 0};
        request.grid.colAlignments = alignments;
        request.description = QStringLiteral("List those with German Language Skills");
    }
    // Gives the first table of the document as a reference into it. Without a table the test is
    // marked as failed and an empty block comes back, so the size checks in the tests stop before
    // a row is indexed.
    const FlowBlock& table(const ReportDocument& doc)
    {
        for (const FlowBlock& block : doc.flow)
            if (block.kind == FlowBlock::Kind::Table)
                return block;
        ADD_FAILURE() << "no table";
        static FlowBlock none;
        return none;
    }
    std::unique_ptr<frmPrintObj> load(const QString& name)
    {
        request.reportName = name;
        auto window = std::make_unique<frmPrintObj>(request);
        window->Form_Load();
        return window;
    }

    ScriptedPrompt prompt;
    PrintRequest request;
};

TEST_F(GridReportsTest, LandscapePrintsEveryColumnButTheLastTwoAtFixedWidths)
{
    // Only code 7 is right alignment for the report; 8 (right, bottom) keeps the default.
    staffGrid(60, {1, 7, 8, 4, 1, 1, 1, 1});
    const auto window = load(QStringLiteral("ReportLandscape"));
    const ReportDocument& doc = window->vp->document();
    const FlowBlock& grid = table(doc);
    // The screen widths play no part here: six equal columns of 2550 twips, 15300 together, also
    // for the language column whose screen width is 0.
    EXPECT_EQ(grid.widths, QList<double>(6, 2550.0));
    ASSERT_EQ(grid.rows.size(), 61);
    ASSERT_EQ(grid.rows[1].size(), 6);
    EXPECT_EQ(grid.rows[1][5].text, QStringLiteral("German")); // hidden on screen, printed here
    EXPECT_FALSE(doc.findText(QStringLiteral("spacer")));
    EXPECT_EQ(grid.border, 0);
    for (int col = 0; col < 6; ++col) {
        EXPECT_TRUE(grid.rows[0][col].font.bold) << col;
        EXPECT_FALSE(grid.rows[1][col].font.bold) << col;
    }
    // The remainder by 3 is compared, so 2, 5 and 8 would all pass and the check does not fix
    // which one is used.
    EXPECT_EQ(grid.rows[1][1].align % 3, 2);
    EXPECT_EQ(grid.rows[1][2].align, grid.rows[1][0].align);
    EXPECT_EQ(grid.rows[1][3].align, grid.rows[1][0].align);
    // The table has to run past one page, or the loop would not show that the description is
    // repeated.
    ASSERT_GT(doc.pages.size(), 1);
    for (int page = 0; page < doc.pages.size(); ++page) {
        EXPECT_EQ(doc.pages[page].orientation, 1);
        EXPECT_EQ(doc.texts(page).first(), request.description) << page;
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_F(GridReportsTest, PortraitScalesTheGridWidthsToSevenInches)
{
    staffGrid(1, {1, 1, 1, 1, 1, 1, 1, 1});
    // Only the first six widths count. 2840 + 1420 + 2840 = 7100 is stretched to 7 x 1440 = 10080
    // twips, so column 1 becomes 1420 x 10080 / 7100 = 2016. The spacer's 240 stays out of the
    // sum.
    request.grid.colWidths = {2840, 1420, 2840, 0, 0, 0, 240, 0}; // 7100 twips of grid
    const auto window = load(QStringLiteral("ReportPortrait"));
    const ReportDocument& doc = window->vp->document();
    const FlowBlock& grid = table(doc);
    ASSERT_EQ(grid.widths.size(), 6);
    double total = 0;
    for (double width : grid.widths)
        total += width;
    EXPECT_NEAR(total, 10080, 0.5);
    EXPECT_NEAR(grid.widths[1], 2016, 0.5);
    ASSERT_EQ(grid.rows.size(), 2);
    EXPECT_TRUE(grid.rows[0][0].font.bold);
    EXPECT_EQ(doc.pages.first().orientation, 0);
}

} // namespace
