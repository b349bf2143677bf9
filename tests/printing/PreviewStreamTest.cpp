// The preview of a long document: the first page at once, the rest laid out beside the window in
// slices, the same pages as a document laid out whole, and Close stopping the work.

#include <printing/engine/PagePainter.h>
#include <printing/engine/ReportDispatch.h>
#include <printing/engine/ReportFrame.h>
#include <printing/frmPrintLH.h>
#include <printing/frmPrintObj.h>

#include <common/CardMasking.h>

#include "DbTest.h"
#include "ScriptedPrompt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString kCard = QStringLiteral("4111 1111 1111 1111");

// A list of 'rows' rows under a page header, framed by lines: a bold heading row, a text beyond
// Latin-1 in row 3, a card number in row 5, a cell spanning three rows, descriptions that wrap; a closing paragraph when asked.
ReportBody longList(int rows, bool closing)
{
    return [rows, closing](ReportJob& job) {
        ReportBuilder& vp = job.vp;
        vp.setHeader(QStringLiteral("Due and Overdue||Page %d"));
        vp.BeginTable();
        vp.TableCell(Tc::Cols, 3);
        vp.TableCell(Tc::Rows, rows);
        vp.TableCell(Tc::ColWidth, vpAll, 3, vpAll, 3, QStringLiteral("3in"));
        vp.TableCell(Tc::FontBold, 1, 1, 1, 3, true);
        vp.setTableBorder(8);
        for (int row = 1; row <= rows; ++row) {
            vp.TableCell(Tc::Text, row, 1, QStringLiteral("Entry %1").arg(row));
            vp.TableCell(Tc::Text, row, 2, row == 5 ? QStringLiteral("Card ") + kCard : QStringLiteral("Room 12"));
            vp.TableCell(Tc::Text, row, 3,
                         row == 3       ? QStringLiteral("Tea at the \u6771\u4EAC lounge, \u00E0 la carte")
                         : row % 4 == 0 ? QStringLiteral("Dinner for four at the harbour bistro, a window table "
                                                       "asked for, the car at the door at seven")
                                      : QStringLiteral("Theatre tickets"));
        }
        vp.TableCell(Tc::RowSpan, 10, 1, 3);
        vp.TableCell(Tc::CellBackColor, 12, 2, 0xCCFFCC);
        vp.EndTable();
        if (closing)
            vp.WriteParagraph(QStringLiteral("End of the list"));
    };
}

class PreviewStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (bool closing : {false, true}) {
            const QString name = closing ? QStringLiteral("PrintLongClosed") : QStringLiteral("PrintLong");
            FrameOptions options;
            options.procedure = name;
            RegisterReport(PrintWindow::Obj, name, {name, false, Framed(options, longList(kRows, closing))});
        }
        request.options.reportPaperSize = 1;
    }
    void TearDown() override
    {
        UnregisterReport(PrintWindow::Obj, QStringLiteral("PrintLong"));
        UnregisterReport(PrintWindow::Obj, QStringLiteral("PrintLongClosed"));
    }
    template <typename Window = frmPrintObj> std::unique_ptr<Window> load(const QString& name, bool streaming)
    {
        request.reportName = name;
        auto window = std::make_unique<Window>(request);
        window->setStreaming(streaming);
        window->Form_Load();
        return window;
    }

    static constexpr int kRows = 400;
    ScriptedPrompt prompt;
    PrintRequest request;
};

void expectSamePages(const ReportDocument& streamed, const ReportDocument& whole)
{
    ASSERT_EQ(streamed.pages.size(), whole.pages.size());
    EXPECT_EQ(streamed.pageStarts, whole.pageStarts);
    for (int index = 0; index < whole.pages.size(); ++index) {
        const Page a = streamed.page(index);
        const Page b = whole.page(index);
        EXPECT_EQ(a.size, b.size);
        ASSERT_EQ(a.items.size(), b.items.size()) << "page " << index;
        for (int at = 0; at < b.items.size(); ++at) {
            const PageItem& x = a.items[at];
            const PageItem& y = b.items[at];
            EXPECT_TRUE(x.kind == y.kind && x.box == y.box && x.text == y.text && x.font == y.font &&
                        x.color == y.color && x.style == y.style && x.table == y.table && x.row == y.row &&
                        x.col == y.col && x.header == y.header && x.picture == y.picture)
                << "page " << index << " item " << at << ": " << x.text.toStdString();
        }
    }
}

