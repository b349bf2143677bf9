/*
 * Drives MSFlexGrid through its grid-style calls and checks the result through the Qt model and
 * view beneath it. The two count differently: grid positions include the heading row and fixed
 * columns, while the model holds neither the first heading row nor the fixed columns. Model row 0
 * is therefore grid row 1, and with one fixed column model column 0 is grid column 1. Several
 * tests start from the same heading and three guest rows, then change rows, colours, widths or the
 * selection; two others build their own grid to compare painted output or heading widths.
 */
#include <common/MSFlexGrid.h>

#include "CutTexts.h"
#include "WindowShot.h"

#include <QHeaderView>
#include <QLabel>
#include <QApplication>
#include <QMouseEvent>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>

#include <gtest/gtest.h>

namespace {

// A grid with one heading row and no fixed column, as the result grids use it.
void fillResultGrid(MSFlexGrid& grid)
{
    grid.setFixedCols(0);
    grid.setCols(3);
    // Only the heading row exists at this point, so the three AddItem calls land at grid rows 1 to
    // 3. Each tab in the added text starts the next column.
    grid.setRows(1);
    grid.setTextMatrix(0, 0, QStringLiteral("Date"));
    grid.setTextMatrix(0, 1, QStringLiteral("Guest"));
    grid.setTextMatrix(0, 2, QStringLiteral("Room"));
    grid.AddItem(QStringLiteral("2026/12/01\tSmith\t101"));
    grid.AddItem(QStringLiteral("2026/12/02\tJones\t102"));
    grid.AddItem(QStringLiteral("2026/12/03\tBrown\t103"));
}

TEST(MSFlexGridTest, HeadingRowAndFixedColumnAreHeadersNotDataRows)
{
    MSFlexGrid grid;
    fillResultGrid(grid);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Guest"));
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), QStringLiteral("Smith"));

    // Fixing column 0 moves it out of the model into the vertical header, so three grid columns
    // leave two in the model. Header section 2 belongs to grid row 3 and shows the last date. Grid
    // addresses do not shift: TextMatrix(3, 2) is still the third room.
    grid.setFixedCols(1);
    EXPECT_EQ(grid.model()->columnCount(), 2);
    EXPECT_EQ(grid.model()->headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("2026/12/03"));
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("103"));

    // A second fixed row is a grey row that cannot be selected.
    grid.setFixedRows(2);
    // Just the first fixed row becomes the horizontal header. The second stays in the model as row
    // 0 and loses its selectable flag, while model row 1, which is grid row 2, keeps it.
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 0)).testFlag(Qt::ItemIsSelectable));
    EXPECT_TRUE(grid.model()->flags(grid.model()->index(1, 0)).testFlag(Qt::ItemIsSelectable));
}

TEST(MSFlexGridTest, AddItemAndRemoveItemKeepTheHeadingRows)
{
    MSFlexGrid grid;
    fillResultGrid(grid);
    EXPECT_FALSE(grid.AddItem(QStringLiteral("x"), 0)) << "a row among the headings";
    EXPECT_FALSE(grid.AddItem(QStringLiteral("x"), 5)) << "past the end";
    // Inserting at 1, right below the heading, pushes Smith down to row 2. The text has two fields
    // for three columns, so the room cell reads as empty.
    ASSERT_TRUE(grid.AddItem(QStringLiteral("2026/12/09\tGreen"), 1));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("Green"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QString());
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("Smith"));

    // The number is tied to Smith at row 2. Once Green is removed from row 1, the same number must
    // be found at row 1.
    grid.setRowData(2, 4711);
    EXPECT_FALSE(grid.RemoveItem(0));
    ASSERT_TRUE(grid.RemoveItem(1));
    EXPECT_EQ(grid.RowData(1), 4711) << "row data moves with its row";
    // Smith, Jones and Brown are left at rows 1 to 3. Removing 3 before 2 keeps the second index
    // valid and leaves the heading and Smith, the smallest shape RemoveItem allows here.
    ASSERT_TRUE(grid.RemoveItem(3));
    ASSERT_TRUE(grid.RemoveItem(2));
    EXPECT_FALSE(grid.RemoveItem(1)) << "the last data row stays";
    EXPECT_EQ(grid.Rows(), 2);
}

