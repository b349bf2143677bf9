#include <printing/engine/ReportBuilder.h>
#include <printing/engine/Units.h>

#include <gtest/gtest.h>

namespace {

// Positions are compared within a point.
constexpr double kPoint = 20.0;

class BuilderPrinter : public PrinterSink
{
public:
    void print(const ReportDocument& document) override { documents.append(document); }
    QList<ReportDocument> documents;
};

struct LengthCase
{
    QVariant value;
    std::optional<double> twips;
};

TEST(ReportUnits, LengthsAndPatterns)
{
    const LengthCase cases[] = {
        {QStringLiteral("1.0in"), 1440},       {QStringLiteral(".5in"), 720}, {QStringLiteral("8pt"), 160},
        {QStringLiteral(" 2.54cm "), 1440},    {QStringLiteral("720"), 720},  {1440, 1440},
        {QStringLiteral("abc"), std::nullopt}, {QString(), std::nullopt},     {QVariant(), std::nullopt},
    };
    for (const LengthCase& c : cases) {
        const auto twips = Units::parseLength(c.value);
        ASSERT_EQ(twips.has_value(), c.twips.has_value()) << c.value.toString().toStdString();
        if (twips) {
            EXPECT_NEAR(*twips, *c.twips, 0.01) << c.value.toString().toStdString();
        }
    }
    EXPECT_EQ(Units::inchText(0.5), QStringLiteral(".5in"));
    EXPECT_EQ(Units::inchText(0.75), QStringLiteral(".8in"));
    EXPECT_EQ(Units::inchText(1), QStringLiteral("1.0in"));
    EXPECT_EQ(Units::inchText(0.04), QStringLiteral(".0in"));
    EXPECT_EQ(Units::percentText(0.85), QStringLiteral("85%"));
}

TEST(ReportBuilder, ParagraphsFlowDownThePageInOrderAndAlign)
{
    ReportBuilder vp;
    vp.setMarginLeft(QStringLiteral("1.0in"));
    vp.setMarginRight(QStringLiteral("1.0in"));
    vp.setMarginTop(QStringLiteral("1.0in"));
    vp.BeginDocument();
    vp.WriteParagraph(QStringLiteral("Left"));
    vp.setTextAlign(1);
    vp.WriteParagraph(QStringLiteral("Centred"));
    vp.setTextAlign(2);
    vp.WriteParagraph(QStringLiteral("Right"));
    vp.setTextAlign(7); // code mod 3 = 1: centred
    vp.WriteParagraph(QString());
    vp.WriteParagraph(QStringLiteral("One\nTwo"));
    vp.EndDocument();

    const ReportDocument& doc = vp.document();
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_EQ(doc.texts(), QStringList({QStringLiteral("Left"), QStringLiteral("Centred"), QStringLiteral("Right"),
                                        QStringLiteral("One"), QStringLiteral("Two")}));
    const PageItem* left = doc.findText(QStringLiteral("Left"));
    const PageItem* centred = doc.findText(QStringLiteral("Centred"));
    const PageItem* right = doc.findText(QStringLiteral("Right"));
    const PageItem* one = doc.findText(QStringLiteral("One"));
    const PageItem* two = doc.findText(QStringLiteral("Two"));
    const double line = left->box.height();
    EXPECT_NEAR(left->box.left(), 1440, kPoint);
    EXPECT_NEAR(left->box.top(), 1440, kPoint);
    EXPECT_NEAR(centred->box.center().x(), 12240 / 2.0, kPoint);
    EXPECT_NEAR(right->box.right(), 12240 - 1440, kPoint);
    EXPECT_NEAR(centred->box.top(), 1440 + line, kPoint);
    // The empty paragraph is a blank line; the line feed breaks the next one.
    EXPECT_NEAR(one->box.top(), 1440 + 4 * line, kPoint);
    EXPECT_NEAR(two->box.top(), one->box.bottom(), kPoint);
    EXPECT_NEAR(one->box.center().x(), 12240 / 2.0, kPoint);
}

TEST(ReportBuilder, SpacingInlineTextAndPositions)
{
    ReportBuilder vp;
    vp.BeginDocument();
    vp.setSpaceAbove(QStringLiteral(".5in"));
    vp.setParagraphSpacing(QStringLiteral("10pt"));
    vp.WriteParagraph(QStringLiteral("First"));
    vp.setSpaceAbove(0);
    vp.WriteParagraph(QStringLiteral("Second"));
    const double y = vp.CurrentY();
    vp.WriteText(QStringLiteral("Name:"));
    const double afterName = vp.CurrentX();
    vp.setCurrentY(y);
    vp.setCurrentX(QStringLiteral("4in"));
    vp.WriteText(QStringLiteral("Value"));
    vp.WriteParagraph(QStringLiteral(" end"));
    vp.WriteParagraph(QStringLiteral("Next"));
    vp.EndDocument();

    const ReportDocument& doc = vp.document();
    const PageItem* first = doc.findText(QStringLiteral("First"));
    const PageItem* second = doc.findText(QStringLiteral("Second"));
    EXPECT_NEAR(first->box.top(), 1440 + 720, kPoint);
    EXPECT_NEAR(second->box.top(), first->box.bottom() + 200, kPoint);
    const PageItem* name = doc.findText(QStringLiteral("Name:"));
    const PageItem* value = doc.findText(QStringLiteral("Value"));
    const PageItem* end = doc.findText(QStringLiteral(" end"));
    EXPECT_NEAR(name->box.right(), afterName, 1);
    EXPECT_NEAR(value->box.top(), name->box.top(), 1);
    EXPECT_NEAR(value->box.left(), 4 * 1440, 1);
    EXPECT_NEAR(end->box.left(), value->box.right(), 1);
    EXPECT_NEAR(doc.findText(QStringLiteral("Next"))->box.top(), value->box.bottom() + 200, kPoint);
}

TEST(ReportBuilder, LongParagraphsWrapWithinTheMarginsAndOverflowOntoNewPages)
{
    ReportBuilder vp;
    QList<PageStartReason> starts;
    vp.setPageStartHandler([&] {
        starts = vp.document().pageStarts;
        vp.WriteParagraph(QStringLiteral("Heading"));
    });
    vp.BeginDocument();
    QString words;
    for (int i = 0; i < 1500; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    vp.WriteParagraph(words);
    vp.EndDocument();

    const ReportDocument& doc = vp.document();
    ASSERT_GE(doc.pages.size(), 2);
    EXPECT_EQ(starts.first(), PageStartReason::BeginDocument);
    EXPECT_EQ(doc.pageStarts.last(), PageStartReason::Overflow);
    for (int page = 0; page < doc.pages.size(); ++page) {
        // The handler's heading comes first on every page, the report's text after it.
        ASSERT_FALSE(doc.texts(page).isEmpty());
        EXPECT_EQ(doc.texts(page).first(), QStringLiteral("Heading"));
        for (const PageItem& item : doc.pages[page].items) {
            EXPECT_GE(item.box.left(), 1440 - 1);
            EXPECT_LE(item.box.right(), 12240 - 1440 + 1);
            EXPECT_LE(item.box.bottom(), 15840 - 1440 + 1);
        }
    }
    // Every word is there once, in order.
    QString joined = doc.texts().mid(1).join(QLatin1Char(' '));
    joined.remove(QStringLiteral("Heading "));
    EXPECT_EQ(joined, words.trimmed());
}

TEST(ReportBuilder, PageStartSettingsApplyToThePageBeingBegun)
{
    ReportBuilder vp;
    vp.setPaperSize(1);
    vp.setPageStartHandler([&] {
        vp.setPaperSize(9);
        vp.setMarginTop(QStringLiteral("0.5in"));
        vp.setCurrentY(QStringLiteral("3in"));
    });
    vp.BeginDocument();
    vp.WriteParagraph(QStringLiteral("Body"));
    vp.NewPage();
    vp.setPageStartHandler({});
    vp.setOrientation(1);
    vp.NewPage();
    vp.EndDocument();

    const ReportDocument& doc = vp.document();
    ASSERT_EQ(doc.pages.size(), 3);
    EXPECT_EQ(doc.pages[0].paperSize, 9);
    EXPECT_NEAR(doc.pages[0].size.width(), 11906, 1);
    EXPECT_NEAR(doc.findText(QStringLiteral("Body"))->box.top(), 3 * 1440, 1);
    EXPECT_EQ(doc.pageStarts[1], PageStartReason::NewPage);
    EXPECT_NEAR(doc.pages[2].size.width(), 16838, 1); // landscape A4
}

TEST(ReportBuilder, PaperCodesAndUserSizes)
{
    struct PaperCase
    {
        int code;
        double width, height;
    };
    for (const PaperCase& c : {PaperCase{1, 12240, 15840}, PaperCase{7, 10440, 15120}, PaperCase{9, 11906, 16838},
                               PaperCase{5, 12240, 15840}}) {
        ReportBuilder vp;
        vp.setPaperSize(c.code);
        EXPECT_NEAR(vp.PageWidth(), c.width, 1) << c.code;
        EXPECT_NEAR(vp.PageHeight(), c.height, 1) << c.code;
    }
    ReportBuilder vp;
    vp.setPageWidth(QStringLiteral("4in"));
    vp.setPageHeight(QStringLiteral("6in"));
    EXPECT_EQ(vp.PaperSize(), 256);
    EXPECT_NEAR(vp.PageWidth(), 5760, 1);
    EXPECT_NEAR(vp.PageHeight(), 8640, 1);
}

TEST(ReportBuilder, NamedStylesRestoreEverySetting)
{
    ReportBuilder vp;
    vp.setFontName(QStringLiteral("Tahoma"));
    vp.setFontSize(14);
    vp.setFontBold(true);
    vp.setFontItalic(true);
    vp.setTextAlign(7);
    vp.setSpaceAbove(QStringLiteral(".2in"));
    vp.setParagraphSpacing(QStringLiteral(".1in"));
    vp.setMarginLeft(QStringLiteral(".5in"));
    vp.setMarginRight(QStringLiteral(".5in"));
    vp.setHeader(QStringLiteral("a|b|c"));
    vp.setHdrFontName(QStringLiteral("Arial"));
    vp.setHdrFontSize(9);
    vp.setHdrFontBold(true);
    vp.DefineStyle(QStringLiteral("Title"));

    vp.setFontName(QStringLiteral("Arial"));
    vp.setFontSize(10);
    vp.setFontBold(false);
    vp.setFontItalic(false);
    vp.setTextAlign(0);
    vp.setSpaceAbove(0);
    vp.setParagraphSpacing(0);
    vp.setMarginLeft(QStringLiteral("1in"));
    vp.setMarginRight(QStringLiteral("1in"));
    vp.setHeader(QString());
    vp.setHdrFontBold(false);
    vp.setTableBorder(7);
    vp.ApplyStyle(QStringLiteral("Title"));

    EXPECT_EQ(vp.FontName(), QStringLiteral("Tahoma"));
    EXPECT_EQ(vp.FontSize(), 14);
    EXPECT_TRUE(vp.FontBold());
    EXPECT_TRUE(vp.FontItalic());
    EXPECT_EQ(vp.TextAlign(), 7);
    EXPECT_EQ(vp.SpaceAbove(), 288);
    EXPECT_EQ(vp.ParagraphSpacing(), 144);
    EXPECT_EQ(vp.MarginLeft(), 720);
    EXPECT_EQ(vp.MarginRight(), 720);
    EXPECT_EQ(vp.Header(), QStringLiteral("a|b|c"));
    EXPECT_EQ(vp.HdrFontSize(), 9);
    EXPECT_TRUE(vp.HdrFontBold());
    EXPECT_EQ(vp.TableBorder(), 7); // the border is the table's, not the style's
    EXPECT_EQ(vp.currentStyle(), QStringLiteral("Title"));

    // An unknown style is a skippable failure that changes nothing.
    vp.ApplyStyle(QStringLiteral("Nothing"));
    EXPECT_EQ(vp.FontName(), QStringLiteral("Tahoma"));
    ASSERT_EQ(vp.skippedErrors().size(), 1);
    EXPECT_EQ(vp.skippedErrors().first().number, 1004);
}

TEST(ReportBuilder, PageHeaderPartsAndPageNumbers)
{
    ReportBuilder vp;
    vp.setHeader(QStringLiteral("1/2/2024\n10:30 am\n|Line one\nLine two|Page: %d\nThe Team\n"));
    vp.BeginDocument();
    vp.WriteParagraph(QStringLiteral("Body"));
    vp.NewPage();
    vp.EndDocument();

    const ReportDocument& doc = vp.document();
    ASSERT_EQ(doc.pages.size(), 2);
    EXPECT_EQ(doc.headerTexts(0),
              QStringList({QStringLiteral("1/2/2024"), QStringLiteral("10:30 am"), QStringLiteral("Line one"),
                           QStringLiteral("Line two"), QStringLiteral("Page: 1"), QStringLiteral("The Team")}));
    EXPECT_TRUE(doc.headerTexts(1).contains(QStringLiteral("Page: 2")));
    for (const PageItem& item : doc.pages[0].items) {
        if (item.header) {
            EXPECT_LE(item.box.bottom(), 1440); // above the top margin
        }
    }
    const auto headerItem = [&](const QString& text) {
        for (const PageItem& item : doc.pages[0].items) {
            if (item.header && item.text == text)
                return item;
        }
        return PageItem();
    };
    EXPECT_NEAR(headerItem(QStringLiteral("1/2/2024")).box.left(), 1440, 1);
    EXPECT_NEAR(headerItem(QStringLiteral("Line one")).box.center().x(), 6120, 1);
    EXPECT_NEAR(headerItem(QStringLiteral("Page: 1")).box.right(), 12240 - 1440, 1);
}

TEST(ReportBuilder, PicturesLinesAndRectangles)
{
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ReportBuilder vp;
    vp.BeginDocument();
    vp.DrawPicture(logo, QStringLiteral("3.5in"), QStringLiteral(".5in"), QStringLiteral("50%"), QStringLiteral("50%"));
    vp.DrawPicture(logo, 0, 0, QStringLiteral("2in"), 1440);
    vp.DrawPicture(QImage(), 0, 0, QStringLiteral("100%"), QStringLiteral("100%"));
    vp.DrawLine(0, 100, 1000, 100);
    vp.setFillColor(0x0000FF); // red as red + 256 x green + 65536 x blue
    vp.DrawRectangle(10, 10, 200, 300);
    vp.DrawPicture(logo, QStringLiteral("nowhere"), 0);
    vp.EndDocument();

    const QList<PageItem>& items = vp.document().pages.first().items;
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].kind, ItemKind::Picture);
    EXPECT_EQ(items[0].box, QRectF(5040, 720, 1500, 750)); // 200 x 100 pixels are 3000 x 1500 twips
    EXPECT_EQ(items[1].box, QRectF(0, 0, 2880, 1440));
    EXPECT_EQ(items[2].kind, ItemKind::Line);
    EXPECT_EQ(items[3].kind, ItemKind::Rect);
    EXPECT_EQ(items[3].color, QColor(Qt::red));
    EXPECT_EQ(vp.skippedErrors().size(), 1);
}

