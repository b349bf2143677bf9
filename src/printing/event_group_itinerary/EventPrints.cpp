/*
 * Prints one event's details and the event search list. Both entry points fill a FrameOptions and
 * hand it to RunFramed together with a layout function, which writes the body through the job's
 * ReportBuilder. The details come from the event window's controls in the request's context, the
 * list from the request's grid. Typed text and grid cells go through MaskOutgoingText before they
 * reach the page.
 */
#include "EventPrints.h"

#include <printing/engine/ReportFrame.h>
#include <printing/lists/GridListTable.h>

#include <common/SqlText.h>
#include <platform/VbCompat.h>
#include <startup/CardNumbers.h>

namespace {

const QString kEventWindow = QStringLiteral("frmEvent");

// Eleven rows are written by number below, and this count goes to both BeginEntrySheet and
// EndEntrySheet. A new field needs its own row number and a higher count here.
constexpr int kDetailRows = 12;

// A price box's text with two decimals and no grouping ("1,250.00" gives 1250.00, 0 gives .00);
// an empty box stays empty and a text that is no number prints as it stands.
QString priceText(const QString& text)
{
    return Vb::IsNumeric(text) ? Vb::FormatNumber(Vb::toNumber(text), QStringLiteral("#.00")) : text;
}

void layOutDetails(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const PrintContext& context = job.request.context;
    const auto text = [&context](const QString& control) { return context.text(kEventWindow, control); };
    // What the desk typed leaves masked.
    const auto typed = [&text](const QString& control) { return MaskOutgoingText(text(control)); };
    // The price is formatted first and masked afterwards, so the mask is applied to the text that
    // will really print.
    const auto price = [&text](const QString& control) { return MaskOutgoingText(priceText(text(control))); };

    BeginEntrySheet(vp, QStringLiteral("Event Detail Information"), kDetailRows);
    const auto row = [&vp](int number, const QString& label, const QString& value) {
        WriteLabelValue(vp, number, label, value);
    };
    row(1, QStringLiteral("Event Name:"), typed(QStringLiteral("txtName")));
    row(2, QStringLiteral("Location:"), typed(QStringLiteral("txtLocation")));
    row(3, QStringLiteral("Telephone:"), typed(QStringLiteral("txtTelephone")));
    row(4, QStringLiteral("Starting Date:"), typed(QStringLiteral("txtSelect(0)")));
    row(5, QStringLiteral("Through Date:"), typed(QStringLiteral("txtSelect(1)")));
    row(6, QStringLiteral("Time:"), typed(QStringLiteral("txtTime")));
    row(7, QStringLiteral("Dark:"), typed(QStringLiteral("txtDark")));
    // Only the value 1 prints Yes; every other value, also one that does not convert to a number,
    // prints No.
    row(8, QStringLiteral("Print on Guest List?:"),
        context.value(kEventWindow, QStringLiteral("chkOnList")).toInt() == 1 ? QStringLiteral("Yes")
                                                                              : QStringLiteral("No"));
    row(9, QStringLiteral("Type of Event:"), typed(QStringLiteral("cboEventType")));
    row(10, QStringLiteral("Low Price:"), price(QStringLiteral("txtLowPrice")));
    row(11, QStringLiteral("High Price:"), price(QStringLiteral("txtHighPrice")));
    // The notes lose their carriage returns before masking and go to the closing part of the sheet
    // instead of a numbered row.
    EndEntrySheet(vp, kDetailRows, QStringLiteral("Additional Details:"),
                  MaskOutgoingText(RemoveCarriageReturns(text(QStringLiteral("txtNotes")))));
}

void layOutList(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    vp.ApplyStyle(QStringLiteral("LandHeader"));
    // The RTF copy opens with a blank line above the table.
    if (job.state.mRTFMode) {
        vp.ApplyStyle(QStringLiteral("Normal"));
        vp.WriteParagraph(QStringLiteral(" "));
    }
    vp.ApplyStyle(QStringLiteral("GridTable"));
    // Every column of the search grid up to the location, then the type; never the dark days.
    GridListLayout layout;
    // Each pair is a grid column and its width on paper. Column 8 is the one left out between 7
    // and 9. The widths add up to 9.8 inches, which is why the list is set to landscape; a wider
    // column has to be paid for by another.
    layout.columns = {{0, QStringLiteral("1.6in")}, {1, QStringLiteral("1.4in")}, {2, QStringLiteral("1in")},
                      {3, QStringLiteral("1in")},   {4, QStringLiteral("1.3in")}, {5, QStringLiteral(".6in")},
                      {6, QStringLiteral(".6in")},  {7, QStringLiteral("1.4in")}, {9, QStringLiteral(".9in")}};
    WriteGridList(vp, job.request.grid, layout, [](const QString& cell) { return MaskOutgoingText(cell); });
}

} // namespace

void PrintEventEntry(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintEventEntry");
    frame.paper = FrameOptions::Paper::Report;
    RunFramed(job, frame, layOutDetails);
}

void PrintEventList(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintEventList");
    frame.paper = FrameOptions::Paper::Report;
    frame.landscape = true;
    frame.rtf = true;
    frame.exportBeforePaper = true;
    // The frame gets the emptiness test as a function, so the grid is judged by RequestGridEmpty
    // and layOutList has no check of its own.
    frame.listEmpty = RequestGridEmpty;
    RunFramed(job, frame, layOutList);
}