// A PDF file without the moment it was made.
QByteArray pdfWithoutDate(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf("/CreationDate");
    if (at >= 0)
        bytes.remove(at, bytes.indexOf('\n', at) - at);
    return bytes;
}

TEST_F(PreviewStreamTest, TheFirstPageShowsAtOnceAndThePageCountGrowsAsTheRestIsLaidOut)
{
    const int wholePages = int(load(QStringLiteral("PrintLong"), false)->vp->document().pages.size());
    ASSERT_GT(wholePages, 6);

    const auto window = load(QStringLiteral("PrintLong"), true);
    ASSERT_TRUE(window->layingOut());
    // The first page is finished and shown, header and all; the second is being filled.
    EXPECT_EQ(window->vp->pageCount(), 1);
    EXPECT_EQ(window->vp->document().pages.size(), 2);
    EXPECT_TRUE(window->vp->document().texts(0).contains(QStringLiteral("Entry 1")));
    EXPECT_EQ(window->vp->document().headerTexts(0),
              (QStringList{QStringLiteral("Due and Overdue"), QStringLiteral("Page 1")}));
    EXPECT_TRUE(window->vp->builder().isOpen());

    // A row at a time: the count shown never falls and reaches the whole document's.
    QList<int> counts{window->vp->pageCount()};
    while (window->layingOut()) {
        window->vp->builder().continueLayout(0);
        window->vp->refresh();
        if (window->vp->pageCount() != counts.last())
            counts << window->vp->pageCount();
    }
    EXPECT_EQ(counts.size(), wholePages);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(counts.last(), wholePages);
    EXPECT_EQ(window->vp->lblPage->text(), QStringLiteral("Page 1 of %1").arg(wholePages));
    EXPECT_FALSE(window->vp->builder().isOpen());

    // Left to itself, the window's own timer lays the rest out between events.
    const auto shown = load(QStringLiteral("PrintLong"), true);
    ASSERT_TRUE(shown->layingOut());
    const QDeadlineTimer deadline(20000);
    while (shown->layingOut() && !deadline.hasExpired())
        QCoreApplication::processEvents();
    EXPECT_FALSE(shown->layingOut());
    EXPECT_EQ(shown->vp->pageCount(), wholePages);
}

TEST_F(PreviewStreamTest, CloseStopsTheLayoutAndEndsTheDocumentWhereItStands)
{
    const auto window = load(QStringLiteral("PrintLong"), true);
    ASSERT_TRUE(window->layingOut());
    window->vp->builder().continueLayout(0);
    window->cmdExit_Click();
    EXPECT_TRUE(window->closedByItself());
    EXPECT_FALSE(window->layingOut());
    EXPECT_FALSE(window->vp->builder().isOpen());
    const qsizetype pages = window->vp->document().pages.size();
    EXPECT_EQ(pages, 2);
    // The page it stopped on has its header too; nothing more comes of the window's events.
    EXPECT_EQ(window->vp->document().headerTexts(1).value(1), QStringLiteral("Page 2"));
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(window->vp->document().pages.size(), pages);
}

