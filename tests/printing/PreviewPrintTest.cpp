/*
 * Drives the preview's page controls and its Print command on a five-page report with one
 * landscape page. The fixture registers that report, loads it into a shown window of fixed size
 * and forbids printing through the default printer. Turning and zooming are checked by reading
 * page rectangles against the scroll bars. For printing, a handler queued on the scripted prompt
 * plays the user in the print dialog and directs the output to a PDF file, which the poppler tools
 * read back for page order and paper. The handler and an expected prompt answer must therefore be
 * queued before Print runs.
 */
#include <printing/engine/ReportDispatch.h>
#include <printing/engine/ReportFrame.h>
#include <printing/frmPrintObj.h>
#include <printing/preview/PagePrinting.h>
#include <printing/preview/PreviewPages.h>

#include <common/Clock.h>

#include "DbTest.h"
#include "ScriptedPrompt.h"
#include "WindowShot.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

constexpr int kPages = 5;
constexpr int kLandscapePage = 3; // from 1

// Installed as the default printer: a print that arrives here has gone past the dialog and fails
// the test.
class NoPrinter : public PrinterSink
{
public:
    void print(const ReportDocument&) override { ADD_FAILURE() << "printed without a dialog"; }
};

// A tool that cannot be started gives an empty text, so the callers' lists come out empty and
// their comparisons fail. The wait is capped at 30 seconds.
QString runPoppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The body numbers of the PDF's pages ("Body of page 3" gives 3), in file order.
QList<int> printedBodies(const QString& path)
{
    QList<int> bodies;
    const QString text = runPoppler(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    static const QRegularExpression body(QStringLiteral("Body of page (\\d+)"));
    // pdftotext ends each page with a form feed, so three pages split into four pieces; the blank
    // last one is not a page.
    QStringList sheets = text.split(QLatin1Char('\f'));
    if (!sheets.isEmpty() && sheets.last().trimmed().isEmpty())
        sheets.removeLast();
    for (const QString& sheet : sheets) {
        const QRegularExpressionMatch match = body.match(sheet);
        // A sheet without the text counts as 0 instead of being dropped, so a blank page shows up
        // at its place in the list.
        bodies << (match.hasMatch() ? match.captured(1).toInt() : 0);
    }
    return bodies;
}

// The paper of each page of the PDF: true where it is landscape.
QList<bool> landscapeSheets(const QString& path, int count)
{
    QList<bool> sheets;
    // Given a last page, pdfinfo lists the sizes page by page up to it. A line with 792 x 612 is
    // landscape, one with 612 x 792 is not.
    const QString info = runPoppler(QStringLiteral("pdfinfo"), {QStringLiteral("-l"), QString::number(count), path});
    static const QRegularExpression size(QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+)"));
    for (auto match = size.globalMatch(info); match.hasNext();) {
        const QRegularExpressionMatch page = match.next();
        sheets << (page.captured(1).toDouble() > page.captured(2).toDouble());
    }
    return sheets;
}

// A report of five pages, the third one landscape.
void writePages(ReportJob& job)
{
    for (int page = 1; page <= kPages; ++page) {
        job.vp.WriteParagraph(QStringLiteral("Body of page %1").arg(page));
        // Stops before a page break that would add an empty sixth page.
        if (page == kPages)
            break;
        // At page 2 this turns the paper for page 3, and at page 3 it turns it back for page 4.
        job.vp.setOrientation(page + 1 == kLandscapePage ? 1 : 0); // the paper of the page begun next
        job.vp.NewPage();
    }
}

class PreviewPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousPrinter = setDefaultPrinterSink(&noPrinter);
        // A workstation with a printer, unless a case says otherwise.
        PagePrinting::setPrinterLookup([] { return true; });
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
        FrameOptions options;
        options.procedure = QStringLiteral("PrintPages");
        RegisterReport(PrintWindow::Obj, options.procedure, {options.procedure, false, Framed(options, writePages)});
        request.reportName = options.procedure;
        request.options.conciergeName = QStringLiteral("Manager");
        window = std::make_unique<frmPrintObj>(request);
        window->Form_Load();
        window->resize(1000, 700);
        window->show();
        // Lets the resize and show events through, since the tests compare pixel positions and
        // need the view at its final size.
        QCoreApplication::processEvents();
        folder = TestScratchFolder(QStringLiteral("preview-print"));
    }
    void TearDown() override
    {
        // The window goes first, while its report, printer sink and lookup are still in place. The
        // sink is a fixture member, so it must be taken out before the fixture ends.
        window.reset();
        UnregisterReport(PrintWindow::Obj, QStringLiteral("PrintPages"));
        setDefaultPrinterSink(previousPrinter);
        PagePrinting::setPrinterLookup(nullptr);
        Clock::setNow({});
    }

    PreviewControl* vp() const { return window->vp; }
    PreviewPages* pages() const { return window->vp->picPages; }
    // Where the page's top edge stands below the top of the view, in pixels.
    int pageTopInView(int page) const
    {
        // Pages count from 1 here but from 0 in pageRect. A page whose top lies at 812 in the
        // scrolled content stands at 12 when the bar is at 800.
        return pages()->pageRect(page - 1).top() - pages()->verticalScrollBar()->value();
    }
    // Answers the next print dialog: 'choose' does on the printer what the user chose in it.
    void answerPrintDialog(std::function<void(QPrinter&)> choose, int result = QDialog::Accepted)
    {
        // The handler runs later, when the dialog opens, so it holds its own copy of choose. What
        // choose refers to, such as a caller's path, must live until then.
        prompt.onModal([choose, result](QObject* shown) {
            auto* dialog = qobject_cast<QPrintDialog*>(shown);
            if (!dialog) {
                ADD_FAILURE() << "not the print dialog";
                // The cast keeps both returns of the lambda an int, which its deduced return type
                // needs.
                return int(QDialog::Rejected);
            }
            EXPECT_EQ(dialog->minPage(), 1);
            EXPECT_EQ(dialog->maxPage(), kPages);
            EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
            EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintCurrentPage));
            // Set before choose runs, so the file name given there names a PDF and no real printer
            // is used.
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            choose(*dialog->printer());
            return result;
        });
    }

    ScriptedPrompt prompt;
    NoPrinter noPrinter;
    PrinterSink* previousPrinter = nullptr;
    PrintRequest request;
    std::unique_ptr<frmPrintObj> window;
    QString folder;
};

