/*
 * Runs small report bodies through the frame that the print windows share and checks what it adds:
 * paper, orientation, margins, styles, logo and the heading of each page. run() builds a ReportJob
 * around the fixture's builder, defines the styles of the chosen window, sets its page-start
 * handler and calls RunFramed with the body. The handler writes the headings whenever a page
 * begins, from the report's name, the request, the window state and the requester's controls.
 * Builder, request and state belong to the fixture, so a test that runs several reports has to
 * reset what the last one left.
 */
#include <printing/engine/PageSetup.h>
#include <printing/engine/ReportDispatch.h>
#include <printing/engine/ReportFrame.h>
#include <printing/engine/ReportStyles.h>

#include <common/Clock.h>

#include <gtest/gtest.h>

namespace {

// A print job on a builder of its own, with the window's styles and page-start handler, as the
// print windows set them up.
class PageSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
        // The two paper sizes differ so that a test can tell which of them a page was given.
        request.options.lhPaperSize = 1;
        request.options.reportPaperSize = 9;
        request.options.lhLeftMargin = 0.75;
        request.options.lhRightMargin = 0.5;
        request.options.lhBottomMargin = 1;
        request.selection = QStringLiteral("All contacts in Springfield");
    }
    void TearDown() override { Clock::setNow({}); }

    // Runs a report body in the window's frame.
    const ReportDocument& run(PrintWindow window, const QString& name, FrameOptions options,
                              const std::function<void(ReportJob&)>& body)
    {
        request.reportName = name;
        // The job is kept in the fixture because the page-start handler reads it again at each
        // page. Styles and handler are set before RunFramed, which may begin the first page at
        // once and would otherwise do so without them.
        job = std::make_unique<ReportJob>(ReportJob{vp, request, state, window, {}, {}});
        if (window == PrintWindow::LH) {
            DefineReportStyles(*job);
            vp.setPageStartHandler([this] { PageStartLH(*job); });
        } else {
            DefineReportHeaderObj(*job);
            vp.setPageStartHandler([this] { PageStartObj(*job); });
        }
        options.procedure = name;
        RunFramed(*job, options, body);
        // This is the builder's own document, not a copy, so a later run or a reset changes what
        // an earlier reference shows.
        return vp.document();
    }
    void provide(const QString& window, QHash<QString, QVariant> values)
    {
        // The function keeps its own copy of the values, so the caller's table may go. A control
        // that is not in it gives an invalid QVariant.
        request.context.add(window, [values](const QString& control) { return values.value(control); });
    }

    PrintRequest request;
    PrintWindowState state;
    ReportBuilder vp;
    std::unique_ptr<ReportJob> job;
};

// A body of 120 rows, long enough for at least three landscape pages. Only the first of the three
// columns has text, so each row can be found by its "Contact" number.
void longTable(ReportJob& job)
{
    job.vp.BeginTable();
    job.vp.TableCell(Tc::Cols, 3);
    for (int row = 1; row <= 120; ++row)
        job.vp.TableCell(Tc::Text, row, 1, QStringLiteral("Contact %1").arg(row));
    job.vp.EndTable();
}

TEST_F(PageSetupTest, ALongListRepeatsItsTitleAndSubTitleOnEveryPage)
{
    FrameOptions options;
    options.landscape = true;
    options.firstStyle = QStringLiteral("LandHeader");
    const ReportDocument& doc = run(PrintWindow::Obj, QStringLiteral("PrintContactList"), options, longTable);
    ASSERT_GE(doc.pages.size(), 3);
    for (int page = 0; page < doc.pages.size(); ++page) {
        const QStringList texts = doc.texts(page);
        // Only the first two texts are compared, since the table's rows follow them on the page.
        // The second is the selection set in SetUp.
        EXPECT_EQ(texts.mid(0, 2), (QStringList{QStringLiteral("Zedodidur Contact List"), request.selection})) << page;
        EXPECT_EQ(doc.pages[page].paperSize, 9);
        EXPECT_EQ(doc.pages[page].orientation, 1);
        // Pages are counted from 0 in the document but from 1 in the printed header.
        EXPECT_TRUE(doc.headerTexts(page).contains(QStringLiteral("Page: %1").arg(page + 1)));
    }
    // The heading is in the title styles, the rows of later pages in "GridTable" between half-inch
    // margins (the report applies "LandHeader" after the first page has begun).
    const PageItem* title = doc.findText(QStringLiteral("Zedodidur Contact List"));
    EXPECT_EQ(title->style, QStringLiteral("Title"));
    EXPECT_EQ(title->font.name, QStringLiteral("Tahoma"));
    const PageItem* row = doc.findText(QStringLiteral("Contact 120"));
    EXPECT_EQ(row->style, QStringLiteral("GridTable"));
    // 720 twips are the half-inch margin, and the text begins 60 twips further in.
    EXPECT_NEAR(row->box.left(), 720 + 60, 1);
}

