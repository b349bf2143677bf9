/*
 * Prints the report writer's result grid in two ways: as one list in the window's order, or split
 * by vendor with a page and subtotals for each. Both read the "grdSearch" snapshot of "frmVenCom"
 * and borrow the check mark image from the search window's context. The grid may carry a totals
 * line among its entries, known by "TOTAL:" in the date column, and both ways must tell it from a
 * real entry. For the split, GroupByVendor turns the raw rows into sorted groups and
 * layOutByVendor only draws them.
 */
#include "ReportWriterPrints.h"

#include "GridListTable.h"

#include <platform/VbCompat.h>
#include <printing/engine/ReportFrame.h>
#include <startup/CardNumbers.h>

#include <algorithm>

namespace {

const QString kReportWriter = QStringLiteral("frmVenCom");
const QString kSearchWindow = QStringLiteral("frmSearch");
const QString kTotal = QStringLiteral("TOTAL:");
// Stands in a totals cell where the list has no total for that column. It is a marker and must not
// reach the paper.
const QString kNoTotal = QStringLiteral("ZZZ");
constexpr int kDateColumn = 2;
constexpr int kCompleteColumn = 11;

QString masked(const QString& text)
{
    return MaskOutgoingText(text);
}

GridSnapshot reportWriterGrid(const ReportJob& job)
{
    return job.request.context.value(kReportWriter, QStringLiteral("grdSearch")).value<GridSnapshot>();
}

QImage checkMark(const ReportJob& job)
{
    return job.request.context.value(kSearchWindow, QStringLiteral("imgCheckMark")).value<QImage>();
}

// The check mark of a completed entry; a cell that holds no Boolean shows none.
void markComplete(ReportBuilder& vp, int row, const QString& complete, const QImage& mark)
{
    if (Vb::CBool(complete).value_or(false)) {
        vp.TableCell(Tc::PictureAlign, row, 1, 1);
        vp.TableCell(Tc::Picture, row, 1, mark);
    }
}

FrameOptions landscapeList(const QString& procedure)
{
    FrameOptions frame;
    frame.procedure = procedure;
    frame.paper = FrameOptions::Paper::Report;
    frame.landscape = true;
    frame.firstStyle = QStringLiteral("LandHeader");
    // The report writer's grid comes from the context and not from the request's grid, so the test
    // needs its own lambda.
    frame.listEmpty = [](const ReportJob& job) { return !reportWriterGrid(job).hasDataRows(); };
    return frame;
}

void layOutList(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    vp.ApplyStyle(QStringLiteral("GridTable"));
    const GridSnapshot grid = reportWriterGrid(job);
    const QImage mark = checkMark(job);
    GridListLayout layout;
    layout.columns = {{-1, QStringLiteral(".45in")}, {8, QStringLiteral(".6in")},  {9, QStringLiteral(".6in")},
                      {0, QStringLiteral("1.0in")},  {1, QStringLiteral("1.0in")}, {2, QStringLiteral(".95in")},
                      {3, QStringLiteral("0.5in")},  {4, QStringLiteral("1.9in")}, {5, QStringLiteral("1.7in")},
                      {6, QStringLiteral("1.7in")}};
    WriteGridList(vp, grid, layout, masked, [&](qsizetype tableRow, qsizetype gridRow) {
        const int row = int(tableRow);
        if (gridRow == 0) {
            vp.TableCell(Tc::Text, row, 1, QStringLiteral("Done"));
            return;
        }
        // The totals line is recognised by its text and not by its position, because sorting the
        // window's list can move it.
        if (grid.text(int(gridRow), kDateColumn) != kTotal) {
            markComplete(vp, row, grid.text(int(gridRow), kCompleteColumn), mark);
            return;
        }
        // The totals line: its label and the totals the list has, wherever a sort left it.
        for (int col : {2, 3, 4, 5, 7})
            vp.TableCell(Tc::Text, row, col, QString());
        // Grid columns 4, 5 and 6 stand in table columns 8, 9 and 10, so one offset k serves both
        // sides.
        for (int k = 0; k < 3; ++k) {
            if (grid.text(int(gridRow), 4 + k) == kNoTotal)
                vp.TableCell(Tc::Text, row, 8 + k, QString());
        }
    });
}

QString subtotalText(double sum)
{
    return Vb::FormatNumber(sum, QStringLiteral("#.00"));
}

void layOutByVendor(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const GridSnapshot grid = reportWriterGrid(job);
    const QImage mark = checkMark(job);
    const QList<VendorGroup> groups = GroupByVendor(grid.cells);
    const QStringList heading = grid.cells.value(0);
    const char* const widths[] = {".45in", ".6in", "1.0in", "1.0in", ".95in", "0.5in", "2.0in", "1.9in", "1.9in"};
    // The grid column behind each of table columns 2 to 9: column 2 takes grid column 8, and
    // columns 3 to 9 take 0 to 6. The captions use the same shift, col - 3.
    const int columns[] = {8, 0, 1, 2, 3, 4, 5, 6};
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const VendorGroup& group = groups.at(g);
        // The break comes before every group but the first, so no blank page opens or closes the
        // report.
        if (g > 0)
            vp.NewPage();
        vp.ApplyStyle(QStringLiteral("GridTable"));
        // Heading, entries and a closing line: five entries make 7 rows, with the entries in rows
        // 2 to 6 and the subtotals in row 7.
        const int rows = int(group.rows.size()) + 2;
        vp.BeginTable();
        vp.TableCell(Tc::Cols, 9);
        vp.TableCell(Tc::Rows, rows);
        vp.TableCell(Tc::FontBold, 1, 1, 1, 9, true);
        for (int col = 1; col <= 9; ++col)
            vp.TableCell(Tc::ColWidth, vpAll, col, vpAll, col, QLatin1String(widths[col - 1]));
        vp.setTableBorder(0);
        vp.TableCell(Tc::Text, 1, 1, QStringLiteral("Done"));
        vp.TableCell(Tc::Text, 1, 2, QStringLiteral("Log ID"));
        for (int col = 3; col <= 9; ++col)
            vp.TableCell(Tc::Text, 1, col, masked(heading.value(col - 3)));
        for (qsizetype r = 0; r < group.rows.size(); ++r) {
            const QStringList& cells = group.rows.at(r);
            const int row = int(r) + 2;
            markComplete(vp, row, cells.value(kCompleteColumn), mark);
            // value() gives an empty string for a missing column, so a short row prints blanks.
            for (int col = 2; col <= 9; ++col)
                vp.TableCell(Tc::Text, row, col, masked(cells.value(columns[col - 2])));
        }
        // The subtotal line; a group without subtotals ends with an empty row.
        const bool a = !group.subtotalA.isEmpty();
        const bool b = !group.subtotalB.isEmpty();
        // The label stands just left of the first subtotal: in column 7 when A is present, in
        // column 8 when only B is.
        if (a) {
            vp.TableCell(Tc::Text, rows, 7, QStringLiteral("** TOTAL:"));
            vp.TableCell(Tc::Text, rows, 8, group.subtotalA);
        }
        if (b) {
            if (!a)
                vp.TableCell(Tc::Text, rows, 8, QStringLiteral("** TOTAL:"));
            vp.TableCell(Tc::Text, rows, 9, group.subtotalB);
        }
        vp.EndTable();
    }
}

} // namespace