TEST(MSFlexGridTest, CellColoursFollowFillStyle)
{
    MSFlexGrid grid;
    fillResultGrid(grid);
    // Row and Col come before RowSel and ColSel because setting the row pulls RowSel along with
    // it. The other order would lose the block, which here covers rows 1 to 2 and columns 0 to 1.
    grid.setRow(1);
    grid.setCol(0);
    grid.setRowSel(2);
    grid.setColSel(1);
    grid.setCellBackColor(255);
    EXPECT_EQ(grid.cellBackColorAt(1, 0), 255);
    EXPECT_EQ(grid.cellBackColorAt(2, 1), -1) << "single fill colours the current cell only";

    grid.setFillStyle(MSFlexGrid::FillStyle::Repeat);
    grid.setCellForeColor(16711680);
    for (int row = 1; row <= 2; ++row)
        for (int col = 0; col <= 1; ++col)
            EXPECT_EQ(grid.cellForeColorAt(row, col), 16711680) << row << "," << col;
    // Row 3 and column 2 lie just outside the block, so they still report -1, the value for a cell
    // without a colour of its own.
    EXPECT_EQ(grid.cellForeColorAt(3, 0), -1);
    EXPECT_EQ(grid.cellForeColorAt(1, 2), -1);
    // Colour numbers carry red in the lowest byte and blue in the third: 255 becomes QColor(255,
    // 0, 0) and 16711680, which is 0xFF0000, becomes QColor(0, 0, 255). Model index (0, 0) is grid
    // cell (1, 0).
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));

    // Moving the current row collapses the selection onto it.
    grid.setRow(3);
    EXPECT_EQ(grid.RowSel(), 3);
    // Repeat is still in force, so the colour fills the selection as it now stands: row 3 alone,
    // columns 0 to 1.
    grid.setCellForeColor(255);
    EXPECT_EQ(grid.cellForeColorAt(3, 0), 255);
    EXPECT_EQ(grid.cellForeColorAt(3, 1), 255) << "the column selection stays";
}

TEST(MSFlexGridTest, ClearEmptiesCellsAndColoursButKeepsTheShape)
{
    MSFlexGrid grid;
    fillResultGrid(grid);
    grid.setCellColors(2, 1, 255, 0);
    grid.Clear();
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cols(), 3);
    // The heading texts are cleared along with the data, so a caller that clears a grid has to
    // write its headings again.
    EXPECT_EQ(grid.TextMatrix(0, 1), QString());
    EXPECT_EQ(grid.TextMatrix(2, 1), QString());
    EXPECT_EQ(grid.cellForeColorAt(2, 1), -1);
}

TEST(MSFlexGridTest, ColWidthInTwipsAndZeroHides)
{
    MSFlexGrid grid;
    fillResultGrid(grid);
    // Fifteen twips make one pixel here, so 1500 twips give a column of 100 pixels.
    grid.setColWidth(1, 1500);
    grid.setColWidth(2, 0);
    EXPECT_EQ(grid.ColWidth(1), 1500);
    EXPECT_EQ(grid.columnWidth(1), 100);
    EXPECT_TRUE(grid.isColumnHidden(2));
    grid.AddItem(QStringLiteral("a\tb\tc"));
    // Shrinking to three rows and growing to six drops and creates rows, and neither may bring the
    // zero-width column back.
    grid.setRows(3);
    grid.setRows(6);
    EXPECT_TRUE(grid.isColumnHidden(2)) << "widths survive a change of size";
    grid.setColWidth(2, 600);
    EXPECT_FALSE(grid.isColumnHidden(2));
}

// A heading that the layout's twips cannot hold in the desk's font widens its column (set
// before or after the width); ColWidth keeps reporting what the layout asked for.
TEST(MSFlexGridTest, HeadingsTooWideForTheirTwipsWidenTheColumn)
{
    MSFlexGrid grid;
    grid.setCols(3);
    grid.setRows(2);
    grid.setFixedCols(1);
    // Columns 0 and 1 get their width before the heading text and column 2 after it, so both
    // orders are covered. 300 twips are 20 pixels, too narrow for these headings.
    grid.setColWidth(0, 300);
    grid.setTextMatrix(0, 0, QStringLiteral("Message Date & Time"));
    grid.setColWidth(1, 300);
    grid.setTextMatrix(0, 1, QStringLiteral("Room #"));
    grid.setTextMatrix(0, 2, QStringLiteral("Seconds Spent Viewing"));
    grid.setColWidth(2, 300);
    grid.resize(600, 200);
    // The grid is shown and its events are run so that the layout is done before widths and cut
    // texts are looked at.
    grid.show();
    QApplication::processEvents();
    // Both checks concern the same column: ColWidth takes grid column 1, while columnWidth takes
    // model column 0 because one column is fixed.
    EXPECT_EQ(grid.ColWidth(1), 300);
    EXPECT_GT(grid.columnWidth(0), 20);
    EXPECT_EQ(CutTexts(&grid), QStringList());
    // Zero must still hide the column although its long heading would otherwise widen it. Grid
    // column 2 is model column 1.
    grid.setColWidth(2, 0);
    EXPECT_TRUE(grid.isColumnHidden(1));
}

