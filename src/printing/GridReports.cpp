#include "GridReports.h"

#include <printing/engine/ReportDispatch.h>
#include <printing/engine/ReportFrame.h>

#include <algorithm>

namespace {

// A grid of more rows or columns than the report's counters hold.
void checkCounters(const GridSnapshot& grid)
{
    if (grid.rows() > 32767 || grid.cols() > 32767)
        throw ReportError{6, QStringLiteral("Overflow")};
}

// The grid as one table: the heading row emphasised, one table column per grid column but the
// last, right alignment for the grid's right-aligned columns (code 7) only. The width of table
// column c + 1 comes from 'width'; 'emphasisedColumns' is how far the heading emphasis reaches.
// The grid's last column but one lies beyond the declared columns: the builder leaves its cells
// out as a skipped step.
void gridTable(ReportJob& job, int emphasisedColumns, const std::function<double(int col)>& width)
{
    ReportBuilder& vp = job.vp;
    const GridSnapshot& grid = job.request.grid;
    checkCounters(grid);
    const int cols = grid.cols();
    vp.BeginTable();
    vp.TableCell(Tc::Cols, cols - 2);
    vp.TableCell(Tc::Rows, grid.rows());
    // The part of the heading emphasis beyond the declared columns is dropped like those cells.
    vp.TableCell(Tc::FontBold, 1, 1, 1, std::min(emphasisedColumns, cols - 2), true);
    if (emphasisedColumns > cols - 2)
        vp.TableCell(Tc::FontBold, 1, cols - 1, 1, emphasisedColumns, true);
    for (int col = 0; col <= cols - 2; ++col) {
        vp.TableCell(Tc::ColWidth, vpAll, col + 1, width(col));
        if (grid.colAlignments.value(col) == 7)
            vp.TableCell(Tc::CellAlign, vpAll, col + 1, 2);
    }
    vp.setTableBorder(0);
    for (int row = 0; row < grid.rows(); ++row) {
        for (int col = 0; col <= cols - 2; ++col)
            vp.TableCell(Tc::Text, row + 1, col + 1, grid.text(row, col));
    }
    vp.EndTable();
}

void landscapeBody(ReportJob& job)
{
    job.vp.ApplyStyle(QStringLiteral("GridTable"));
    gridTable(job, job.request.grid.cols() - 2, [](int) { return 2550.0; });
}

void portraitBody(ReportJob& job)
{
    const GridSnapshot& grid = job.request.grid;
    // 7100 twips of grid become 7 inches of paper.
    gridTable(job, grid.cols() - 1, [&grid](int col) { return grid.colWidths.value(col) / 7100.0 * 10080.0; });
}

} // namespace

void RegisterGridReports()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    FrameOptions landscape;
    landscape.procedure = QStringLiteral("ReportLandscape");
    landscape.paper = FrameOptions::Paper::None;
    landscape.landscape = true;
    landscape.firstStyle = QStringLiteral("LandHeader");
    landscape.listEmpty = RequestGridEmpty;
    RegisterReport(PrintWindow::Obj, QStringLiteral("ReportLandscape"),
                   {landscape.procedure, false, Framed(landscape, landscapeBody)});
    FrameOptions portrait;
    portrait.procedure = QStringLiteral("ReportPortrait");
    portrait.paper = FrameOptions::Paper::None;
    portrait.firstStyle = QStringLiteral("Header");
    portrait.listEmpty = RequestGridEmpty;
    RegisterReport(PrintWindow::Obj, QStringLiteral("ReportPortrait"),
                   {portrait.procedure, false, Framed(portrait, portraitBody)});
}
