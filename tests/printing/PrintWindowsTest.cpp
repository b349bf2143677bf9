/*
 * Tests the print windows from request to result: which report a window runs, which commands and
 * logo it offers, and whether the pages stay on screen or go to the printer, a PDF step or an
 * export file. A test registers a small report, fills the shared request and loads a window, which
 * runs the report at once, so the document can be read straight after. Boxes land in the scripted
 * prompt and printouts in a recording printer. The printer sink and the clock are shared beyond
 * one test, so the fixture sets them before each test and undoes both afterwards.
 */
#include <printing/engine/ReportDispatch.h>
#include <printing/engine/PrintOptions.h>
#include <printing/engine/ReportFrame.h>
#include <printing/frmPrintLH.h>
#include <printing/frmPrintObj.h>
#include <printing/frmPrintPanel.h>

#include <common/Clock.h>

#include "DbTest.h"
#include "ScriptedPrompt.h"
#include "WindowShot.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Keeps a copy of what is printed, in order, so a test can check how often and with what text
// without a real printer. The list is not emptied within a test, so later counts include earlier
// printouts.
class WindowPrinter : public PrinterSink
{
public:
    void print(const ReportDocument& document) override { documents.append(document); }
    QList<ReportDocument> documents;
};

// Registers a report for the length of a test.
class WindowReport
{
public:
    // Window and name together identify the registration, so both are kept for the destructor.
    WindowReport(PrintWindow window, const QString& name, ReportEntry entry) : m_window(window), m_name(name)
    {
        RegisterReport(window, name, std::move(entry));
    }
    // The registry outlives the test, and a report left behind could be found by a later test. The
    // object must be a named variable: a temporary would unregister at the end of its own
    // statement.
    ~WindowReport() { UnregisterReport(m_window, m_name); }

private:
    PrintWindow m_window;
    QString m_name;
};

// Wraps a body in the report frame and makes a registry entry of it. The procedure name overwrites
// the one in the options, because the error boxes quote it. The rtf flag belongs to the entry and
// decides about the RTF command; options.rtf is a separate switch the caller sets.
ReportEntry framed(const QString& procedure, FrameOptions options, ReportBody body, bool rtf = false)
{
    options.procedure = procedure;
    return {procedure, rtf, Framed(options, std::move(body))};
}

class PrintWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The earlier sink is kept so that TearDown can restore it while the fixture still exists;
        // otherwise the default would point at a destroyed printer.
        previousPrinter = setDefaultPrinterSink(&printer);
        // A fixed time makes the date in the window title predictable: Tuesday, March 5, 2024.
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
        request.options.conciergeName = QStringLiteral("Manager");
        request.options.lhPaperSize = 1;
        request.options.reportPaperSize = 1;
    }
    void TearDown() override
    {
        setDefaultPrinterSink(previousPrinter);
        // An empty function takes the fixed time away again.
        Clock::setNow({});
    }
    // Form_Load runs the report before this returns, so reports must be registered and options set
    // beforehand. The request belongs to the fixture: an option changed for one load still holds
    // for the next load in the same test.
    template <typename Window> std::unique_ptr<Window> load(const QString& name)
    {
        request.reportName = name;
        auto window = std::make_unique<Window>(request);
        window->Form_Load();
        return window;
    }

    ScriptedPrompt prompt;
    WindowPrinter printer;
    PrinterSink* previousPrinter = nullptr;
    PrintRequest request;
};

