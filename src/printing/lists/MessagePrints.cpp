/*
 * Prints the Messages tab's two lists and the single message of the delivery pop-up. The lists
 * share a landscape frame and a heading routine and draw their rows from the request's grid
 * through WriteGridList. The single message is built by hand from the "frmPresentMsg" context
 * values and takes one of two shapes, depending on whether it carries a logbook entry's fields. In
 * each case the public procedure prepares the frame and RunFramed calls the layout.
 */
#include "MessagePrints.h"

#include "GridListTable.h"

#include <printing/engine/ReportFrame.h>

#include <common/SqlText.h>
#include <startup/CardNumbers.h>

namespace {

const QString kPopUp = QStringLiteral("frmPresentMsg");

QString masked(const QString& text)
{
    return MaskOutgoingText(text);
}

// The heading a list prints once, on its first page, and the type the table rows are set in.
void listHeading(ReportBuilder& vp, const QString& heading)
{
    vp.ApplyStyle(QStringLiteral("Title"));
    vp.WriteParagraph(heading);
    vp.setFontName(QStringLiteral("Arial"));
    vp.setFontSize(10);
    vp.setParagraphSpacing(QStringLiteral("8pt"));
}

// The frame both lists share. It tests the request's own grid for emptiness, which is the grid
// both layouts read, so a list drawn from another grid needs another test.
FrameOptions landscapeList(const QString& procedure)
{
    FrameOptions frame;
    frame.procedure = procedure;
    frame.paper = FrameOptions::Paper::Report;
    frame.landscape = true;
    frame.firstStyle = QStringLiteral("LandHeader");
    frame.listEmpty = RequestGridEmpty;
    return frame;
}

void layOutLogbookMessages(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    listHeading(vp, QStringLiteral("Logbook Type Definitions"));
    vp.ApplyStyle(QStringLiteral("GridTable"));
    GridListLayout layout;
    // Grid columns 0 to 7 are copied as they are. The message text, grid column 8, is marked -1
    // and written by the callback, because its carriage returns must be removed first.
    layout.columns = {{0, QStringLiteral("1in")},  {1, QStringLiteral("1in")},  {2, QStringLiteral("1in")},
                      {3, QStringLiteral("1in")},  {4, QStringLiteral(".8in")}, {5, QStringLiteral("1in")},
                      {6, QStringLiteral(".5in")}, {7, QStringLiteral("1in")},  {-1, QStringLiteral("2.6in")}};
    const GridSnapshot& grid = job.request.grid;
    // No special case for the heading: grid row 0 goes the same way, so the ninth caption comes
    // from the grid as well.
    WriteGridList(vp, grid, layout, masked, [&](qsizetype tableRow, qsizetype gridRow) {
        vp.TableCell(Tc::Text, int(tableRow), 9, masked(RemoveCarriageReturns(grid.text(int(gridRow), 8))));
    });
}

void layOutMessageList(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    listHeading(vp, QStringLiteral("Zedodidur Message List"));
    vp.ApplyStyle(QStringLiteral("GridTable"));
    GridListLayout layout;
    layout.columns = {{0, QStringLiteral("1.75in")},
                      {1, QStringLiteral("1.6in")},
                      {2, QStringLiteral("1.6in")},
                      {3, QStringLiteral("4.5in")}};
    WriteGridList(vp, job.request.grid, layout, masked);
}

void layOutMessage(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const PrintContext& context = job.request.context;
    // Masking is built into the reader, so every text taken through it leaves masked; the tick box
    // is read directly from the context.
    const auto text = [&context](const QString& control) { return masked(context.text(kPopUp, control)); };
    // The frame's visibility alone picks the layout: visible means a plain message with its text
    // in txtNote, hidden means a logbook entry with its text in txtDescription.
    const bool plain = context.value(kPopUp, QStringLiteral("picFrame.Visible")).toBool();

    vp.ApplyStyle(QStringLiteral("Header"));
    vp.ApplyStyle(QStringLiteral("Title"));
    vp.WriteParagraph(QStringLiteral("The Quorvel Messenger"));
    vp.setFontName(QStringLiteral("Arial"));
    vp.setFontSize(10);
    vp.setParagraphSpacing(QStringLiteral("8pt"));

    // The last row holds only the heading of the text. Plain: rows 1 to 4, then the heading in row
    // 6. Entry: rows 1 to 4 and 6 to 10, then the heading in row 11. Row 5 is left unwritten in
    // both and separates the blocks.
    const int rows = plain ? 6 : 11;
    BeginLabelValueTable(vp, rows);
    const auto row = [&vp](int number, const QString& label, const QString& value) {
        WriteLabelValue(vp, number, label, value);
    };
    row(1, QStringLiteral("Message Sent To:"), text(QStringLiteral("lblTarget")));
    row(2, QStringLiteral("Message Sent From:"), text(QStringLiteral("lblSender")));
    row(3, QStringLiteral("Time and Date:"), text(QStringLiteral("lblDateTime")));
    row(4, QStringLiteral("Message Created:"), text(QStringLiteral("lblCrtDateTime")));
    if (!plain) {
        row(6, QStringLiteral("Guest Name:"), text(QStringLiteral("txtName")));
        row(7, QStringLiteral("Room Number:"), text(QStringLiteral("txtRoomNumber")));
        row(8, QStringLiteral("Type of Entry:"), text(QStringLiteral("txtType")));
        // A greyed box is not ticked.
        row(9, QStringLiteral("Is Entry Complete?:"),
            context.value(kPopUp, QStringLiteral("chkComplete")).toInt() == 1 ? QStringLiteral("Yes")
                                                                              : QStringLiteral("No"));
        row(10, QStringLiteral("Reference Date:"), text(QStringLiteral("txtRefDate")));
    }
    // Written directly and not through WriteLabelValue, since this row has no value beside its
    // label.
    vp.TableCell(Tc::Text, rows, 1, plain ? QStringLiteral("Text of Message:") : QStringLiteral("Additional Details:"));
    vp.TableCell(Tc::FontBold, rows, 1, true);
    vp.EndTable();

    vp.ApplyStyle(QStringLiteral("Normal"));
    vp.setFontBold(false);
    if (!plain)
        vp.setSpaceAbove(QStringLiteral(".1in"));
    // The text follows as a paragraph after the table, not as a cell in it.
    vp.WriteParagraph(
        RemoveCarriageReturns(text(plain ? QStringLiteral("txtNote") : QStringLiteral("txtDescription"))));
}

} // namespace

void PrintLogbookMessages(ReportJob& job)
{
    FrameOptions frame = landscapeList(QStringLiteral("PrintLogbookMessages"));
    frame.errorLayout = FrameOptions::ErrorLayout::Procedure;
    RunFramed(job, frame, layOutLogbookMessages);
}

void PrintMessageList(ReportJob& job)
{
    RunFramed(job, landscapeList(QStringLiteral("PrintMessageList")), layOutMessageList);
}

// Portrait by default and without a listEmpty test, as it prints the pop-up's fields and no grid.
void PrintMessage(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintMessage");
    frame.paper = FrameOptions::Paper::Report;
    RunFramed(job, frame, layOutMessage);
}
