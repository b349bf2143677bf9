/*
 * Prepares each new page of a report according to the report's name. PageStartLH and PageStartObj
 * pass their table and paper size to runRow, which finds the matching row, sets the paper if the
 * row asks for it and runs the row's steps on a short-lived PageStart. The steps write headings,
 * place the logo and set body style, border and margins, taking texts from the request or, through
 * its context, from controls of other windows. What must last from one page to the next lives in
 * the job's state, above all mPageFlag, whose meaning depends on the report.
 */
#include "PageSetup.h"

#include "ReportFrame.h"
#include "Units.h"

#include <common/Clock.h>
#include <platform/VbCompat.h>

namespace {

// One page start of one report: the steps the rows of the tables are made of.
class PageStart
{
public:
    // Holds only references into the job, so it must not outlive it; runRow makes a new one for
    // each page start.
    explicit PageStart(ReportJob& pageJob) : job(pageJob), vp(pageJob.vp), options(pageJob.request.options) {}

    ReportJob& job;
    ReportBuilder& vp;
    const PrintOptionValues& options;

    // Read this per report: the itineraries and sheets take a clear flag as the first page, while
    // the event lists take a set flag as the page whose heading the report writes itself.
    bool pageFlag() const { return job.state.mPageFlag; }
    QString read(const QString& window, const QString& control) const
    {
        return job.request.context.text(window, control);
    }
    // The style has to be applied before the paragraph is written. Rows therefore apply their body
    // style after the last heading, or the body would start in the heading's style.
    void heading(const QString& style, const QString& text)
    {
        vp.ApplyStyle(style);
        vp.WriteParagraph(text);
    }
    // The one aspect option goes in for both scale arguments, so the picture keeps its
    // proportions. The option named logoRightMargin is used as a vertical position by the guest
    // itinerary row, so don't rely on its name.
    void logo()
    {
        vp.DrawPicture(job.state.picLogo, Units::inchText(options.logoLeftMargin),
                       Units::inchText(options.logoRightMargin), Units::percentText(options.logoAspect),
                       Units::percentText(options.logoAspect));
    }
    // Moves only the vertical position; it does not check whether a logo was drawn, so rows that
    // call it with the logo switched off still leave that space.
    void belowLogo() { vp.setCurrentY(Units::inchText(BelowLogoInches(job))); }
    void letterheadMargins()
    {
        vp.setMarginLeft(Units::inchText(options.lhLeftMargin));
        vp.setMarginRight(Units::inchText(options.lhRightMargin));
        vp.setMarginTop(Units::inchText(options.lhTopMargin));
        vp.setMarginBottom(Units::inchText(options.lhBottomMargin));
    }
    // Same as the letterhead margins except for the top, which is fixed at half an inch whatever
    // lhTopMargin says.
    void sheetMargins()
    {
        vp.setMarginLeft(Units::inchText(options.lhLeftMargin));
        vp.setMarginRight(Units::inchText(options.lhRightMargin));
        vp.setMarginTop(QStringLiteral("0.5in"));
        vp.setMarginBottom(Units::inchText(options.lhBottomMargin));
    }
    // The border is set after the style, so zero holds whatever the style or the previous page
    // left.
    void gridBody()
    {
        vp.ApplyStyle(QStringLiteral("GridTable"));
        vp.setTableBorder(0);
    }
    void eventHeading();
    // Letters carry the logo unless the profile letter window is open with its "no graphic" box
    // ticked; a window that is not open holds the box as a new one does, clear.
    bool letterLogo() const { return read(QStringLiteral("frmProfileCor"), QStringLiteral("chkNoGraphic")) != u"1"; }
};

QDateTime now()
{
    return Clock::now();
}

// A control's date text in a date format; a text that is no date prints as it stands.
QString asDate(const QString& text, const QString& pattern)
{
    // CDate gives an empty result for text it cannot read as a date, and the text is then returned
    // unformatted.
    const auto date = Vb::CDate(text);
    return date ? Vb::Format(*date, pattern) : text;
}

QString shortDate(const QDateTime& value)
{
    return Vb::Format(value, QStringLiteral("Short Date"));
}

// Builds two lines in one paragraph, the second starting with today's date. The headliner list
// adds a period, by default 7 days back to 21 days ahead; the future list starts at the same 21
// days. On 10 March that is 3 March to 31 March for headliners, and after 31 March for future
// events. The continuous list adds no period.
QString eventSubTitle(const ReportJob& job)
{
    const QString& name = job.request.reportName;
    QString text = QStringLiteral("Event prices and times are subject to change\nAs of: ") +
                   Vb::Format(now(), QStringLiteral("Long Date"));
    if (name == u"PrintEventHeadliner") {
        QString from = shortDate(now().addDays(-7));
        QString to = shortDate(now().addDays(21));
        const QString search = QStringLiteral("frmSearch");
        const PrintContext& context = job.request.context;
        // The search window's dates replace both defaults, but only while its date picker is
        // visible.
        if (context.value(search, QStringLiteral("datepickEventsFrom.Visible")).toBool()) {
            from = asDate(context.text(search, QStringLiteral("datepickEventsFrom")), QStringLiteral("Short Date"));
            to = asDate(context.text(search, QStringLiteral("datepickEventsTo")), QStringLiteral("Short Date"));
        }
        text += QStringLiteral("   -  Events Occurring Between ") + from + QStringLiteral(" and ") + to;
    } else if (name == u"PrintEventFuture") {
        text += QStringLiteral("   -  Events Occurring After: ") + shortDate(now().addDays(21));
    }
    return text;
}

// Only reads the flag. The event rows never clear it, so the report has to do so after its own
// heading for later pages to get one.
void PageStart::eventHeading()
{
    if (pageFlag())
        return; // the report prints the first page's heading itself
    WriteEventListHeading(job);
}

// The steps are a plain function pointer, so a lambda in the tables cannot capture anything;
// whatever it needs must come through the PageStart.
struct Row
{
    const char16_t* name;
    bool paper; // the row sets the window's paper size first
    void (*steps)(PageStart&);
};

// The first page gets the borderless table style; later pages start below the logo area with an
// empty paragraph and keep the style already in force.
void groupItinerary(PageStart& page)
{
    if (page.options.useLHLogo)
        page.logo();
    if (!page.pageFlag()) {
        page.vp.ApplyStyle(QStringLiteral("Table"));
        page.vp.setTableBorder(0);
    } else {
        page.belowLogo();
        page.vp.WriteParagraph(QString());
    }
    // Set after the test above, so this page still counts as the first and the next one does not.
    page.job.state.mPageFlag = true;
}

// The heading is written before the letterhead margins are set, so it is laid out under the
// margins in force until then; the body that follows gets the new ones.
void eventListLH(PageStart& page)
{
    if (page.options.useLHLogo)
        page.logo();
    page.eventHeading();
    page.vp.ApplyStyle(QStringLiteral("Normal"));
    page.letterheadMargins();
}

void logoWhenOn(PageStart& page)
{
    if (page.options.useLHLogo)
        page.logo();
}

// Does not look at useLHLogo: for letters the tick box alone decides.
void letterLogo(PageStart& page)
{
    if (page.letterLogo())
        page.logo();
}

// Rows are matched by exact name. The three event lists also stand in kReportRows with other
// steps, so a change to one of them may be needed in both tables.
const Row kLetterheadRows[] = {
    {u"PrintContactD", true, logoWhenOn},
    {u"PrintContactExtras", true,
     [](PageStart& page) {
         // Needs the flag as well as the option, so no logo is drawn while the flag is still
         // clear.
         if (page.options.useLHLogo && page.pageFlag())
             page.logo();
     }},
    {u"PrintContactGL", true, logoWhenOn},
    {u"PrintGroupItineraries", true, groupItinerary},
    {u"PrintGroupItinerary", true, groupItinerary},
    {u"PrintMatchedItemSheet", true,
     [](PageStart& page) {
         logoWhenOn(page);
         // Runs with the logo on or off, so the sheet's text starts at the same height either way.
         page.belowLogo();
         page.vp.WriteParagraph(QString());
     }},
    {u"PrintGuestItinerary", true,
     [](PageStart& page) {
         // With the logo on, the first page draws it and starts below it; later pages draw none
         // and only move to the height given by logoRightMargin. With the logo off the position is
         // left alone.
         if (page.options.useLHLogo) {
             if (!page.pageFlag()) {
                 page.logo();
                 page.belowLogo();
             } else {
                 page.vp.setCurrentY(Units::inchText(page.options.logoRightMargin));
             }
         }
         // Set outside the logo test, so pages are counted even when no logo is used.
         page.job.state.mPageFlag = true;
     }},
    {u"PrintEventContinuous", true, eventListLH},
    {u"PrintEventHeadliner", true, eventListLH},
    {u"PrintEventFuture", true, eventListLH},
    {u"PrintLetter", true, letterLogo},
    {u"PrintLocationSheets", true,
     [](PageStart& page) {
         // Date and location are printed only while the flag is clear. This row does not set the
         // flag, so the report must do it to stop the headings from repeating.
         if (!page.pageFlag()) {
             const QString sheets = QStringLiteral("frmTimedService");
             page.heading(QStringLiteral("Title"),
                          asDate(page.read(sheets, QStringLiteral("txtSelect(10)")), QStringLiteral("Long Date")));
             // An index outside the report's own names gives an empty title, not an error; the
             // window's list is asked only when there are no names at all.
             const PrintWindowState& state = page.job.state;
             // The report names the locations it prints; the window's list when it names none.
             page.heading(QStringLiteral("Title"),
                          state.mLocationNames.isEmpty()
                              ? page.read(sheets, QStringLiteral("lstLocations(%1)").arg(state.mLocationIndex))
                              : state.mLocationNames.value(state.mLocationIndex));
         }
         // Style, border and margins are set again on each page, after any title, so the rows of
         // the sheet don't take on the title's style.
         page.vp.ApplyStyle(QStringLiteral("Table"));
         page.vp.setTableBorder(7);
         page.sheetMargins();
     }},
    {u"PrintLogbookCorrespondence", true, letterLogo},
    {u"PrintProviderSheets", true, [](PageStart& page) { page.sheetMargins(); }},
    {u"PrintSignUpSheet", true,
     [](PageStart& page) {
         // As with the location sheets, the three headings depend on a flag this row only reads;
         // the style and margins below apply to each page.
         if (!page.pageFlag()) {
             const QString reservation = QStringLiteral("frmReservation");
             page.heading(QStringLiteral("Title"), page.read(reservation, QStringLiteral("txtCorrespondenceName")));
             page.heading(QStringLiteral("Title"),
                          asDate(page.read(reservation, QStringLiteral("txtSelect(10)")), QStringLiteral("Long Date")));
             page.heading(QStringLiteral("LegalSignUp"), page.read(reservation, QStringLiteral("txtCorrespondence")));
         }
         page.vp.ApplyStyle(QStringLiteral("Normal"));
         page.sheetMargins();
     }},
};

// A list page of the standard window: a title, a sub-title and the grid body.
void listPage(PageStart& page, const QString& title, const QString& subTitle)
{
    // The sub-title paragraph is written even when its text is empty, as for the group details, so
    // the grid still starts below a sub-title line.
    page.heading(QStringLiteral("Title"), title);
    page.heading(QStringLiteral("SubTitle"), subTitle);
    page.gridBody();
}

// The grid reports keep the paper their procedure chose.
void gridReportPage(PageStart& page)
{
    // The title comes from the request's description, so these two reports need no row of their
    // own for each grid.
    page.heading(QStringLiteral("Title"), page.job.request.description);
    page.gridBody();
}

// Unlike the letterhead version, this draws no logo and leaves the margins as they are.
void eventListObj(PageStart& page)
{
    page.eventHeading();
    page.vp.ApplyStyle(QStringLiteral("Normal"));
}

QString categoryOnDates(PageStart& page)
{
    const QString reservation = QStringLiteral("frmReservation");
    const QString from = page.read(reservation, QStringLiteral("txtSelect(3)"));
    const QString to = page.read(reservation, QStringLiteral("txtSelect(4)"));
    // Gives "Tours on" and one date when both fields hold the same text, otherwise "Tours on" the
    // first date "through" the second. The raw texts are compared, so one day typed in two ways
    // counts as two dates.
    QString text = page.read(reservation, QStringLiteral("cboCategoryU")) + QStringLiteral(" on ") +
                   asDate(from, QStringLiteral("Short Date"));
    if (from != to)
        text += QStringLiteral(" through ") + asDate(to, QStringLiteral("Short Date"));
    return text;
}

// The text is formatted twice, once for the weekday and once for the date, so a text that is no
// date appears twice: "soon" gives "soon, soon".
QString weekdayAndDate(const QString& dateText)
{
    return asDate(dateText, QStringLiteral("dddd")) + QStringLiteral(", ") +
           asDate(dateText, QStringLiteral("Short Date"));
}

// The second member of each row matters here: all rows set the report paper size except the last
// two, whose paper must stay as chosen before the page started.
const Row kReportRows[] = {
    {u"PrintEventContinuous", true, eventListObj},
    {u"PrintEventHeadliner", true, eventListObj},
    {u"PrintEventFuture", true, eventListObj},
    {u"PrintContactList", true,
     [](PageStart& page) { listPage(page, QStringLiteral("Zedodidur Contact List"), page.job.request.selection); }},
    {u"PrintDailyDuties", true,
     [](PageStart& page) {
         const QString viewer = QStringLiteral("frmQuickViewer");
         QString day;
         // Any caption other than "Current" means the day comes from the date field. For
         // "Current", a bold first "today" button means today and otherwise yesterday is printed.
         if (page.read(viewer, QStringLiteral("cmdWhich")) != u"Current") {
             day = weekdayAndDate(page.read(viewer, QStringLiteral("txtSelect(9)")));
         } else {
             const bool today = page.job.request.context.value(viewer, QStringLiteral("cmdToday(0).FontBold")).toBool();
             const QDateTime when = today ? now() : now().addDays(-1);
             day = Vb::Format(when, QStringLiteral("dddd")) + QStringLiteral(", ") + shortDate(when);
         }
         listPage(page, QStringLiteral("Zedodidur Task List"), day);
     }},
    {u"PrintLostFoundList", true,
     [](PageStart& page) {
         static const QHash<QString, QString> titles = {{QStringLiteral("0"), QStringLiteral("Lost Items List")},
                                                        {QStringLiteral("1"), QStringLiteral("Found Items List")},
                                                        {QStringLiteral("2"), QStringLiteral("Disposed Items List")}};
         page.vp.ApplyStyle(QStringLiteral("Title"));
         // The request's title is used as a key here, not printed. An unknown key writes no title,
         // but the grid is still set up.
         const auto title = titles.constFind(page.job.request.reportTitle);
         if (title != titles.constEnd())
             page.vp.WriteParagraph(title.value());
         page.gridBody();
     }},
    {u"PrintReservations", true,
     [](PageStart& page) {
         listPage(page, QStringLiteral("Reservations"),
                  page.read(QStringLiteral("frmReservation"), QStringLiteral("lblHeader")));
     }},
    {u"PrintReservationsPB", true,
     [](PageStart& page) {
         listPage(page, QStringLiteral("Reservations"),
                  page.read(QStringLiteral("frmReservation"), QStringLiteral("lblHeader")));
     }},
    {u"PrintReservationsByName", true,
     [](PageStart& page) {
         listPage(page, QStringLiteral("Reservations"),
                  page.read(QStringLiteral("frmReservation"), QStringLiteral("lblHeaderN")));
     }},
    {u"PrintUnavailability", true,
     [](PageStart& page) {
         listPage(page, QStringLiteral("Reservation Unavailability"),
                  QStringLiteral("Unavailability for ") + categoryOnDates(page));
     }},
    {u"PrintWaitList", true,
     [](PageStart& page) {
         listPage(page, QStringLiteral("Reservation Wait List"),
                  QStringLiteral("Requests for ") + categoryOnDates(page));
     }},
    {u"PrintDocRead", true,
     [](PageStart& page) {
         page.heading(QStringLiteral("Title"), QStringLiteral("When Document Was Read"));
         // Written without a style of its own, so it follows the "Title" style applied just above.
         page.vp.WriteParagraph(page.read(QStringLiteral("frmQuickViewer"), QStringLiteral("grdDocuments.Row(2)")));
         page.gridBody();
     }},
    {u"PrintDocsByConcierge", true,
     [](PageStart& page) {
         page.heading(QStringLiteral("Title"), QStringLiteral("When Document Was Read by Zedodidur"));
         page.gridBody();
     }},
    {u"PrintDocsRead", true,
     [](PageStart& page) {
         page.heading(QStringLiteral("Title"), QStringLiteral("When Document Was Read by Document"));
         page.gridBody();
     }},
    {u"PrintDueBack", true,
     [](PageStart& page) {
         const QString rental = QStringLiteral("frmRental1");
         // The ticked box replaces the date altogether; txtSelect(0) is read only when it is
         // clear.
         const QString sub =
             page.read(rental, QStringLiteral("chkShowAll")) == u"1"
                 ? QStringLiteral("All Dates have been selected")
                 : QStringLiteral("As of: ") + weekdayAndDate(page.read(rental, QStringLiteral("txtSelect(0)")));
         listPage(page, QStringLiteral("Rental Items Due Back"), sub);
     }},
    {u"PrintEventList", true,
     [](PageStart& page) { listPage(page, QStringLiteral("Zedodidur Event List"), page.job.request.selection); }},
    {u"PrintInventoryList", true,
     [](PageStart& page) {
         page.heading(QStringLiteral("Title"), QStringLiteral("Rental and Need-It-Now Items"));
         const QString index = page.read(QStringLiteral("frmRental1"), QStringLiteral("lblIndex"));
         // Text that is not a number ends the page start with error 13. The title has been written
         // by then, but the sub-title and grid settings have not.
         if (!Vb::IsNumeric(index))
             throw ReportError{13, QStringLiteral("Type mismatch")};
         static const QHash<int, QString> kinds = {{4, QStringLiteral("Items Rented by the Hour")},
                                                   {5, QStringLiteral("Items Rented by the Day")},
                                                   {6, QStringLiteral("Inventory or Need-it-Now Items")}};
         page.vp.ApplyStyle(QStringLiteral("SubTitle"));
         // A number outside 4 to 6 writes no sub-title; the grid is set up all the same.
         const auto kind = kinds.constFind(static_cast<int>(Vb::toNumber(index)));
         if (kind != kinds.constEnd())
             page.vp.WriteParagraph(kind.value());
         page.gridBody();
     }},
    {u"PrintRentalResults", true,
     [](PageStart& page) {
         const QString rental = QStringLiteral("frmRental1");
         QString title = QStringLiteral("Items Rented by Date");
         // A list index of -1 means no category is selected, so the title then stays without a
         // suffix.
         if (page.job.request.context.value(rental, QStringLiteral("cboCategory(7).ListIndex")).toInt() != -1)
             title += QStringLiteral(" - ") + page.read(rental, QStringLiteral("cboCategory(7)"));
         listPage(page, title,
                  QStringLiteral("From ") + page.read(rental, QStringLiteral("txtSelect(2)")) +
                      QStringLiteral(" Through ") + page.read(rental, QStringLiteral("txtSelect(3)")));
     }},
    {u"PrintGroupDetails", true,
     [](PageStart& page) { listPage(page, QStringLiteral("Group or Convention Details"), QString()); }},
    {u"PrintGroupList", true,
     [](PageStart& page) {
         listPage(page, QStringLiteral("Groups and Conventions List"), page.job.request.selection);
     }},
    {u"PrintDailyDiary", true,
     [](PageStart& page) {
         const QString viewer = QStringLiteral("frmQuickViewer");
         // The button's caption chooses the title: exactly "Group Events" gives the schedule, and
         // any other text gives the diary.
         page.heading(QStringLiteral("Title"), page.read(viewer, QStringLiteral("cmdDiaryShow")) == u"Group Events"
                                                   ? QStringLiteral("Group Event Schedule")
                                                   : QStringLiteral("Zedodidur Daily Diary"));
         page.heading(QStringLiteral("Title10"),
                      asDate(page.read(viewer, QStringLiteral("txtSelect(5)")), QStringLiteral("dddd, m/d/yyyy")));
         page.gridBody();
     }},
    {u"PrintLogbookList", true,
     [](PageStart& page) {
         listPage(page,
                  QStringLiteral("Zedodidur Logbook List - Using ") +
                      page.read(QStringLiteral("frmSearch"), QStringLiteral("cmdWhich")) + QStringLiteral(" File"),
                  page.job.request.selection);
     }},
    {u"PrintQVList", true,
     [](PageStart& page) {
         page.heading(QStringLiteral("Title"), QStringLiteral("Zedodidur Quick Viewer List"));
         // An empty line in the smaller title style, keeping a gap between the title and the grid.
         page.heading(QStringLiteral("Title10"), QString());
         page.gridBody();
     }},
    {u"PrintVCLogs", true,
     [](PageStart& page) {
         listPage(page, QStringLiteral("The Logbook Report Writer List"), page.job.request.selection);
     }},
    {u"PrintVCLogsDE1", true,
     [](PageStart& page) {
         page.heading(QStringLiteral("Title"), QStringLiteral("The Logbook Report Writer List"));
         // A local copy, because remove() changes the string in place. It drops each colon, so
         // "Desk:" prints as "By Desk".
         QString by = page.read(QStringLiteral("frmVenCom"), QStringLiteral("grdSearch(0,5)"));
         page.heading(QStringLiteral("SubTitle"), QStringLiteral("By ") + by.remove(QLatin1Char(':')));
         page.vp.ApplyStyle(QStringLiteral("GridTable")); // the border stays as the last page left it
     }},
    {u"ReportLandscape", false, gridReportPage},
    {u"ReportPortrait", false, gridReportPage},
};

// The table's length comes from its type, so rows can be added without keeping a count. The first
// match ends the search; a second row with the same name would never run.
template <size_t N> void runRow(ReportJob& job, const Row (&rows)[N], int paper)
{
    const QString& name = job.request.reportName;
    for (const Row& row : rows) {
        if (name != QStringView(row.name))
            continue;
        PageStart page(job);
        // The paper has to be set before the steps, since they position the logo and write
        // headings on the page.
        if (row.paper)
            job.vp.setPaperSize(paper);
        row.steps(page);
        return;
    }
}

} // namespace

