#include <messages/frmNewsNote.h>

#include <common/MSFlexGrid.h>

#include "DbTest.h"
#include "WindowShot.h"

#include <platform/db/Sql.h>

#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class WhiteboardTest : public DbTest
{
protected:
    void addItem(int id, const QString& text, const QVariant& color, const QVariant& bold)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO NewsBook (NewsBookID, NewsItem, DisplayColor, FontBold) "
                                             "VALUES (?, ?, ?, ?)"),
                              {id, text, color, bold}));
    }
};

TEST_P(WhiteboardTest, EmptyWhiteboardShowsThirtyEmptyLines)
{
    frmNewsNote window;
    window.Form_Load();
    ASSERT_EQ(window.grdNews->rowCount(), 30);
    EXPECT_TRUE(window.grdNews->isColumnHidden(0));
    EXPECT_EQ(window.grdNews->columnWidth(1), 480);
    for (int row = 0; row < 30; ++row)
        EXPECT_EQ(window.grdNews->item(row, 1)->text(), QString());
}

TEST_P(WhiteboardTest, ItemsGoToTheirLinesInTheirColourAndWeight)
{
    addItem(1, QStringLiteral("Pool closed until noon"), 255, 1);
    addItem(3, QStringLiteral("Shuttle every 20 minutes"), QVariant(), QVariant());
    addItem(31, QStringLiteral("no line for this one"), QVariant(), 0);
    frmNewsNote window;
    window.Form_Load();
    EXPECT_TRUE(prompt.texts().isEmpty());
    QTableWidget* grid = window.grdNews;
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Pool closed until noon"));
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid->item(1, 1)->text(), QString());
    EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("Shuttle every 20 minutes"));
    EXPECT_EQ(grid->item(0, 1)->foreground().color(), MSFlexGrid::toQColor(255));
    EXPECT_TRUE(grid->item(0, 1)->font().bold());
    EXPECT_EQ(grid->item(2, 1)->foreground().style(), Qt::NoBrush); // the grid's own colour
    EXPECT_FALSE(grid->item(2, 1)->font().bold());
    SaveWindowShot(&window, QStringLiteral("frmNewsNote"));
}

QUORVEL_DB_TEST_SUITE(WhiteboardTest);

} // namespace
