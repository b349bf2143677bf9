/*
 * Drives ReportBuilder through table printing and checks the laid-out page items. The tests follow
 * one order: BeginDocument, BeginTable, TableCell calls for size, format and text, EndTable,
 * EndDocument, and then document() is read for items, texts and boxes. Rows and columns count from
 * 1, and positions are in twips, 1440 to the inch. TableCell needs an open table: a call after
 * EndTable adds nothing to the document and ends up among the skipped errors.
 */
#include <printing/engine/ReportBuilder.h>

#include <gtest/gtest.h>

namespace {

// Returns the first text item of that cell in page order, or null when the cell printed no text.
// The table > 0 test keeps ordinary paragraphs from matching. The pointer leads into doc, so it is
// good only while doc's pages stay unchanged, and page is written only on a match.
const PageItem* cellText(const ReportDocument& doc, int row, int col, int* page = nullptr)
{
    for (int index = 0; index < doc.pages.size(); ++index) {
        for (const PageItem& item : doc.pages[index].items) {
            if (item.kind == ItemKind::Text && item.table > 0 && item.row == row && item.col == col) {
                if (page)
                    *page = index;
                return &item;
            }
        }
    }
    return nullptr;
}

TEST(ReportTable, CellsSitInTheirColumnsWithWidthsAlignmentAndEmphasis)
{
    ReportBuilder vp;
    vp.BeginDocument();
    vp.BeginTable();
    vp.TableCell(Tc::Cols, 3);
    vp.TableCell(Tc::Rows, 2);
    // Widths are accepted as text with a unit or as a plain number of twips: 2in is 2880 and
    // column 2 gets 1440. Column 3 has none set, so it gets 9360 - 2880 - 1440 = 5040 of the 9360
    // twips between the margins.
    vp.TableCell(Tc::ColWidth, vpAll, 1, QStringLiteral("2in"));
    vp.TableCell(Tc::ColWidth, vpAll, 2, 1440);
    vp.TableCell(Tc::CellAlign, vpAll, 3, 2);     // whole column right-aligned
    vp.TableCell(Tc::FontBold, 1, 1, 1, 3, true); // heading row
    vp.TableCell(Tc::CellBackColor, 1, 1, 1, 3, 0xC0C0C0);
    vp.TableCell(Tc::FontBold, 1, 3, false); // a later cell setting wins over the block
    vp.TableCell(Tc::Text, 1, 1, QStringLiteral("Name"));
    vp.TableCell(Tc::Text, 1, 3, QStringLiteral("Amount"));
    vp.TableCell(Tc::Text, 2, 1, QStringLiteral("Smith"));
    vp.TableCell(Tc::Text, 2, 3, QStringLiteral("12.50"));
    // Left without a value, the call reads the cell instead of setting it.
    EXPECT_EQ(vp.TableCell(Tc::Text, 2, 1).toString(), QStringLiteral("Smith"));
    vp.EndTable();
    vp.WriteParagraph(QStringLiteral("After"));
    vp.EndDocument();

    const ReportDocument& doc = vp.document();
    const PageItem* name = cellText(doc, 1, 1);
    const PageItem* amount = cellText(doc, 1, 3);
    const PageItem* smith = cellText(doc, 2, 1);
    const PageItem* value = cellText(doc, 2, 3);
    ASSERT_TRUE(name && amount && smith && value);
    EXPECT_TRUE(name->font.bold);
    EXPECT_FALSE(amount->font.bold);
    EXPECT_FALSE(smith->font.bold);
    // 60 twips is the gap between a cell's edge and its text, seen here on the left of column 1
    // and below on the right of column 3.
    EXPECT_NEAR(name->box.left(), 1440 + 60, 1);
    // Column 3 takes what is left of the 6.5 inches between the margins and is right-aligned.
    EXPECT_NEAR(value->box.right(), 12240 - 1440 - 60, 1);
    EXPECT_GT(smith->box.top(), name->box.top());
    int backgrounds = 0;
    for (const PageItem& item : doc.pages[0].items)
        backgrounds += item.kind == ItemKind::Rect && item.color == QColor(0xC0, 0xC0, 0xC0);
    // Cell (1,2) has no text but still gets its background, hence three rectangles, not two.
    EXPECT_EQ(backgrounds, 3);
    EXPECT_GT(doc.findText(QStringLiteral("After"))->box.top(), smith->box.bottom());
    EXPECT_EQ(doc.texts(), QStringList({QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Smith"),
                                        QStringLiteral("12.50"), QStringLiteral("After")}));
}

TEST(ReportTable, ALongTableBreaksWithThePageStartFirstOnEachNewPage)
{
    ReportBuilder vp;
    int starts = 0;
    // Set before BeginDocument so that page one is counted too; starts can then equal the page
    // count.
    vp.setPageStartHandler([&] {
        ++starts;
        vp.WriteParagraph(QStringLiteral("Title"));
    });
    vp.BeginDocument();
    vp.BeginTable();
    vp.TableCell(Tc::Cols, 2);
    vp.TableCell(Tc::Rows, 10); // rows written beyond the declared ten are kept
    for (int row = 1; row <= 150; ++row) {
        vp.TableCell(Tc::Text, row, 1, QString::number(row));
        vp.TableCell(Tc::Text, row, 2, QStringLiteral("Row %1").arg(row));
    }
    EXPECT_EQ(vp.TableCell(Tc::Rows, vpAll, vpAll).toInt(), 150);
    vp.EndTable();
    vp.EndDocument();

    const ReportDocument& doc = vp.document();
    ASSERT_GE(doc.pages.size(), 3);
    EXPECT_EQ(starts, doc.pages.size());
    int lastRow = 0;
    for (int page = 0; page < doc.pages.size(); ++page) {
        const QStringList texts = doc.texts(page);
        EXPECT_EQ(texts.first(), QStringLiteral("Title")) << page;
        // Rows continue in order, none lost or repeated, and none runs into the bottom margin.
        for (const PageItem& item : doc.pages[page].items) {
            // Only column 1 is followed, so a row counts once although it has two text items.
            if (item.table && item.col == 1) {
                EXPECT_EQ(item.row, lastRow + 1);
                lastRow = item.row;
                EXPECT_LE(item.box.bottom(), 15840 - 1440);
                EXPECT_GT(item.box.top(), doc.pages[page].items.first().box.top());
            }
        }
    }
    // Together with the step of one checked above, ending on 150 shows that no row is missing at
    // the end either.
    EXPECT_EQ(lastRow, 150);
}

TEST(ReportTable, ASkippableFailureLeavesOnlyThatCellEmpty)
{
    ReportBuilder vp;
    vp.BeginDocument();
    vp.BeginTable();
    vp.TableCell(Tc::Cols, 2);
    vp.TableCell(Tc::Rows, 1);
    vp.TableCell(Tc::Text, 1, 1, QStringLiteral("kept"));
    vp.TableCell(Tc::Text, 1, 3, QStringLiteral("beyond the columns"));
    // The rejected font size must not spoil its cell: the text set next still prints.
    vp.TableCell(Tc::CellFontSize, 1, 2, -4);
    vp.TableCell(Tc::Text, 1, 2, QStringLiteral("also kept"));
    vp.TableCell(Tc::Text, -1, 1, QStringLiteral("no such row"));
    vp.EndTable();
    vp.TableCell(Tc::Text, 1, 1, QStringLiteral("no table"));
    vp.EndDocument();

    EXPECT_EQ(vp.document().texts(), QStringList({QStringLiteral("kept"), QStringLiteral("also kept")}));
    // The four are column 3 of 2, the negative font size, row -1 and the write after EndTable.
    EXPECT_EQ(vp.skippedErrors().size(), 4);
    for (const ReportError& error : vp.skippedErrors())
        EXPECT_EQ(error.number, 1004);
}

TEST(ReportTable, SpansBordersAndPictures)
{
    QImage photo(40, 20, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    ReportBuilder vp;
    vp.BeginDocument();
    vp.setTableBorder(7);
    vp.BeginTable();
    vp.TableCell(Tc::Cols, 3);
    vp.TableCell(Tc::ColWidth, vpAll, vpAll, QStringLiteral("1in"));
    vp.TableCell(Tc::Text, 1, 1, QStringLiteral("Across two"));
    vp.TableCell(Tc::ColSpan, 1, 1, 2);
    vp.TableCell(Tc::Text, 1, 2, QStringLiteral("hidden under the span"));
    vp.TableCell(Tc::Text, 1, 3, QStringLiteral("C"));
    vp.TableCell(Tc::Picture, 2, 1, QVariant::fromValue(photo));
    vp.TableCell(Tc::PictureAlign, 2, 1, 1);
    vp.TableCell(Tc::CellAlign, 2, 3, 4); // centred both ways
    vp.TableCell(Tc::Text, 2, 3, QStringLiteral("mid"));
    vp.EndTable();
    vp.EndDocument();

    const ReportDocument& doc = vp.document();
    EXPECT_EQ(doc.texts(), QStringList({QStringLiteral("Across two"), QStringLiteral("C"), QStringLiteral("mid")}));
    EXPECT_NEAR(cellText(doc, 1, 3)->box.left(), 1440 + 2 * 1440 + 60, 1);
    const PageItem* mid = cellText(doc, 2, 3);
    // Column 3 runs from 4320 to 5760, so its middle is 5040.
    EXPECT_NEAR(mid->box.center().x(), 1440 + 2.5 * 1440, 1);
    int lines = 0;
    const PageItem* picture = nullptr;
    for (const PageItem& item : doc.pages[0].items) {
        lines += item.kind == ItemKind::Line;
        if (item.kind == ItemKind::Picture)
            picture = &item;
    }
    // Without the span, row 1 would have three ruled cells and the count would be 24.
    EXPECT_EQ(lines, 5 * 4); // every cell ruled: two in row 1, three in row 2
    ASSERT_TRUE(picture);
    EXPECT_NEAR(picture->box.width(), 1440 - 120, 1); // scaled to the cell's inner width
    // Cell (2,3) is centred vertically, so its text sits level with the picture's middle, give or
    // take 20 twips.
    EXPECT_NEAR(mid->box.center().y(), picture->box.center().y(), 20);
}

} // namespace
