/*
 * Writes list and label tables to a ReportBuilder. WriteGridList handles a whole table in one
 * call, while the Begin functions leave a table open for the caller to fill and end. Cell rows and
 * columns count from 1 in the table but from 0 in the grid, so the copy shifts between the two.
 */
#include "GridListTable.h"

void WriteGridList(ReportBuilder& vp, const GridSnapshot& grid, const GridListLayout& layout,
                   const std::function<QString(const QString&)>& cellText, const GridListFiller& fill)
{
    // Without the heading, at least grid row 0 is skipped, even if the grid reports no fixed rows.
    // With 2 fixed rows and 6 in total, grid row 2 becomes table row 1 and 4 rows print.
    const qsizetype firstGridRow = layout.headingRow ? 0 : qMax(1, grid.fixedRows);
    const qsizetype rows = qMax<qsizetype>(0, grid.rows() - firstGridRow);
    const int cols = int(layout.columns.size());
    vp.BeginTable();
    vp.TableCell(Tc::Cols, cols);
    vp.TableCell(Tc::Rows, int(rows));
    // Bold goes to the first printed row, whichever grid row that is, so a layout without the
    // heading row should turn it off.
    if (layout.boldFirstRow && rows > 0)
        vp.TableCell(Tc::FontBold, 1, 1, 1, cols, true);
    for (int col = 0; col < cols; ++col) {
        const GridListColumn& column = layout.columns.at(col);
        vp.TableCell(Tc::ColWidth, vpAll, col + 1, vpAll, col + 1, column.width);
        if (column.alignment >= 0)
            vp.TableCell(Tc::CellAlign, vpAll, col + 1, vpAll, col + 1, column.alignment);
    }
    vp.setTableBorder(layout.border);
    for (qsizetype row = 0; row < rows; ++row) {
        const qsizetype gridRow = row + firstGridRow;
        for (int col = 0; col < cols; ++col) {
            const int source = layout.columns.at(col).gridColumn;
            if (source >= 0)
                vp.TableCell(Tc::Text, int(row + 1), col + 1, cellText(grid.text(int(gridRow), source)));
        }
        // Runs after the copy so that the filler's text replaces a copied cell's.
        if (fill)
            fill(row + 1, gridRow);
    }
    vp.EndTable();
}

void BeginTwoColumnTable(ReportBuilder& vp, int rows, const QString& width1, const QString& width2)
{
    vp.BeginTable();
    vp.TableCell(Tc::Cols, 2);
    vp.TableCell(Tc::Rows, rows);
    vp.TableCell(Tc::ColWidth, vpAll, 1, vpAll, 1, width1);
    vp.TableCell(Tc::ColWidth, vpAll, 2, vpAll, 2, width2);
    vp.setTableBorder(0);
}

void BeginLabelValueTable(ReportBuilder& vp, int rows)
{
    BeginTwoColumnTable(vp, rows, QStringLiteral("1.5in"), QStringLiteral("5in"));
    vp.TableCell(Tc::FontBold, vpAll, 2, vpAll, 2, true);
}

void WriteLabelValue(ReportBuilder& vp, int row, const QString& label, const QString& value)
{
    vp.TableCell(Tc::Text, row, 1, label);
    vp.TableCell(Tc::Text, row, 2, value);
}

void BeginEntrySheet(ReportBuilder& vp, const QString& title, int rows)
{
    vp.ApplyStyle(QStringLiteral("Header"));
    vp.ApplyStyle(QStringLiteral("Title"));
    vp.WriteParagraph(title);
    vp.setFontName(QStringLiteral("Arial"));
    vp.setFontSize(10);
    vp.setParagraphSpacing(QStringLiteral("8pt"));
    BeginLabelValueTable(vp, rows);
}

void EndEntrySheet(ReportBuilder& vp, int rows, const QString& lastLabel, const QString& notes)
{
    // 'rows' must be the count given to BeginEntrySheet, as it addresses the last row of the table
    // still open.
    vp.TableCell(Tc::Text, rows, 1, lastLabel);
    vp.TableCell(Tc::FontBold, rows, 1, true);
    vp.EndTable();
    vp.ApplyStyle(QStringLiteral("Normal"));
    vp.setFontBold(false);
    vp.WriteParagraph(notes);
}
