/*
 * Prints the grid lists held in the request and a numbered sign-up sheet. Each public function
 * fills a FrameOptions and gives it to RunFramed with a layout function that writes the body
 * through job.vp. The list layouts share WriteGridList and differ mainly in their columns; the
 * reservation lists also treat the closing total apart, when testing for an empty list and when
 * writing its row. The sign-up sheet leaves the grid alone and takes the attendee box and the
 * booked names from the request's context.
 */
#include "ReservationPrints.h"

#include "GridListTable.h"

#include <platform/VbCompat.h>
#include <printing/engine/ReportFrame.h>
#include <printing/engine/Units.h>
#include <startup/CardNumbers.h>

namespace {

const QString kReservation = QStringLiteral("frmReservation");
constexpr int kRightAligned = 2;

QString masked(const QString& text)
{
    return MaskOutgoingText(text);
}

// The search's closing total: its filler "ZZZ" in column 0 and "TOTAL:" in column 3, wherever a
// sort has moved it.
bool isTotalRow(const GridSnapshot& grid, int row)
{
    // Row 0 is the heading and can never be the total. Both texts have to match, so a row with
    // only one of them counts as an ordinary reservation.
    return row > 0 && grid.text(row, 0) == u"ZZZ" && grid.text(row, 3) == u"TOTAL:";
}

// A list with nothing to print: no row but its heading and the search's total.
bool noReservationRows(const ReportJob& job)
{
    const GridSnapshot& grid = job.request.grid;
    // Starting at row 1 or later skips the heading even when the grid reports no fixed rows. The
    // whole grid is searched because the total need not be the last row.
    for (int row = std::max(grid.fixedRows, 1); row < grid.rows(); ++row) {
        if (!isTotalRow(grid, row))
            return false;
    }
    return true;
}

FrameOptions reportList(const QString& procedure)
{
    // The setup common to the five list prints. The caller gets its own copy and may add to it
    // before RunFramed, as the landscape list by name does.
    FrameOptions frame;
    frame.procedure = procedure;
    frame.paper = FrameOptions::Paper::Report;
    frame.listEmpty = noReservationRows;
    return frame;
}

GridListLayout reservationLayout()
{
    GridListLayout layout;
    // Each entry pairs a grid column, counted from 0, with its width. The widths add up to 7.4
    // inches, so widening one column means narrowing another to keep the list on the page.
    layout.columns = {{0, QStringLiteral("1.4in")},
                      {1, QStringLiteral("2.1in")},
                      {2, QStringLiteral("2.1in")},
                      {3, QStringLiteral(".8in")},
                      {4, QStringLiteral("1in"), kRightAligned}};
    return layout;
}

// A list of reservations: every row whole but the total, which prints its label and sum only.
void writeReservations(ReportBuilder& vp, const GridSnapshot& grid)
{
    WriteGridList(vp, grid, reservationLayout(), masked, [&](qsizetype tableRow, qsizetype gridRow) {
        if (!isTotalRow(grid, int(gridRow)))
            return;
        // Table cells count from 1 and grid columns from 0. Blanking cells 1 to 3 therefore
        // removes grid columns 0 to 2, the "ZZZ" filler among them, and leaves "TOTAL:" from grid
        // column 3 in cell 4 and the sum in cell 5.
        for (int col = 1; col <= 3; ++col)
            vp.TableCell(Tc::Text, int(tableRow), col, QString());
    });
}

void layOutReservations(ReportJob& job)
{
    job.vp.ApplyStyle(QStringLiteral("GridTable"));
    writeReservations(job.vp, job.request.grid);
}

// The grid's heading row over some of its rows.
GridSnapshot partOf(const GridSnapshot& grid, const QList<int>& rows)
{
    // Copying the snapshot keeps its other settings, and only the cells are replaced. The heading
    // must come first, since WriteGridList gets the part as a complete grid. A row number outside
    // the grid adds an empty row.
    GridSnapshot part = grid;
    part.cells = {grid.cells.value(0)};
    for (int row : rows)
        part.cells.append(grid.cells.value(row));
    return part;
}

// One table a list item, each from a new page, in the grid's order; the total closes the last.
void layOutReservationsByItem(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const GridSnapshot& grid = job.request.grid;
    vp.ApplyStyle(QStringLiteral("GridTable"));
    QList<QList<int>> items;
    QList<int> totals;
    for (int row = 1; row < grid.rows(); ++row) {
        if (isTotalRow(grid, row)) {
            totals.append(row);
            continue;
        }
        // A new item starts where column 2 differs from the last reservation row, so only
        // neighbouring rows are joined: A, A, B, A makes three tables. A total between two rows of
        // the same item does not split them, because it was set aside above.
        if (items.isEmpty() || grid.text(items.last().last(), 2) != grid.text(row, 2))
            items.append(QList<int>());
        items.last().append(row);
    }
    // With no reservation rows there is still one empty item, so that the last() below has
    // something to work on.
    if (items.isEmpty())
        items.append(QList<int>());
    items.last() += totals;
    for (qsizetype item = 0; item < items.size(); ++item) {
        // The first item uses the page the frame has already begun; a break before it would leave
        // that page empty.
        if (item > 0) {
            vp.NewPage();
            vp.ApplyStyle(QStringLiteral("GridTable"));
        }
        writeReservations(vp, partOf(grid, items.at(item)));
    }
}

void layOutReservationsByName(ReportJob& job)
{
    job.vp.ApplyStyle(QStringLiteral("GridTable"));
    GridListLayout layout;
    // The six widths add up to 10 inches, which is why PrintReservationsByName sets the frame to
    // landscape.
    layout.columns = {{0, QStringLiteral("1.4in")}, {1, QStringLiteral("1.9in")},
                      {2, QStringLiteral("1.9in")}, {3, QStringLiteral("1.9in")},
                      {4, QStringLiteral("1.9in")}, {5, QStringLiteral("1in"), kRightAligned}};
    WriteGridList(job.vp, job.request.grid, layout, masked);
}

void layOutUnavailability(ReportJob& job)
{
    job.vp.ApplyStyle(QStringLiteral("GridTable"));
    GridListLayout layout;
    layout.columns = {
        {0, QStringLiteral("1.4in")}, {1, QStringLiteral("1.4in")}, {2, QStringLiteral("1.4in"), kRightAligned}};
    WriteGridList(job.vp, job.request.grid, layout, masked);
}

void layOutWaitList(ReportJob& job)
{
    job.vp.ApplyStyle(QStringLiteral("GridTable"));
    GridListLayout layout;
    layout.columns = {{0, QStringLiteral("1.4in")}, {1, QStringLiteral("2.4in")}, {2, QStringLiteral("3.4in")}};
    WriteGridList(job.vp, job.request.grid, layout, masked);
}

void layOutSignUpSheet(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const PrintContext& context = job.request.context;
    vp.ApplyStyle(QStringLiteral("Table"));
    // A style carries the margins it was made with: the sheet's own stay for every page.
    const PrintOptionValues& options = job.request.options;
    vp.setMarginLeft(Units::inchText(options.lhLeftMargin));
    vp.setMarginRight(Units::inchText(options.lhRightMargin));
    vp.setMarginTop(QStringLiteral("0.5in"));
    vp.setMarginBottom(Units::inchText(options.lhBottomMargin));
    const QStringList booked = context.value(kReservation, QStringLiteral("GetReservationForList")).toStringList();
    const QString attendees = context.text(kReservation, QStringLiteral("txtAttendees"));
    const std::optional<int> lines = SignUpSheetLines(attendees, int(booked.size()));
    // The missing count has two causes that end in different errors: "abc" is no number and gives
    // 13, while "40000" is a number outside the range and gives 6.
    if (!lines) {
        const bool number = Vb::IsNumeric(attendees);
        throw ReportError{number ? 6 : 13, number ? QStringLiteral("Overflow") : QStringLiteral("Type mismatch")};
    }
    // One more row than lines, for the heading: 20 lines make a table of 21 rows.
    const int rows = *lines + 1;
    vp.BeginTable();
    vp.TableCell(Tc::Cols, 4);
    vp.TableCell(Tc::Rows, rows);
    const char* const widths[] = {"0.4in", "2.5in", "0.8in", "2.5in"};
    const char* const titles[] = {"#", "Registered Guest", "Room #", "Signature"};
    for (int col = 1; col <= 4; ++col)
        vp.TableCell(Tc::ColWidth, vpAll, col, vpAll, col, QLatin1String(widths[col - 1]));
    vp.TableCell(Tc::FontBold, 1, 1, 1, 4, true);
    vp.TableCell(Tc::RowHeight, vpAll, vpAll, vpAll, vpAll, QStringLiteral("0.3in"));
    vp.TableCell(Tc::CellAlign, vpAll, vpAll, vpAll, vpAll, 6);
    vp.setTableBorder(7);
    for (int col = 1; col <= 4; ++col)
        vp.TableCell(Tc::Text, 1, col, QLatin1String(titles[col - 1]));
    for (int row = 2; row <= rows; ++row) {
        vp.TableCell(Tc::Text, row, 1, QString::number(row - 1));
        // Table row 2 holds number 1 and the first booked name. Rows beyond the names get their
        // number only, and the room and signature cells stay empty throughout.
        if (row - 2 < booked.size())
            vp.TableCell(Tc::Text, row, 2, masked(booked.at(row - 2)));
    }
    vp.EndTable();
    vp.ApplyStyle(QStringLiteral("Normal"));
}

} // namespace