// Each of the three paragraphs gets its own style. Any name other than the continuous and
// headliner lists falls through to "Future Entertainment List", so a new event report needs its
// own case here and in eventSubTitle.
void WriteEventListHeading(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const QString& name = job.request.reportName;
    vp.ApplyStyle(QStringLiteral("Title"));
    vp.WriteParagraph(QStringLiteral("EVENTS and ENTERTAINMENT"));
    vp.ApplyStyle(QStringLiteral("SubTitle"));
    vp.WriteParagraph(eventSubTitle(job));
    vp.ApplyStyle(QStringLiteral("EntertainmentTitle"));
    vp.WriteParagraph(name == u"PrintEventContinuous"  ? QStringLiteral("Continuous Entertainment List")
                      : name == u"PrintEventHeadliner" ? QStringLiteral("Limited Engagement Entertainment List")
                                                       : QStringLiteral("Future Entertainment List"));
}

// Uses the letterhead paper size, which is an option separate from the one for reports.
void PageStartLH(ReportJob& job)
{
    runRow(job, kLetterheadRows, job.request.options.lhPaperSize);
}

// The event lists reach this table under the same names as in the letterhead one; the handler
// called decides which steps and paper they get.
void PageStartObj(ReportJob& job)
{
    runRow(job, kReportRows, job.request.options.reportPaperSize);
}
