/*
 * Prints one group's details, on letterhead or plain paper, and the list of groups. Both detail
 * reports run the same two steps, a table of the group window's fields and then the meeting
 * schedule from the request's grid; a GroupPaper value carries what differs between the papers.
 * The list report lays out the request's grid alone. Each entry point describes its page in a
 * FrameOptions and lets RunFramed call the layout.
 */
#include "GroupPrints.h"

#include <printing/engine/ReportFrame.h>
#include <printing/lists/GridListTable.h>

#include <platform/VbCompat.h>
#include <startup/CardNumbers.h>

namespace {

const QString kGroupWindow = QStringLiteral("frmGroupsD");

// Sizes the array of rows as well as the table, so the two cannot drift apart. With fewer entries
// than this the array's tail is empty and prints as blank rows; with more the code does not
// compile.
constexpr int kDetailRows = 9;

// A plain function, so that it can be passed to WriteGridList as the cell converter and also be
// called directly.
QString masked(const QString& text)
{
    return MaskOutgoingText(text);
}

// The two papers differ in their table style and in the start column's heading.
struct GroupPaper
{
    QString tableStyle;
    QString startHeading;
    // Makes the schedule set the letterhead margins again after its style change.
    bool letterhead = false;
};

void detailsTable(ReportJob& job, const GroupPaper& paper)
{
    ReportBuilder& vp = job.vp;
    const PrintContext& context = job.request.context;
    const auto typed = [&context](const char* control) {
        return masked(context.text(kGroupWindow, QLatin1String(control)));
    };
    // A date box reads as a date; an empty one stays empty and any other text prints as it stands.
    const auto date = [&context](const char* control) {
        // Formatting comes before masking, because a masked text might no longer read as a date.
        return masked(Vb::Format(context.text(kGroupWindow, QLatin1String(control)), QStringLiteral("Long Date")));
    };
    vp.ApplyStyle(paper.tableStyle);
    BeginLabelValueTable(vp, kDetailRows);
    const std::pair<const char*, QString> rows[kDetailRows] = {
        {"Group Name:", typed("txtGroupName")},
        {"Attendees:", typed("txtAttendees")},
        {"Arrival Date:", date("txtSelect(1)")},
        {"Departure Date:", date("txtSelect(2)")},
        {"Group Contact:", typed("txtGroupContact")},
        {"Meeting Planner:", typed("txtMeetingPlanner")},
        // A manager box without a choice gives an empty cell.
        {"Group Manager:", typed("cboGroupManager")},
        {"Sales Manager:", typed("cboSalesManager")},
        {"Notes:", typed("txtNotes")},
    };
    int row = 0;
    // The rows print in array order. The counter is raised before use, since table rows count from
    // 1.
    for (const auto& [label, value] : rows)
        WriteLabelValue(vp, ++row, QLatin1String(label), value);
    vp.EndTable();
}

void scheduleTable(ReportJob& job, const GroupPaper& paper)
{
    const GridSnapshot& schedule = job.request.grid;
    // Grid row 0 holds the headings, so one row or none means the group has no meetings and the
    // whole section, title included, is left out.
    if (schedule.rows() <= 1)
        return;
    ReportBuilder& vp = job.vp;
    vp.ApplyStyle(QStringLiteral("Normal"));
    if (paper.letterhead)
        SetLetterheadMargins(job);
    vp.WriteParagraph(QString());
    vp.WriteParagraph(QString());
    vp.setFontBold(true);
    vp.WriteText(QStringLiteral("Individual Events Meeting Schedule:"));
    vp.setFontBold(false);
    vp.WriteParagraph(QString());
    vp.WriteParagraph(QString());

    vp.ApplyStyle(paper.tableStyle);
    GridListLayout layout;
    // The first table column is filled by the callback below and not from a grid column, hence the
    // -1. The other four take grid columns 1 to 4. The widths add up to 7.4 inches.
    layout.columns = {{-1, QStringLiteral("1in")},
                      {1, QStringLiteral(".8in")},
                      {2, QStringLiteral(".8in")},
                      {3, QStringLiteral("2.4in")},
                      {4, QStringLiteral("2.4in")}};
    const QString headings[] = {QStringLiteral("Date:"), paper.startHeading, QStringLiteral("End:"),
                                QStringLiteral("What:"), QStringLiteral("Where:")};
    WriteGridList(vp, schedule, layout, masked, [&](qsizetype tableRow, qsizetype gridRow) {
        const int row = int(tableRow);
        // The heading row gets the fixed texts in all five cells. The array counts from 0 and the
        // table from 1, so headings[0], the date heading, lands in column 1.
        if (gridRow == 0) {
            for (int col = 0; col < 5; ++col)
                vp.TableCell(Tc::Text, row, col + 1, headings[col]);
            return;
        }
        // The date is taken from grid column 0 and shortened: a Monday that is the third of March
        // prints as "Mon, 3/03".
        vp.TableCell(Tc::Text, row, 1, masked(Vb::Format(schedule.text(int(gridRow), 0), QStringLiteral("ddd, m/dd"))));
    });
}

void groupDetails(ReportJob& job, const GroupPaper& paper)
{
    detailsTable(job, paper);
    scheduleTable(job, paper);
}

} // namespace

void PrintGroupDetailsLH(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintGroupDetails");
    frame.paper = FrameOptions::Paper::LetterHead;
    frame.letterheadMargins = true;
    // The layout works on the job it is handed and captures nothing, so it does not depend on the
    // local variables of this function.
    RunFramed(job, frame, [](ReportJob& running) {
        ReportBuilder& vp = running.vp;
        // The page start draws nothing for this letter: the logo stands once, on page 1, and
        // leaves the text where the top margin puts it.
        DrawLetterheadLogo(running);
        vp.ApplyStyle(QStringLiteral("Title"));
        // The doubled backslash is an escape; the page shows a single one.
        vp.WriteParagraph(QStringLiteral("Group\\Convention Details"));
        groupDetails(running, {QStringLiteral("Table"), QStringLiteral("Start:"), true});
    });
}

void PrintGroupDetailsPlain(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintGroupDetails");
    frame.paper = FrameOptions::Paper::Report;
    RunFramed(job, frame, [](ReportJob& running) {
        groupDetails(running, {QStringLiteral("GridTable"), QStringLiteral("Time:"), false});
    });
}

void PrintGroupList(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintGroupList");
    frame.paper = FrameOptions::Paper::Report;
    frame.landscape = true;
    frame.listEmpty = RequestGridEmpty;
    RunFramed(job, frame, [](ReportJob& running) {
        ReportBuilder& vp = running.vp;
        vp.ApplyStyle(QStringLiteral("LandHeader"));
        vp.ApplyStyle(QStringLiteral("GridTable"));
        // The grid's group id, sales manager and planner columns never reach the page.
        GridListLayout layout;
        // Grid columns 0 to 6 are used in their own order. Their widths add up to 9.9 inches,
        // which needs the landscape page set above.
        layout.columns = {{0, QStringLiteral("1.9in")}, {1, QStringLiteral("1.0in")}, {2, QStringLiteral("1.0in")},
                          {3, QStringLiteral("1.2in")}, {4, QStringLiteral("1.4in")}, {5, QStringLiteral("1.4in")},
                          {6, QStringLiteral("2.0in")}};
        WriteGridList(vp, running.request.grid, layout, masked);
    });
}