TEST_F(PrintWindowsTest, OneNameRunsTheProcedureOfEachWindowAndOnlyInItsExactCase)
{
    // The text is captured by value because the body runs only when a window loads, long after
    // this call has returned.
    const auto writer = [](const QString& text) {
        return framed(QStringLiteral("Dual"), {}, [text](ReportJob& job) { job.vp.WriteParagraph(text); });
    };
    // Both entries stay registered side by side. If the registry went by name alone, the two
    // windows could not give different texts below.
    WindowReport lh(PrintWindow::LH, QStringLiteral("PrintDual"), writer(QStringLiteral("letterhead")));
    WindowReport obj(PrintWindow::Obj, QStringLiteral("PrintDual"), writer(QStringLiteral("standard")));

    EXPECT_EQ(load<frmPrintLH>(QStringLiteral("PrintDual"))->vp->document().texts(),
              QStringList{QStringLiteral("letterhead")});
    EXPECT_EQ(load<frmPrintObj>(QStringLiteral("PrintDual"))->vp->document().texts(),
              QStringList{QStringLiteral("standard")});

    for (const QString& name : {QStringLiteral("printdual"), QStringLiteral("PRINTDUAL"), QStringLiteral("NoSuch")}) {
        // A name that finds no report is not an error: the window stays open without pages, keeps
        // its usual title and shows no box.
        const auto window = load<frmPrintObj>(name);
        EXPECT_TRUE(window->vp->document().pages.isEmpty()) << name.toStdString();
        EXPECT_FALSE(window->closedByItself());
        EXPECT_EQ(window->windowTitle(),
                  QStringLiteral("The Quorvel Print Preview - Manager - Tuesday, March 5, 2024"));
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_F(PrintWindowsTest, TheRtfCommandShowsOnlyForRtfReports)
{
    // The body writes nothing, since only the entry's rtf flag, the last argument, matters here.
    const ReportEntry entry = framed(
        QStringLiteral("PrintContactD"), {}, [](ReportJob&) {}, true);
    WindowReport contact(PrintWindow::LH, QStringLiteral("PrintContactD"), entry);
    WindowReport plain(PrintWindow::LH, QStringLiteral("PrintPlain"),
                       framed(QStringLiteral("PrintPlain"), {}, [](ReportJob&) {}));
    // isHidden tells whether the button itself was hidden. isVisible would be false for both
    // reports, because the windows are never shown.
    EXPECT_FALSE(load<frmPrintLH>(QStringLiteral("PrintContactD"))->cmdRTF->isHidden());
    EXPECT_TRUE(load<frmPrintLH>(QStringLiteral("PrintPlain"))->cmdRTF->isHidden());
    // With this option on, even a report whose rtf flag is set loses the command.
    request.options.mapPointInstalled = true;
    EXPECT_TRUE(load<frmPrintLH>(QStringLiteral("PrintContactD"))->cmdRTF->isHidden());
}

TEST_F(PrintWindowsTest, LogoFilesFollowTheAlternateLogoAndTheLetterheadSwitch)
{
    struct LogoCase
    {
        bool useLogo1, logo1Exists, logoExists, useLHLogo;
        bool letterhead, standard; // a logo loaded by frmPrintLH, by frmPrintObj
    };
    // The switch for the letterhead logo counts only for the primary logo: in the second case it
    // is off and frmPrintLH still loads the alternate one, while in the third the primary logo
    // loads in frmPrintObj alone.
    const LogoCase cases[] = {
        {true, false, true, true, false, false}, // the alternate logo never falls back to the primary one
        {true, true, true, false, true, true},   {false, false, true, false, false, true},
        {false, false, true, true, true, true},  {false, false, false, true, false, false},
    };
    for (const LogoCase& c : cases) {
        // Each case needs a folder without the pictures of the case before. The last one expects
        // no logo at all, although earlier cases saved picQRLogo.gif.
        const QString folder = TestScratchFolder(QStringLiteral("logos"));
        QImage picture(30, 10, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // Qt reads GIF but does not write it, so the format is named; going by the file extension,
        // the save would fail.
        if (c.logo1Exists)
            picture.save(folder + QStringLiteral("picQRLogo1.gif"), "PNG");
        if (c.logoExists)
            picture.save(folder + QStringLiteral("picQRLogo.gif"), "PNG");
        request.options.networkPath = folder;
        request.options.useLogo1 = c.useLogo1;
        request.options.useLHLogo = c.useLHLogo;
        // No report is registered under this name, so the logo has to come from loading the window
        // and not from running a report.
        EXPECT_EQ(!load<frmPrintLH>(QStringLiteral("None"))->state().picLogo.isNull(), c.letterhead);
        EXPECT_EQ(!load<frmPrintObj>(QStringLiteral("None"))->state().picLogo.isNull(), c.standard);
    }
}

TEST_F(PrintWindowsTest, WithoutPreviewThePrinterGetsTheDocumentAndNoWindowShows)
{
    WindowReport report(PrintWindow::Obj, QStringLiteral("PrintQuick"),
                        framed(QStringLiteral("PrintQuick"), {},
                               [](ReportJob& job) { job.vp.WriteParagraph(QStringLiteral("on paper")); }));
    WindowReport preview(PrintWindow::LH, QStringLiteral("PrintPreview"),
                         framed(QStringLiteral("PrintPreview"), {},
                                [](ReportJob& job) { job.vp.WriteParagraph(QStringLiteral("logo page")); }));
    // Show takes a PrintAsk and not the fixture's request, so the report font is set through these
    // globals.
    gReportFontName = QStringLiteral("Arial");
    gReportFontSize = QStringLiteral("10");
    frmPrintObj::Show({.reportName = QStringLiteral("PrintQuick"), .noPreviewOnce = true});
    ASSERT_EQ(printer.documents.size(), 1);
    EXPECT_EQ(printer.documents.first().texts(), QStringList{QStringLiteral("on paper")});
    EXPECT_TRUE(prompt.modalWindows().isEmpty());

    // The same through the letterhead window, and an unknown name: nothing printed, nothing shown.
    const PrintAsk unknown{.reportName = QStringLiteral("Unknown"), .noPreviewOnce = true};
    // With no report found there is no document to print, and the wish for no preview still keeps
    // the window from opening. The count stays at the one printout made above.
    frmPrintLH::Show(unknown);
    frmPrintPanel::Show(unknown);
    EXPECT_EQ(printer.documents.size(), 1);
    EXPECT_TRUE(prompt.modalWindows().isEmpty());

    // The logo preview is always shown.
    int shown = 0;
    // Counts only letterhead windows, so another modal window would not satisfy the check.
    prompt.onModal([&shown](QObject* window) {
        shown += qobject_cast<frmPrintLH*>(window) != nullptr;
        return 1;
    });
    // The request asks for no preview, yet the window must open for this report name.
    frmPrintLH::Show({.reportName = QStringLiteral("PrintPreview"), .noPreviewOnce = true});
    EXPECT_EQ(shown, 1);
}

TEST_F(PrintWindowsTest, ARequestIsMadeFromItsAskAloneAndLeavesNothingForTheNext)
{
    // The column headings of a QTableWidget are not among its rows. In the request's grid they
    // become row 0, so the item set at row 1 is found at row 2.
    QTableWidget grid(3, 2);
    grid.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Room")});
    grid.setItem(1, 0, new QTableWidgetItem(QStringLiteral("Lee")));
    QList<qint32> notified;
    const PrintRequest first = MakePrintRequest(
        {.reportName = QStringLiteral("PrintGuestArrivals"),
         .reportTitle = QStringLiteral("Guest Arrivals"),
         .description = QStringLiteral("Arrivals of today"),
         .selection = QStringLiteral("Where Arrival is today"),
         .grid = &grid,
         .gridRow = 2,
         .noPreviewOnce = true,
         .useLHLogoOnce = true,
         .entriesNotified = [&notified](const QList<qint32>& logIds, const QString&) { notified = logIds; }});
    EXPECT_EQ(first.reportName, QStringLiteral("PrintGuestArrivals"));
    EXPECT_EQ(first.reportTitle, QStringLiteral("Guest Arrivals"));
    EXPECT_EQ(first.description, QStringLiteral("Arrivals of today"));
    EXPECT_EQ(first.selection, QStringLiteral("Where Arrival is today"));
    ASSERT_EQ(first.grid.rows(), 4); // the heading row and the three rows
    EXPECT_EQ(first.grid.text(2, 0), QStringLiteral("Lee"));
    EXPECT_EQ(first.gridRow, 2);
    EXPECT_TRUE(first.noPreview());
    // The one-time switch reaches this request's options only; the global checked next must stay
    // off, or later jobs would get the logo too.
    EXPECT_TRUE(first.options.useLHLogo) << "the logo of this one job, the site's option off";
    EXPECT_FALSE(gUseLHLogo);
    ASSERT_TRUE(first.entriesNotified);
    // The callback must pass through unchanged: calling it on the request fills the caller's own
    // list.
    first.entriesNotified({7, 9}, QStringLiteral("Left Message"));
    EXPECT_EQ(notified, (QList<qint32>{7, 9}));
    EXPECT_FALSE(first.printForm.present);

    // The next ask names its report only: nothing of the first reaches it, and a row without a
    // grid asks for no row.
    const PrintRequest next = MakePrintRequest({.reportName = QStringLiteral("PrintMessage"), .gridRow = 3});
    EXPECT_TRUE(next.reportTitle.isEmpty());
    EXPECT_TRUE(next.description.isEmpty());
    EXPECT_TRUE(next.selection.isEmpty());
    EXPECT_EQ(next.grid.rows(), 0);
    // The ask named row 3, but without a grid there is nothing to count rows in, so it becomes 0.
    EXPECT_EQ(next.gridRow, 0);
    EXPECT_FALSE(next.noPreview());
    EXPECT_FALSE(next.options.useLHLogo);
    EXPECT_FALSE(next.entriesNotified);
}

// The same failing body runs under both handlers, so the difference in text and printouts comes
// from the handler alone.
TEST_F(PrintWindowsTest, HandlerAStopsWithItsBoxAndHandlerBSkipsTheFailedStep)
{
    const ReportBody body = [](ReportJob& job) {
        job.vp.WriteParagraph(QStringLiteral("before"));
        job.vp.setFontSize(-1); // a value the builder cannot use
        job.vp.WriteParagraph(QStringLiteral("after"));
    };
    FrameOptions stop;
    stop.handler = FrameOptions::Handler::A;
    // The registered name differs from the procedure name on purpose: the box must quote
    // PrintLostItem, the name given to the frame.
    WindowReport a(PrintWindow::LH, QStringLiteral("ZUROPrintLostItem"),
                   framed(QStringLiteral("PrintLostItem"), stop, body));
    WindowReport b(PrintWindow::Obj, QStringLiteral("PrintShoppingList"),
                   framed(QStringLiteral("PrintShoppingList"), {}, body));
    // Without a preview a report that completes goes to the printer, so the printer's list shows
    // which reports ran to their end.
    request.noPreviewOnce = true;

    // The answer has to be queued before the load, because the box comes up while the report runs.
    prompt.answer(Prompt::Answer::Ok);
    const auto lostItem = load<frmPrintLH>(QStringLiteral("ZUROPrintLostItem"));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().first().icon, Prompt::Icon::Exclamation);
    EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("Occurred at:  PrintLostItem of Form frmPrintLH")));
    EXPECT_TRUE(prompt.texts().first().startsWith(QStringLiteral("Error: 1004")));
    EXPECT_EQ(lostItem->vp->document().texts(), QStringList{QStringLiteral("before")});
    EXPECT_TRUE(printer.documents.isEmpty());

    // Handler B is the default. The message count stays at 1, so the bad font size was passed over
    // without a box and the second paragraph still printed.
    load<frmPrintObj>(QStringLiteral("PrintShoppingList"));
    EXPECT_EQ(prompt.messages().size(), 1);
    ASSERT_EQ(printer.documents.size(), 1);
    EXPECT_EQ(printer.documents.first().texts(), (QStringList{QStringLiteral("before"), QStringLiteral("after")}));

    // Any other failure ends the report in the box of the procedure's layout, unprinted.
    FrameOptions other;
    // This report also has the default handler, yet a thrown ReportError is not skipped like the
    // font size was. The layout changes only the wording: "Error 3021 (...)" with a procedure
    // line, in place of "Error: 1004" with "Occurred at:".
    other.errorLayout = FrameOptions::ErrorLayout::Procedure;
    WindowReport messages(PrintWindow::Obj, QStringLiteral("PrintLogbookMessages"),
                          framed(QStringLiteral("PrintLogbookMessages"), other, [](ReportJob& job) {
                              job.vp.WriteParagraph(QStringLiteral("row"));
                              throw ReportError{3021, QStringLiteral("No current record")};
                          }));
    prompt.answer(Prompt::Answer::Ok);
    load<frmPrintObj>(QStringLiteral("PrintLogbookMessages"));
    ASSERT_EQ(prompt.texts().size(), 2);
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("Error 3021 (No current record)\r\nProcedure: PrintLogbookMessages "
                                                    "of Form frmPrintObj"));
    // Still the one document of the shopping list; the paragraph written before the error is not
    // printed.
    EXPECT_EQ(printer.documents.size(), 1);
}