TEST(MSFlexGridTest, UserSelectionUpdatesRowAndCol)
{
    MSFlexGrid grid;
    fillResultGrid(grid);
    int changes = 0;
    QObject::connect(&grid, &MSFlexGrid::RowColChange, [&] { ++changes; });
    // The selection is moved through Qt's selection model, as a user would move it, not through
    // setRow. Model index (2, 1) is grid row 3, and a move that changes row and column together
    // must signal once.
    grid.selectionModel()->setCurrentIndex(grid.model()->index(2, 1), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Text(), QStringLiteral("Brown"));
    EXPECT_EQ(changes, 1);

    // A click tells where it landed in grid positions, heading row counted.
    grid.resize(400, 200);
    grid.show();
    // visualRect gives viewport coordinates, so the mouse events go to the viewport and not to the
    // grid itself. Model row 1 is the grid row 2 expected below.
    const QRect cell = grid.visualRect(grid.model()->index(1, 2));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Qt's buttons argument is the state after the event, so the left button counts as held on
        // the press and no longer on the release.
        QMouseEvent event(type, QPointF(cell.center()), grid.viewport()->mapToGlobal(QPointF(cell.center())),
                          Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        QApplication::sendEvent(grid.viewport(), &event);
    }
    EXPECT_EQ(grid.MouseRow(), 2);
    EXPECT_EQ(grid.MouseCol(), 2);
    EXPECT_EQ(grid.Row(), 2);

    grid.setSelectionMode(MSFlexGrid::SelectionMode::ByRow);
    grid.setRow(1);
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 3) << "a whole row is selected";
}

// The grid places its cells' texts without measuring them first: a screen of typical cells, with
// kerning pairs, accents, long and right-aligned texts, a fallback-font and a right-to-left text,
// colours and the highlighted row, looks pixel for pixel as Qt's own delegate paints it.
TEST(MSFlexGridTest, CellsPaintAsTheStandardDelegatePaintsThem)
{
    MSFlexGrid grid;
    grid.setFixedCols(0);
    grid.setCols(4);
    grid.setRows(1);
    const QStringList headings{QStringLiteral("Name"), QStringLiteral("Room"), QStringLiteral("Date"),
                               QStringLiteral("Description")};
    for (int col = 0; col < headings.size(); ++col)
        grid.setTextMatrix(0, col, headings.at(col));
    grid.setColWidth(0, 1800);
    grid.setColWidth(3, 2400);
    grid.setColAlignment(1, Qt::AlignRight);
    const QStringList rows{
        QStringLiteral("(V) AVAWAY To\t101\t2026/12/01\tDinner reservation for four at the harbour, window table"),
        QStringLiteral("M\u00fcller, Fran\u00e7oise  (CXL)\t1204\t2026/12/02\tTheatre tickets: \"Wil\" & co. 50%"),
        QStringLiteral("Wilkinson\t7\t2026/12/03\tTaxi 07:15 - airport, terminal 2; fee \u20ac45"),
        QStringLiteral("O'Brien-Yates\t\t\tfi fl ffi Ta Te Yo VA LT"),
        QStringLiteral("\u05e9\u05dc\u05d5\u05dd Cohen\t12\t\t\u6771\u4eac tour, 2 guests"),
        QStringLiteral("Tab\u00a0kept\t\t2026/12/05\tx")};
    for (const QString& row : rows)
        grid.AddItem(row);
    grid.setCellColors(1, 0, 255, 12648447);
    grid.setCellColors(2, 3, 16711680, 65535);
    // Row 3 is selected across all four columns, so highlighted cells are part of the comparison
    // too.
    grid.setRow(3);
    grid.setCol(0);
    grid.setColSel(3);
    grid.resize(520, 200);
    grid.show();
    QApplication::processEvents();

    // The grid's own painting has to be grabbed before the delegate is replaced. Size, contents
    // and selection stay the same between the two grabs, so a differing pixel comes from the
    // delegate.
    const QImage ours = grid.grab().toImage();
    EXPECT_FALSE(SaveWindowShot(&grid, QStringLiteral("MSFlexGridCells")).isEmpty());
    // A view does not take ownership of its item delegate, so this one has to live at least until
    // the second grab is done.
    QStyledItemDelegate standard;
    grid.setItemDelegate(&standard);
    const QImage qts = grid.grab().toImage();
    EXPECT_EQ(ours, qts);
}

TEST(MSFlexGridTest, Picture)
{
    MSFlexGrid grid;
    fillResultGrid(grid);
    grid.setFixedCols(1);
    // The corner above the fixed column belongs to neither header, so its heading is shown by a
    // separate label, found here by its object name.
    auto* corner = grid.findChild<QLabel*>(QStringLiteral("cornerCell"));
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->text(), QStringLiteral("Date")) << "the heading of the fixed column";
    grid.setColWidth(0, 1500);
    grid.setCellColors(2, 1, 255, 12648447);
    grid.resize(400, 160);
    EXPECT_FALSE(SaveWindowShot(&grid, QStringLiteral("MSFlexGrid")).isEmpty());
}

} // namespace