TEST(ReportBuilder, InvalidValuesAreSkippedOrStopTheReport)
{
    ReportBuilder vp;
    vp.setFontSize(12);
    vp.setFontSize(-3);
    vp.setTextAlign(-1);
    vp.setMarginLeft(QStringLiteral("wide"));
    vp.setTableBorder(3);
    vp.setExportFormat(2);
    EXPECT_EQ(vp.FontSize(), 12);
    EXPECT_EQ(vp.MarginLeft(), 1440);
    EXPECT_EQ(vp.skippedErrors().size(), 5);

    vp.setErrorMode(ReportBuilder::ErrorMode::Stop);
    try {
        vp.setFontSize(0);
        FAIL() << "stop mode throws";
    } catch (const ReportError& error) {
        EXPECT_EQ(error.number, 1004);
    }
}

TEST(ReportBuilder, PrintsOnlyAFinishedDocument)
{
    BuilderPrinter printer;
    {
        ReportBuilder vp;
        vp.setPrinterSink(&printer);
        vp.EndDocument(); // without a document: nothing happens
        vp.setPreviewMode(false);
        vp.BeginDocument();
        vp.WriteParagraph(QStringLiteral("Printed"));
        vp.PrintDocument(false);
        EXPECT_TRUE(printer.documents.isEmpty()); // printing waits for the end of the document
        vp.EndDocument();
        vp.EndDocument();
        ASSERT_EQ(printer.documents.size(), 1);
        EXPECT_EQ(printer.documents.first().texts(), QStringList({QStringLiteral("Printed")}));
    }
    {
        ReportBuilder vp;
        vp.setPrinterSink(&printer);
        vp.BeginDocument();
        vp.WriteParagraph(QStringLiteral("Unfinished"));
        vp.PrintDocument(false);
        // A report that stops here never ends its document: nothing reaches the printer.
    }
    EXPECT_EQ(printer.documents.size(), 1);
}

} // namespace