TEST_F(PreviewPrintTest, TheCommandsTurnThePagesAndCountThem)
{
    ASSERT_EQ(vp()->pageCount(), kPages);
    const struct
    {
        const char* command;
        // Null in the first row, which checks the state right after loading.
        void (PreviewControl::*click)();
        int page;
    } steps[] = {
        {"load", nullptr, 1},
        {"next", &PreviewControl::cmdNextPage_Click, 2},
        {"next", &PreviewControl::cmdNextPage_Click, 3},
        {"last", &PreviewControl::cmdLastPage_Click, 5},
        {"next at the end", &PreviewControl::cmdNextPage_Click, 5},
        {"previous", &PreviewControl::cmdPreviousPage_Click, 4},
        {"first", &PreviewControl::cmdFirstPage_Click, 1},
        {"previous at the start", &PreviewControl::cmdPreviousPage_Click, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        if (step.click)
            (vp()->*step.click)();
        EXPECT_EQ(vp()->currentPage(), step.page);
        EXPECT_EQ(vp()->lblPage->text(), QStringLiteral("Page %1 of 5").arg(step.page));
        // Holds for the last page too, so the view must be able to scroll far enough to bring page
        // 5 to its top.
        EXPECT_EQ(pageTopInView(step.page), 12); // the page's top edge just below the view's top
        EXPECT_EQ(vp()->cmdFirstPage->isEnabled(), step.page > 1);
        EXPECT_EQ(vp()->cmdPreviousPage->isEnabled(), step.page > 1);
        EXPECT_EQ(vp()->cmdNextPage->isEnabled(), step.page < kPages);
        EXPECT_EQ(vp()->cmdLastPage->isEnabled(), step.page < kPages);
    }

    // Scrolling by hand: the page that fills most of the view is the current one.
    pages()->verticalScrollBar()->setValue(pages()->pageRect(3).top() + 40);
    // Index 3 is page 4. With 40 pixels of it scrolled off, it still fills most of the view.
    EXPECT_EQ(vp()->lblPage->text(), QStringLiteral("Page 4 of 5"));
    // Now about 40 pixels of page 4 are left at the top, and page 5 takes over.
    pages()->verticalScrollBar()->setValue(pages()->pageRect(3).bottom() - 40);
    EXPECT_EQ(vp()->lblPage->text(), QStringLiteral("Page 5 of 5"));
}

TEST_F(PreviewPrintTest, FitWidthWholePageAndZoomKeepTheCurrentPage)
{
    const QWidget* view = pages()->viewport();
    // A margin of 12 pixels on either side makes 24: a view 900 wide wants a page 876 wide.
    const auto fitsAcross = [&](int page) { return pages()->pageRect(page - 1).width() == view->width() - 24; };
    // The widest page, the landscape one, fills the width; the others stand centred.
    EXPECT_TRUE(vp()->cmdFitWidth->isChecked());
    EXPECT_TRUE(fitsAcross(kLandscapePage));
    EXPECT_LT(pages()->pageRect(0).width(), pages()->pageRect(kLandscapePage - 1).width());
    EXPECT_NEAR(pages()->pageRect(0).center().x(), pages()->pageRect(kLandscapePage - 1).center().x(), 1);

    vp()->cmdNextPage_Click();
    vp()->cmdWholePage_Click();
    EXPECT_TRUE(vp()->cmdWholePage->isChecked());
    EXPECT_FALSE(vp()->cmdFitWidth->isChecked());
    EXPECT_EQ(vp()->currentPage(), 2);
    // One zoom serves the whole document, so the tallest and the widest page must both fit, not
    // just the current one.
    for (int page = 1; page <= kPages; ++page) {
        const QRect area = pages()->pageRect(page - 1);
        EXPECT_LE(area.height(), view->height() - 24) << page;
        EXPECT_LE(area.width(), view->width() - 24) << page;
    }
    EXPECT_GE(pageTopInView(2), 0);
    EXPECT_LE(pageTopInView(2) + pages()->pageRect(1).height(), view->height());
    SaveWindowShot(window.get(), QStringLiteral("frmPrintObj-whole-page"));

    const double whole = pages()->zoom();
    vp()->cmdZoomIn_Click();
    EXPECT_NEAR(pages()->zoom(), whole * 1.25, 1e-9);
    // One step in and two out end one step below the start: whole * 1.25 / 1.25 / 1.25.
    vp()->cmdZoomOut_Click();
    vp()->cmdZoomOut_Click();
    EXPECT_NEAR(pages()->zoom(), whole / 1.25, 1e-9);
    // A zoom set by hand belongs to neither fit mode, so both buttons are released.
    EXPECT_FALSE(vp()->cmdWholePage->isChecked() || vp()->cmdFitWidth->isChecked());
    EXPECT_EQ(vp()->currentPage(), 2);
    // Thirty steps multiply by about 800, far beyond the upper limit of 4.0. Going down from 4.0
    // they would reach about 0.005, so the lower limit of 0.1 is met as well.
    for (int step = 0; step < 30; ++step)
        vp()->cmdZoomIn_Click();
    EXPECT_NEAR(pages()->zoom(), 4.0, 1e-9);
    EXPECT_GT(pages()->horizontalScrollBar()->maximum(), 0); // wider than the view: it scrolls across
    EXPECT_EQ(vp()->currentPage(), 2);
    for (int step = 0; step < 30; ++step)
        vp()->cmdZoomOut_Click();
    EXPECT_NEAR(pages()->zoom(), 0.1, 1e-9);

    vp()->cmdFitWidth_Click();
    EXPECT_TRUE(fitsAcross(kLandscapePage));
    EXPECT_EQ(pages()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(vp()->currentPage(), 2);
    EXPECT_GE(pages()->pageRect(1).bottom(), pages()->verticalScrollBar()->value()); // still in view
}

TEST_F(PreviewPrintTest, TheChosenPagesArePrintedOnTheirOwnPaper)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const struct
    {
        const char* name;
        QPrinter::PrintRange range;
        int from, to, copies;
        bool collate;
        int shown; // the page the preview shows
        QList<int> printed;
    } cases[] = {
        {"every page", QPrinter::AllPages, 0, 0, 1, true, 1, {1, 2, 3, 4, 5}},
        {"pages 2 to 4", QPrinter::PageRange, 2, 4, 1, true, 1, {2, 3, 4}},
        {"the page shown", QPrinter::CurrentPage, 0, 0, 1, true, 3, {3}},
        {"two sets of pages 3 to 4", QPrinter::PageRange, 3, 4, 2, true, 1, {3, 4, 3, 4}},
        {"each of pages 3 to 4 twice", QPrinter::PageRange, 3, 4, 2, false, 1, {3, 3, 4, 4}},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The prompt is not cleared between cases, so run numbers the file and is also the count
        // of dialogs opened so far.
        const QString path = folder + QStringLiteral("printed-%1.pdf").arg(++run);
        QFile::remove(path);
        // The page shown carries over from the case before, so start again from the first; showing
        // page 3 then takes two clicks.
        vp()->cmdFirstPage_Click();
        for (int page = 1; page < c.shown; ++page)
            vp()->cmdNextPage_Click();
        answerPrintDialog([&](QPrinter& printer) {
            printer.setOutputFileName(path);
            printer.setPrintRange(c.range);
            if (c.range == QPrinter::PageRange)
                printer.setFromTo(c.from, c.to);
            printer.setCopyCount(c.copies);
            printer.setCollateCopies(c.collate);
        });
        vp()->cmdPrint_Click();
        EXPECT_EQ(prompt.modalWindows().size(), run);
        EXPECT_EQ(printedBodies(path), c.printed);
        // Each sheet must have the paper of the page it carries: 3, 4, 3, 4 expects landscape,
        // portrait, landscape, portrait.
        QList<bool> landscape;
        for (int page : c.printed)
            landscape << (page == kLandscapePage);
        EXPECT_EQ(landscapeSheets(path, static_cast<int>(c.printed.size())), landscape);
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(vp()->pageCount(), kPages); // printing leaves the preview as it was
}

TEST_F(PreviewPrintTest, CtrlPOpensTheDialogAndACancelledDialogPrintsNothing)
{
    const QString path = folder + QStringLiteral("cancelled.pdf");
    QFile::remove(path);
    QAction* shortcut = nullptr;
    for (QAction* action : vp()->actions()) {
        if (action->shortcut() == QKeySequence(QStringLiteral("Ctrl+P")))
            shortcut = action;
    }
    ASSERT_TRUE(shortcut);
    EXPECT_EQ(vp()->cmdPrint->text(), QStringLiteral("&Print..."));
    // A file name is set although the dialog is refused, so the missing file shows that the
    // refusal counts, not the lack of a name.
    answerPrintDialog([&path](QPrinter& printer) { printer.setOutputFileName(path); }, QDialog::Rejected);
    // Triggering the action itself needs no key press, so the test does not depend on the window
    // having the focus.
    shortcut->trigger();
    EXPECT_EQ(prompt.modalWindows().size(), 1);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_F(PreviewPrintTest, APrinterThatFailsIsReportedAndThePreviewStays)
{
    const QString unreachable = folder + QStringLiteral("missing/folder/out.pdf");
    answerPrintDialog([&unreachable](QPrinter& printer) { printer.setOutputFileName(unreachable); });
    // Answers the message about the failure; the dialog itself is answered by the handler above.
    prompt.answer(Prompt::Answer::Ok);
    vp()->cmdPrint_Click();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().first().text, QStringLiteral("The document could not be printed:\r\n") + unreachable);
    EXPECT_EQ(prompt.messages().first().icon, Prompt::Icon::Exclamation);
    EXPECT_FALSE(window->closedByItself());
    EXPECT_EQ(vp()->document().pages.size(), kPages);

    // The same preview prints once the printer is put right.
    const QString path = folder + QStringLiteral("after-failure.pdf");
    QFile::remove(path);
    answerPrintDialog([&path](QPrinter& printer) { printer.setOutputFileName(path); });
    vp()->cmdPrint_Click();
    EXPECT_TRUE(QFile::exists(path));
    // Still the one message from the failed attempt: the second print added none.
    EXPECT_EQ(prompt.messages().size(), 1);
}

// Without a printer the dialog can offer a PDF file only: the desk is told why before it opens.
TEST_F(PreviewPrintTest, WithoutAPrinterPrintSaysWhyOnlyAPdfFileIsOffered)
{
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "printer" : "no printer");
        // Replaces the lookup from SetUp. The flag is captured by value because the lookup stays
        // installed after this round.
        PagePrinting::setPrinterLookup([installed] { return installed; });
        // Forgets the dialogs and messages of the round before, so the counts below belong to this
        // round.
        prompt.clear();
        const QString path = folder + QStringLiteral("no-printer.pdf");
        QFile::remove(path);
        if (!installed)
            prompt.answer(Prompt::Answer::Ok);
        answerPrintDialog([&path](QPrinter& printer) { printer.setOutputFileName(path); });
        vp()->cmdPrint_Click();
        EXPECT_EQ(prompt.modalWindows().size(), 1);
        EXPECT_TRUE(QFile::exists(path));
        if (installed) {
            EXPECT_TRUE(prompt.messages().isEmpty());
        } else {
            ASSERT_EQ(prompt.messages().size(), 1);
            EXPECT_EQ(prompt.messages().first().text,
                      QStringLiteral("No printer is set up on this workstation, so the document can be printed to a "
                                     "PDF file only.  Please ask your System Administrator to set one up."));
        }
    }
}

TEST_F(PreviewPrintTest, AnEmptyPreviewHasNothingToPrintOrTurn)
{
    // A name that is not registered gives a window without pages.
    request.reportName = QStringLiteral("NoSuchReport");
    frmPrintObj empty(request);
    empty.Form_Load();
    empty.vp->refresh();
    EXPECT_EQ(empty.vp->lblPage->text(), QStringLiteral("Page 0 of 0"));
    for (QToolButton* command : {empty.vp->cmdPrint, empty.vp->cmdFirstPage, empty.vp->cmdPreviousPage,
                                 empty.vp->cmdNextPage, empty.vp->cmdLastPage, empty.vp->cmdZoomIn})
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    // Calling the handlers directly bypasses the disabled buttons, so the handlers themselves must
    // cope with an empty document.
    empty.vp->cmdPrint_Click();
    empty.vp->cmdNextPage_Click();
    EXPECT_TRUE(prompt.modalWindows().isEmpty());
}

} // namespace