TEST_F(PreviewStreamTest, AStreamedDocumentHasThePagesAndThePdfOfTheWholeLayout)
{
    for (const QString& name : {QStringLiteral("PrintLong"), QStringLiteral("PrintLongClosed")}) {
        SCOPED_TRACE(name.toStdString());
        const auto whole = load(name, false);
        const auto streamed = load(name, true);
        // A report that writes after its table waits for the rows, as if they had been laid out at once.
        EXPECT_EQ(streamed->layingOut(), name == u"PrintLong");
        streamed->vp->completeLayout();
        EXPECT_FALSE(streamed->layingOut());
        EXPECT_TRUE(streamed->vp->document().pages.first().isPacked());
        EXPECT_FALSE(whole->vp->document().pages.first().isPacked());
        expectSamePages(streamed->vp->document(), whole->vp->document());
        EXPECT_EQ(streamed->vp->pageCount(), whole->vp->document().pages.size());

        const QString folder = TestScratchFolder(QStringLiteral("stream-pdf"));
        QString error;
        ASSERT_TRUE(PdfOutput::write(whole->vp->document(), folder + QStringLiteral("whole.pdf"), &error));
        // "Create PDF" of a window still laying out: the rest first, then the pages one by one.
        const auto pending = load(name, true);
        ASSERT_TRUE(pending->ctlPDF.ConvertDocument(pending->vp, folder + QStringLiteral("streamed.pdf"), &error));
        EXPECT_FALSE(pending->layingOut());
        const QByteArray expected = pdfWithoutDate(folder + QStringLiteral("whole.pdf"));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(pdfWithoutDate(folder + QStringLiteral("streamed.pdf")), expected);
    }
}

// Location sheets: each sheet's pages are headed by the location the window state names, and the
// report moves the state on to the next location before it starts the next sheet's page.
TEST_F(PreviewStreamTest, RowsLeftForLaterArePagedWithTheReportStateTheirTableHad)
{
    FrameOptions options;
    options.procedure = QStringLiteral("PrintLocationSheets");
    const ReportBody sheets = [](ReportJob& job) {
        ReportBuilder& vp = job.vp;
        for (int sheet = 0; sheet < 2; ++sheet) {
            vp.BeginTable();
            vp.TableCell(Tc::Cols, 2);
            vp.TableCell(Tc::Rows, 150);
            for (int row = 1; row <= 150; ++row) {
                vp.TableCell(Tc::Text, row, 1, QStringLiteral("%1:00").arg(row % 24));
                vp.TableCell(Tc::Text, row, 2, QStringLiteral("Slot %1 of sheet %2").arg(row).arg(sheet + 1));
            }
            vp.EndTable();
            if (sheet == 0) {
                job.state.mLocationIndex = 1;
                vp.NewPage();
            }
        }
    };
    RegisterReport(PrintWindow::LH, options.procedure,
                   {options.procedure, false, [options, sheets](ReportJob& job) {
                        job.state.mLocationNames = {QStringLiteral("North Lobby"), QStringLiteral("South Lobby")};
                        RunFramed(job, options, sheets);
                    }});
    const auto whole = load<frmPrintLH>(options.procedure, false);
    const auto streamed = load<frmPrintLH>(options.procedure, true);
    UnregisterReport(PrintWindow::LH, options.procedure);
    streamed->vp->completeLayout();
    const ReportDocument& document = whole->vp->document();
    ASSERT_GT(document.pages.size(), 4);
    // The first sheet's last page is still the north lobby's, the second sheet's first the south's.
    int south = -1;
    ASSERT_NE(document.findText(QStringLiteral("Slot 1 of sheet 2"), &south), nullptr);
    EXPECT_TRUE(document.texts(south - 1).contains(QStringLiteral("North Lobby")));
    EXPECT_TRUE(document.texts(south).contains(QStringLiteral("South Lobby")));
    expectSamePages(streamed->vp->document(), document);
}

TEST_F(PreviewStreamTest, ACardInAStreamedListPrintsMaskedAsTheMaskingHelperMasksIt)
{
    const auto window = load(QStringLiteral("PrintLong"), true);
    window->vp->completeLayout();
    const ReportDocument& document = window->vp->document();
    const QString masked = MaskOutgoingText(QStringLiteral("Card ") + kCard);
    ASSERT_NE(masked, QStringLiteral("Card ") + kCard);
    int page = -1;
    const PageItem* item = document.findText(masked, &page);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(item->row, 5);
    for (const QString& text : document.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("1111 1111"))) << text.toStdString();
}

} // namespace
