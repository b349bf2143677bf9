#include "GridReports.h"

#include <printing/engine/ReportDispatch.h>
#include <printing/engine/ReportFrame.h>

namespace {

// The grid's visible columns as one table, the heading rows emphasised, the columns scaled
// down to the width between the margins when the grid is wider.
void gridTable(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const GridSnapshot& grid = job.request.grid;
    QList<int> columns;
    double total = 0;
    for (int col = 0; col < grid.cols(); ++col) {
        if (grid.colWidths[col] > 0) {
            columns << col;
            total += grid.colWidths[col];
        }
    }
    if (columns.isEmpty() || grid.rows() == 0)
        return;
    const double available = vp.PageWidth() - vp.MarginLeft() - vp.MarginRight();
    const double scale = total > available ? available / total : 1.0;
    vp.BeginTable();
    vp.TableCell(Tc::Cols, static_cast<int>(columns.size()));
    vp.TableCell(Tc::Rows, grid.rows());
    for (int index = 0; index < columns.size(); ++index) {
        const int col = columns[index];
        vp.TableCell(Tc::ColWidth, vpAll, index + 1, grid.colWidths[col] * scale);
        if (grid.colAlignments.value(col) == 7)
            vp.TableCell(Tc::CellAlign, vpAll, index + 1, 2);
    }
    if (grid.fixedRows > 0) {
        vp.TableCell(Tc::FontBold, 1, 1, grid.fixedRows, static_cast<int>(columns.size()), true);
        vp.TableCell(Tc::CellBackColor, 1, 1, grid.fixedRows, static_cast<int>(columns.size()), 0xE0E0E0);
    }
    for (int row = 0; row < grid.rows(); ++row) {
        for (int index = 0; index < columns.size(); ++index)
            vp.TableCell(Tc::Text, row + 1, index + 1, grid.text(row, columns[index]));
    }
    vp.EndTable();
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
    landscape.landscape = true;
    landscape.firstStyle = QStringLiteral("LandHeader");
    RegisterReport(PrintWindow::Obj, QStringLiteral("ReportLandscape"),
                   {landscape.procedure, false, Framed(landscape, gridTable)});
    FrameOptions portrait;
    portrait.procedure = QStringLiteral("ReportPortrait");
    portrait.firstStyle = QStringLiteral("Header");
    RegisterReport(PrintWindow::Obj, QStringLiteral("ReportPortrait"),
                   {portrait.procedure, false, Framed(portrait, gridTable)});
}