std::optional<int> SignUpSheetLines(const QString& attendees, int bookedNames)
{
    const QString text = attendees.trimmed();
    int lines = 20;
    if (!text.isEmpty()) {
        if (!Vb::IsNumeric(text))
            return std::nullopt;
        // FitsCInt is tested before CInt is called, so only a value in range is converted. 32767
        // is refused because its heading would make row 32768. A negative count such as -5 becomes
        // 0 lines, which three booked names raise to 3.
        const double value = Vb::toNumber(text);
        // The count and its heading row must fit a 16-bit row number.
        if (!Vb::FitsCInt(value) || Vb::CInt(value) >= 32767 || Vb::CInt(value) < -32768)
            return std::nullopt;
        lines = std::max(0, Vb::CInt(value));
    }
    // A booked guest is never left off the sheet.
    return std::max(lines, bookedNames);
}

void PrintReservations(ReportJob& job)
{
    RunFramed(job, reportList(QStringLiteral("PrintReservations")), layOutReservations);
}

void PrintReservationsPB(ReportJob& job)
{
    RunFramed(job, reportList(QStringLiteral("PrintReservationsPB")), layOutReservationsByItem);
}

void PrintReservationsByName(ReportJob& job)
{
    FrameOptions frame = reportList(QStringLiteral("PrintReservationsByName"));
    frame.landscape = true;
    frame.firstStyle = QStringLiteral("LandHeader");
    RunFramed(job, frame, layOutReservationsByName);
}

void PrintUnavailability(ReportJob& job)
{
    RunFramed(job, reportList(QStringLiteral("PrintUnavailability")), layOutUnavailability);
}

void PrintWaitList(ReportJob& job)
{
    RunFramed(job, reportList(QStringLiteral("PrintWaitList")), layOutWaitList);
}

void PrintSignUpSheet(ReportJob& job)
{
    // No empty-list test is set here, so the sheet prints even when nobody is booked: a blank
    // attendee box then gives 20 numbered lines.
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintSignUpSheet");
    frame.paper = FrameOptions::Paper::LetterHead;
    // The letterhead's sides and foot; the top always half an inch.
    const PrintOptionValues& options = job.request.options;
    frame.margins = ReportMargins{options.lhLeftMargin, options.lhRightMargin, 0.5, options.lhBottomMargin};
    RunFramed(job, frame, layOutSignUpSheet);
}