TEST_F(PageSetupTest, EventListsLeaveTheFirstPageHeadingToTheReport)
{
    FrameOptions options;
    // With this flag the page-start handler leaves out its heading on page one, where the body
    // writes its own. From the second page on the handler writes it.
    options.pageFlag = FrameOptions::PageFlag::SetForFirstPage;
    request.options.useLHLogo = true;
    // At its full size this picture is expected to take 1440 by 720 twips, one inch by half an
    // inch. The aspect of 0.85 makes that 1224 by 612.
    state.picLogo = QImage(96, 48, QImage::Format_RGB32);
    request.options.logoAspect = 0.85;
    const auto body = [](ReportJob& job) {
        job.vp.WriteParagraph(QStringLiteral("The report's own heading"));
        for (int i = 0; i < 90; ++i)
            job.vp.WriteParagraph(QStringLiteral("Event %1").arg(i));
    };
    const ReportDocument& doc = run(PrintWindow::LH, QStringLiteral("PrintEventFuture"), options, body);
    ASSERT_GE(doc.pages.size(), 2);
    EXPECT_EQ(doc.texts(0).first(), QStringLiteral("The report's own heading"));
    // Both dates follow from the fixed clock: the list is as of March 5, and its events begin 21
    // days later, on March 26.
    EXPECT_EQ(doc.texts(1).mid(0, 3),
              (QStringList{QStringLiteral("EVENTS and ENTERTAINMENT"),
                           QStringLiteral("Event prices and times are subject to change"),
                           QStringLiteral("As of: Tuesday, March 5, 2024   -  Events Occurring After: 3/26/2024")}));
    EXPECT_EQ(doc.texts(1).at(3), QStringLiteral("Future Entertainment List"));
    for (int page = 0; page < 2; ++page) {
        // Each page has the logo at 85% and the body in the letterhead margins.
        ASSERT_EQ(doc.pages[page].items.first().kind, ItemKind::Picture);
        // The logo's corner is 3.5 inches from the left and half an inch from the top, on the
        // first page as on the next.
        EXPECT_EQ(doc.pages[page].items.first().box, QRectF(3.5 * 1440, 0.5 * 1440, 1440 * 0.85, 720 * 0.85));
    }
    const PageItem* event = doc.findText(QStringLiteral("Event 89"));
    // The rounding moves the margin from 1080 to 1152 twips, which is why the exact 0.75 inch
    // would fail here.
    EXPECT_NEAR(event->box.left(), 0.8 * 1440, 1); // .75 inch is given as ".8in"
    EXPECT_EQ(event->style, QStringLiteral("Normal"));
}

TEST_F(PageSetupTest, LocationSheetsNameTheirLocationOnEachPage)
{
    // The location sheets' day is in box 10; box 13 holds the provider sheets' day.
    provide(QStringLiteral("frmTimedService"), {{QStringLiteral("txtSelect(10)"), QStringLiteral("3/5/2024")},
                                                {QStringLiteral("txtSelect(13)"), QStringLiteral("3/9/2024")},
                                                {QStringLiteral("lstLocations(0)"), QStringLiteral("Spa Room")},
                                                {QStringLiteral("lstLocations(1)"), QStringLiteral("Pool Deck")},
                                                {QStringLiteral("lstLocations(2)"), QStringLiteral("Gym")}});
    FrameOptions options;
    options.paper = FrameOptions::Paper::Report;
    const auto body = [](ReportJob& job) {
        for (int location = 0; location < 3; ++location) {
            job.vp.WriteParagraph(QStringLiteral("bookings %1").arg(location));
            if (location + 1 < 3) {
                // The index moves on before NewPage because the handler takes the location's name
                // from it while the new page begins. The first page uses index 0 (Spa Room), the
                // second 1 (Pool Deck), the third 2 (Gym). After the last location it stays, as no
                // page follows.
                ++job.state.mLocationIndex;
                job.vp.NewPage();
            }
        }
    };
    const ReportDocument& doc = run(PrintWindow::LH, QStringLiteral("PrintLocationSheets"), options, body);
    ASSERT_EQ(doc.pages.size(), 3);
    const QString names[] = {QStringLiteral("Spa Room"), QStringLiteral("Pool Deck"), QStringLiteral("Gym")};
    for (int page = 0; page < 3; ++page) {
        // The whole page is compared, so a heading that is written twice or an extra line fails
        // too.
        EXPECT_EQ(doc.texts(page), (QStringList{QStringLiteral("Tuesday, March 5, 2024"), names[page],
                                                QStringLiteral("bookings %1").arg(page)}));
        EXPECT_EQ(doc.pages[page].paperSize, 1); // the letterhead paper replaces the report's
    }
    // Border and top margin are read from the builder after the run. They are what the set-up of
    // this report leaves there, 720 twips being half an inch.
    EXPECT_EQ(vp.TableBorder(), 7);
    EXPECT_EQ(vp.MarginTop(), 720);
}