TEST_F(PrintWindowsTest, PrintToPdfPrintsAndThenRunsThePdfCommand)
{
    FrameOptions options;
    options.printToPdf = true;
    WindowReport report(PrintWindow::Obj, QStringLiteral("PrintRentalCharges"),
                        framed(QStringLiteral("PrintRentalCharges"), options,
                               [](ReportJob& job) { job.vp.WriteParagraph(QStringLiteral("charges")); }));
    request.printToPDF = true;
    request.reportName = QStringLiteral("PrintRentalCharges");
    // Built by hand and not through load, because createPdf must be replaced between construction
    // and Form_Load.
    frmPrintObj window(request);
    int pdfs = 0;
    window.job().createPdf = [&] {
        // Checked inside the callback, since a count taken after the load could not tell which
        // step came first.
        EXPECT_EQ(printer.documents.size(), 1); // printed first
        ++pdfs;
    };
    window.Form_Load();
    EXPECT_EQ(pdfs, 1);
    EXPECT_EQ(printer.documents.size(), 1);
}

TEST_F(PrintWindowsTest, RtfModeWritesTheExportFileAndHandsItToTheShell)
{
    FrameOptions options;
    options.rtf = true;
    WindowReport report(PrintWindow::Obj, QStringLiteral("PrintEventList"),
                        framed(
                            QStringLiteral("PrintEventList"), options,
                            [](ReportJob& job) { job.vp.WriteParagraph(QStringLiteral("An event")); }, true));
    request.options.workAreaPath = TestScratchFolder(QStringLiteral("work"));
    request.reportName = QStringLiteral("PrintEventList");
    frmPrintObj window(request);
    QStringList opened;
    window.job().openFile = [&opened](const QString& path) { opened << path; };
    window.Form_Load();
    // The frame allows RTF, but the window is not in RTF mode yet, so the first run exports
    // nothing.
    EXPECT_TRUE(opened.isEmpty());
    // The mode is set on the window's state and the report is run again on the same job, this time
    // into the file.
    window.state().mRTFMode = true;
    FindReport(PrintWindow::Obj, QStringLiteral("PrintEventList"))->run(window.job());
    ASSERT_EQ(opened, QStringList{request.options.workAreaPath + QStringLiteral("Export.rtf")});
    EXPECT_TRUE(QFile::exists(opened.first()));
    // The export settings must be cleared after the run, or a later run in this window would still
    // write to the file.
    EXPECT_TRUE(window.vp->builder().ExportFile().isEmpty());
    EXPECT_EQ(window.vp->builder().ExportFormat(), 0);
}

} // namespace