// Takes the raw grid, heading row included, and returns the entries sorted and split by column 4.
// The totals line is dropped from the entries but decides which columns get subtotals; without
// such a line neither does. A grid with no entries gives an empty list.
QList<VendorGroup> GroupByVendor(const QList<QStringList>& gridRows)
{
    bool totalA = false;
    bool totalB = false;
    QList<QStringList> entries;
    for (qsizetype row = 1; row < gridRows.size(); ++row) {
        const QStringList& cells = gridRows.at(row);
        if (cells.value(kDateColumn) == kTotal) {
            totalA = cells.value(5) != kNoTotal;
            totalB = cells.value(6) != kNoTotal;
            continue;
        }
        entries.append(cells);
    }
    // Groups are cut where the vendor changes, so equal vendors must be neighbours. Ties on vendor
    // are ordered by columns 2 and 0, compared as text, and full ties keep the list's order.
    std::stable_sort(entries.begin(), entries.end(), [](const QStringList& x, const QStringList& y) {
        for (int col : {4, 2, 0}) {
            if (const int order = x.value(col).compare(y.value(col), Qt::CaseInsensitive); order != 0)
                return order < 0;
        }
        return false;
    });
    QList<VendorGroup> groups;
    QString previous;
    double sumA = 0, sumB = 0;
    // Set when a column gets no subtotal: from the start if the list has no total for it, or later
    // through a value that is not a number.
    bool noA = !totalA, noB = !totalB;
    // Writes the finished sums into the last group. It has to run before a new group is appended
    // and once more after the loop, or the final group would lose its subtotals.
    const auto close = [&]() {
        if (groups.isEmpty())
            return;
        groups.last().subtotalA = noA ? QString() : subtotalText(sumA);
        groups.last().subtotalB = noB ? QString() : subtotalText(sumB);
    };
    // One cell's share of a subtotal. Values 10, blank and 2 give 12.00; 10 and "n/a" leave the
    // group's subtotal empty, as a partial sum would mislead. The flag is reset for the next
    // group.
    const auto add = [](const QString& value, double& sum, bool& none) {
        if (value.trimmed().isEmpty())
            return; // counted as 0, as the list's own total counts it
        if (Vb::IsNumeric(value))
            sum += Vb::toNumber(value);
        else
            none = true;
    };
    for (const QStringList& cells : std::as_const(entries)) {
        // Upper case matches the sort's disregard of case, so "Acme" and "ACME" share a group.
        const QString key = cells.value(4).toUpper();
        // The isEmpty test matters when the first vendor is blank: its key equals the initial
        // previous, and without the test no group would exist to append to.
        if (groups.isEmpty() || key != previous) {
            close();
            groups.append(VendorGroup());
            sumA = sumB = 0;
            noA = !totalA;
            noB = !totalB;
            previous = key;
        }
        groups.last().rows.append(cells);
        add(cells.value(5), sumA, noA);
        add(cells.value(6), sumB, noB);
    }
    close();
    return groups;
}

void PrintVCLogs(ReportJob& job)
{
    RunFramed(job, landscapeList(QStringLiteral("PrintVCLogs")), layOutList);
}

// Same frame and same grid as PrintVCLogs; only the layout differs.
void PrintVCLogsDE1(ReportJob& job)
{
    RunFramed(job, landscapeList(QStringLiteral("PrintVCLogsDE1")), layOutByVendor);
}