TEST_F(PageSetupTest, ANameWithoutARowChangesNothingNotEvenThePaper)
{
    FrameOptions options;
    options.paper = FrameOptions::Paper::Report; // the letterhead window's rows would set paper 1
    const auto body = [](ReportJob& job) { job.vp.WriteParagraph(QStringLiteral("Dear guest")); };
    const ReportDocument& doc = run(PrintWindow::LH, QStringLiteral("PrintGuestConfirmation"), options, body);
    EXPECT_EQ(doc.pages.first().paperSize, 9);
    EXPECT_EQ(doc.texts(), QStringList{QStringLiteral("Dear guest")});
    // With no row for the name, no style is applied either, and the body's paragraph is the only
    // text of the document.
    EXPECT_EQ(doc.findText(QStringLiteral("Dear guest"))->style, QString());
}

TEST_F(PageSetupTest, ListHeadingsReadTheRequestersControls)
{
    // One report with the controls its heading reads, the window they are on, and all the texts
    // expected on the first page.
    struct HeadingCase
    {
        const char* report;
        QString window;
        QHash<QString, QVariant> controls;
        QStringList heading;
    };
    // Equal dates give a single day ("on 3/5/2024"), different ones a range ("through 3/7/2024").
    // The task list with "Current" and a button that is not bold names the day before the fixed
    // clock's Tuesday. The logbook list takes its second line from the request's selection, and
    // "Vendor:" loses its colon.
    const HeadingCase cases[] = {
        {"PrintUnavailability",
         QStringLiteral("frmReservation"),
         {{QStringLiteral("cboCategoryU"), QStringLiteral("Cabanas")},
          {QStringLiteral("txtSelect(3)"), QStringLiteral("2024/03/05")},
          {QStringLiteral("txtSelect(4)"), QStringLiteral("2024/03/05")}},
         {QStringLiteral("Reservation Unavailability"), QStringLiteral("Unavailability for Cabanas on 3/5/2024")}},
        {"PrintWaitList",
         QStringLiteral("frmReservation"),
         {{QStringLiteral("cboCategoryU"), QStringLiteral("Cabanas")},
          {QStringLiteral("txtSelect(3)"), QStringLiteral("2024/03/05")},
          {QStringLiteral("txtSelect(4)"), QStringLiteral("2024/03/07")}},
         {QStringLiteral("Reservation Wait List"),
          QStringLiteral("Requests for Cabanas on 3/5/2024 through 3/7/2024")}},
        {"PrintDailyDuties",
         QStringLiteral("frmQuickViewer"),
         {{QStringLiteral("cmdWhich"), QStringLiteral("Current")}, {QStringLiteral("cmdToday(0).FontBold"), false}},
         {QStringLiteral("Zedodidur Task List"), QStringLiteral("Monday, 3/4/2024")}},
        {"PrintDueBack",
         QStringLiteral("frmRental1"),
         {{QStringLiteral("chkShowAll"), 1}},
         {QStringLiteral("Rental Items Due Back"), QStringLiteral("All Dates have been selected")}},
        {"PrintLogbookList",
         QStringLiteral("frmSearch"),
         {{QStringLiteral("cmdWhich"), QStringLiteral("Archive")}},
         {QStringLiteral("Zedodidur Logbook List - Using Archive File"),
          QStringLiteral("All contacts in Springfield")}},
        {"PrintVCLogsDE1",
         QStringLiteral("frmVenCom"),
         {{QStringLiteral("grdSearch(0,5)"), QStringLiteral("Vendor:")}},
         {QStringLiteral("The Logbook Report Writer List"), QStringLiteral("By Vendor")}},
    };
    for (const HeadingCase& c : cases) {
        // A new context drops the controls of the case before, so a heading cannot be filled from
        // another window's values. The builder is shared and is reset for the same reason.
        request.context = PrintContext();
        provide(c.window, c.controls);
        vp.reset();
        // The body is empty, so the texts on the page come from the page-start handler alone.
        const ReportDocument& doc = run(PrintWindow::Obj, QString::fromLatin1(c.report), {}, [](ReportJob&) {});
        EXPECT_EQ(doc.texts(0), c.heading) << c.report;
    }
    // Without a provider the headings still print, with empty values.
    request.context = PrintContext();
    // The document of the last case is cleared first, or its heading could still be on the page
    // that is compared.
    vp.reset();
    EXPECT_EQ(run(PrintWindow::Obj, QStringLiteral("PrintReservations"), {}, [](ReportJob&) {}).texts(0),
              QStringList{QStringLiteral("Reservations")});
}

} // namespace