namespace {

TEST_F(PrintWindowsTest, PreviewWindowsShowTheirPages)
{
    // A staff list through the grid report, as the staff-language window asks for it.
    request.reportTitle = QStringLiteral("German Language Skills");
    request.description = QStringLiteral("List those with German Language Skills");
    request.grid.fixedRows = 1;
    // The staff grid ends in a spacer and a hidden column, which the report leaves out.
    request.grid.cells = {{QStringLiteral("Zedodidur Name"), QStringLiteral("Telephone"), QStringLiteral("Job Title"),
                           QString(), QString()}};
    for (int row = 1; row <= 60; ++row)
        request.grid.cells << QStringList{QStringLiteral("Staff member %1").arg(row),
                                          QStringLiteral("555-01%1").arg(row), QStringLiteral("Concierge"), QString(),
                                          QStringLiteral("x")};
    // The widths match the five columns: the 240 is the spacer and the 0 the hidden column.
    request.grid.colWidths = {2400, 1500, 2000, 240, 0};
    request.grid.colAlignments = {1, 1, 7, 1, 1};
    // No WindowReport is made for this name, so the test needs ReportLandscape to be in the
    // registry already.
    const auto list = load<frmPrintObj>(QStringLiteral("ReportLandscape"));
    const ReportDocument& doc = list->vp->document();
    ASSERT_EQ(doc.pages.size(), 2);
    EXPECT_EQ(doc.texts(1).first(), request.description); // repeated on every page
    EXPECT_EQ(doc.pages[0].orientation, 1);
    EXPECT_EQ(doc.findText(QStringLiteral("Zedodidur Name"))->font.bold, true);
    // 720 + 3 * 2550 - 60 = 8310 is the right edge of the third column less its padding. The
    // grid's own widths, 2400 + 1500 + 2000, would give 6560, so the report must lay the columns
    // out anew.
    EXPECT_NEAR(doc.findText(QStringLiteral("Concierge"))->box.right(), 720 + 3 * 2550 - 60, 1); // right-aligned
    list->resize(1000, 700);
    SaveWindowShot(list.get(), QStringLiteral("frmPrintObj"));

    // A letter with the logo on letterhead.
    const QString folder = TestScratchFolder(QStringLiteral("letter"));
    QImage logo(160, 60, QImage::Format_RGB32);
    logo.fill(QColor(0x20, 0x40, 0x80));
    logo.save(folder + QStringLiteral("picQRLogo.gif"), "PNG");
    request.options.networkPath = folder;
    request.options.useLHLogo = true;
    request.options.reportFontName = QStringLiteral("Times New Roman");
    request.options.reportFontSize = QStringLiteral("11");
    WindowReport letter(
        PrintWindow::LH, QStringLiteral("PrintLetter"),
        framed(
            QStringLiteral("PrintLetter"),
            [] {
                // The lambda is called on the spot to fill the options inside the argument list.
                FrameOptions options;
                options.letterheadMargins = true;
                options.logoBlock = true;
                return options;
            }(),
            [](ReportJob& job) {
                job.vp.ApplyStyle(QStringLiteral("Normal"));
                job.vp.WriteParagraph(QStringLiteral("March 5, 2024"));
                job.vp.WriteParagraph(QString());
                job.vp.WriteParagraph(QStringLiteral("Dear Mr. and Mrs. Smith,"));
                job.vp.WriteParagraph(QString());
                job.vp.WriteParagraph(QStringLiteral(
                    "Thank you for choosing our hotel. Your table at Le Cirque is confirmed for "
                    "eight o'clock this evening; a car will wait at the main entrance at half past seven."));
                job.vp.WriteParagraph(QString());
                // The style holds for the paragraphs that follow, so it is changed just before the
                // closing line.
                job.vp.ApplyStyle(QStringLiteral("NormalRight"));
                job.vp.WriteParagraph(QStringLiteral("The Concierge Team"));
            },
            true));
    // These may be set after the registration, since the frame needs them only when the window
    // loads.
    request.options.lhLeftMargin = 1;
    request.options.lhRightMargin = 1;
    request.options.lhTopMargin = 1;
    request.options.lhBottomMargin = 1;
    request.options.logoLeftMargin = 3;
    request.options.logoRightMargin = 0.5;
    request.options.logoAspect = 1;
    const auto window = load<frmPrintLH>(QStringLiteral("PrintLetter"));
    const ReportDocument& letterDoc = window->vp->document();
    // The position checked next is 0.5 + 0.625 + 0.1 = 1.225 inches, or 1764 twips, give or take
    // 72. The plain top margin of one inch is 1440, so a body that ignored the logo would fail.
    ASSERT_EQ(letterDoc.pages.size(), 1);
    // The body starts 0.1 inch below the logo (60 pixels at 96 per inch).
    EXPECT_NEAR(letterDoc.findText(QStringLiteral("March 5, 2024"))->box.top(), (0.5 + 60 / 96.0 + 0.1) * 1440, 72);
    EXPECT_FALSE(window->cmdRTF->isHidden());
    window->resize(800, 900);
    SaveWindowShot(window.get(), QStringLiteral("frmPrintLH"));
}

} // namespace
