// The table operations of the report builder: collecting cell settings between BeginTable and
// EndTable, and laying the table out across pages at EndTable.

#include "ReportBuilder.h"

#include "ReportTable.h"
#include "Units.h"

#include <common/OutgoingText.h>

#include <functional>

namespace {

constexpr double kCellPadX = 60; // twips inside a cell's left and right edges
constexpr double kCellPadY = 20;

// The low byte is red and the third byte blue, so 255 is pure red and 0xFF0000 is blue.
QColor colorFromRgb(const QVariant& value)
{
    const qint64 rgb = value.toLongLong();
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Text that reads as a number passes too, so "10" gives 10. On failure the number is set to 0, and
// only the result tells it from a real zero.
bool isNumber(const QVariant& value, double* number)
{
    bool ok = false;
    *number = value.toDouble(&ok);
    return ok;
}

} // namespace

// Rows still waiting from an earlier table are placed before the new one starts. A table begun but
// not ended is discarded by the assignment.
void ReportBuilder::BeginTable()
{
    settle();
    ensureOpen();
    m_table = std::make_unique<Table>();
}

void ReportBuilder::setTableBorder(int border)
{
    settle();
    // 0 draws no lines, 7 boxes each cell, and 8 frames the table and parts its columns. The
    // choice belongs to the builder and not to one table, so it holds for later tables until it is
    // set again.
    if (border != 0 && border != 7 && border != 8) {
        fail(QStringLiteral("Invalid table border"));
        return;
    }
    m_tableBorder = border;
}

void ReportBuilder::TableCellUnderLabel(int row, int col, const QString& label, const QString& value)
{
    settle();
    QStringList spared;
    // The value is masked here with its label in view. The pieces spared go along to tableCell,
    // whose own outgoing pass does not know the label.
    const QString judged = MaskUnderLabel(value, label, &spared);
    tableCell(Tc::Text, row, col, row, col, judged, spared);
}

void ReportBuilder::TableCell(Tc setting, int row1, int col1, int row2, int col2, const QVariant& value)
{
    settle();
    tableCell(setting, row1, col1, row2, col2, value, {});
}

// Sizes, widths and heights go straight into the table; the other settings are checked by kind and
// stored with a sequence number. Nothing is measured or placed before EndTable.
void ReportBuilder::tableCell(Tc setting, int row1, int col1, int row2, int col2, const QVariant& value,
                              const QStringList& spared)
{
    if (!m_table) {
        fail(QStringLiteral("No table has been started"));
        return;
    }
    Table& table = *m_table;
    // vpAll must stand at both ends of a range or at neither.
    if (row1 < 0 || col1 < 0 || row2 < 0 || col2 < 0 || (row1 == vpAll) != (row2 == vpAll) ||
        (col1 == vpAll) != (col2 == vpAll)) {
        fail(QStringLiteral("Invalid table cell"));
        return;
    }
    if (row2 < row1)
        std::swap(row1, row2);
    if (col2 < col1)
        std::swap(col1, col2);
    double number = 0;
    switch (setting) {
    case Tc::Rows:
    case Tc::Cols:
        // A fraction is cut off, so 3.7 becomes 3. Cols has to be set before a numbered column is
        // written, because columns do not grow the way rows do.
        if (!isNumber(value, &number) || number < 0) {
            fail(QStringLiteral("Invalid table size"));
            return;
        }
        (setting == Tc::Rows ? table.rows : table.cols) = static_cast<int>(number);
        return;
    case Tc::ColWidth:
    case Tc::RowHeight: {
        // Widths belong to columns and heights to rows: the other index is not used.
        const bool widths = setting == Tc::ColWidth;
        const auto twips = Units::parseLength(value);
        if (!twips || *twips < 0 || (widths && col2 > table.cols)) {
            fail(widths ? QStringLiteral("Invalid column width") : QStringLiteral("Invalid row height"));
            return;
        }
        const int first = widths ? col1 : row1;
        const int last = widths ? col2 : row2;
        // The value for all columns or rows is a fallback: one set for a single index wins over it
        // in whatever order the two were made, unlike the sequence rule of the other settings.
        if (first == vpAll)
            (widths ? table.allColWidth : table.allRowHeight) = *twips;
        for (int index = first; first != vpAll && index <= last; ++index)
            (widths ? table.colWidth : table.rowHeight).insert(index, *twips);
        if (!widths)
            table.rows = qMax(table.rows, row2);
        return;
    }
    case Tc::FontBold:
    case Tc::FontItalic:
    case Tc::FontUnderline:
        if (!value.canConvert<bool>()) {
            fail(QStringLiteral("Invalid cell font setting"));
            return;
        }
        break;
    case Tc::CellFontSize:
        if (!isNumber(value, &number) || number <= 0) {
            fail(QStringLiteral("Invalid cell font size"));
            return;
        }
        break;
    case Tc::CellBackColor:
        if (!isNumber(value, &number) || number < 0 || number > 0xFFFFFF) {
            fail(QStringLiteral("Invalid cell colour"));
            return;
        }
        break;
    case Tc::ColSpan:
    case Tc::RowSpan:
        if (!isNumber(value, &number) || number < 1) {
            fail(QStringLiteral("Invalid cell span"));
            return;
        }
        break;
    case Tc::CellAlign:
    case Tc::CellTextAlign:
    case Tc::PictureAlign:
        if (!isNumber(value, &number) || number < 0 || number > 14) {
            fail(QStringLiteral("Invalid cell alignment"));
            return;
        }
        break;
    case Tc::Picture:
        // An invalid value passes and stands for no picture, so it can also take back one set
        // earlier.
        if (value.isValid() && !value.canConvert<QImage>()) {
            fail(QStringLiteral("Invalid cell picture"));
            return;
        }
        break;
    case Tc::Text:
        break;
    }
    // Cells beyond the declared columns cannot be written; rows grow to hold the cell.
    if (col2 > table.cols) {
        fail(QStringLiteral("Table column out of range"));
        return;
    }
    if (row2 > table.rows)
        table.rows = row2;
    QVariant stored = value;
    if (setting == Tc::Text && value.isValid()) {
        // A number is printed as its text: it stays a number unless it hid a card.
        const QString text = value.toString();
        if (const QString masked = outgoing(text, spared); masked != text)
            stored = masked;
    }
    // The number decides between overlapping settings in Table::resolve. If cell (2, 3) is made
    // bold as number 5 and the whole of row 2 regular as number 6, the cell prints regular.
    const int seq = ++table.seq;
    if (row1 != vpAll && row1 == row2 && col1 != vpAll && col1 == col2) {
        table.set(setting, row1, col1, {stored, seq});
        return;
    }
    // A range is kept as one entry and not spread over its cells, so one made for all rows also
    // covers rows added later.
    table.ops[static_cast<int>(setting)].append({setting, row1, col1, row2, col2, stored, seq});
}

QVariant ReportBuilder::TableCell(Tc setting, int row, int col) const
{
    if (!m_table)
        return {};
    switch (setting) {
    case Tc::Rows:
        return m_table->rows;
    case Tc::Cols:
        return m_table->cols;
    case Tc::ColWidth:
        return m_table->colWidth.value(col, m_table->allColWidth);
    case Tc::RowHeight:
        return m_table->rowHeight.value(row, m_table->allRowHeight);
    default:
        return m_table->resolve(setting, row, col);
    }
}

void ReportBuilder::EndTable()
{
    if (!m_table)
        return;
    settle();
    // Moving the table out leaves m_table empty, so cell settings are refused from here until the
    // next BeginTable.
    layoutTable(std::move(m_table));
}

// Fixes the column widths, edges, border and base font once in a run and then places the rows. The
// run either ends here or waits in m_run with its remaining rows.
void ReportBuilder::layoutTable(std::unique_ptr<Table> table)
{
    const int rows = table->rows;
    const int cols = table->cols;
    // A table without rows or columns takes no number and does not end the open line.
    if (rows <= 0 || cols <= 0)
        return;
    if (m_lineHeight > 0)
        newLine(0);
    auto run = std::make_unique<TableRun>();
    run->number = ++m_tableCount;
    run->rows = rows;
    run->cols = cols;
    run->border = m_tableBorder;
    run->base = m_settings.font;

    // Column widths: those set, the rest share what is left between the margins.
    const double left = m_settings.marginLeft;
    run->left = left;
    const double available = m_doc.pages.last().size.width() - left - m_settings.marginRight;
    QList<double> widths(cols, -1);
    double fixed = 0;
    int open = 0;
    for (int col = 1; col <= cols; ++col) {
        // A column without a width comes out as -1 and counts as open; a width of 0 was asked for
        // and counts as fixed.
        const double width = table->colWidth.value(col, table->allColWidth);
        widths[col - 1] = width;
        if (width >= 0)
            fixed += width;
        else
            ++open;
    }
    // On a page 12240 twips wide with side margins of 1440, 9360 are available. With one of three
    // columns set to 3000, the other two get 3180 each.
    const double share = open ? qMax(0.0, available - fixed) / open : 0;
    for (double& width : widths) {
        // When the fixed columns already use up the room, each open one gets an inch and the table
        // runs past the right margin.
        if (width < 0)
            width = share > 0 ? share : Units::kTwipsPerInch;
    }
    // These are cols + 1 edges: column c runs from offsets[c - 1] to offsets[c], and the last
    // entry is the table's right edge.
    QList<double> offsets(cols + 1, left);
    for (int col = 0; col < cols; ++col)
        offsets[col + 1] = offsets[col] + widths[col];
    run->widths = widths;
    run->offsets = offsets;
    run->covered = QList<bool>(static_cast<qsizetype>(rows) * cols, false);
    run->table = std::move(table);
    run->segmentTop = m_y;
    run->keepFlow = !m_flowOff;
    if (run->keepFlow) {
        run->flow.kind = FlowBlock::Kind::Table;
        run->flow.widths = widths;
        run->flow.border = m_tableBorder;
        run->flow.rows.reserve(rows);
    }

    // In the preview of a long document the rows past the first page are left for later.
    const bool leaveForLater =
        m_streaming && m_previewMode && m_exportFormat == 0 && !m_printRequested && !m_inRun && !m_inPageStart;
    // Only a run that may stop at a page can give true here: with no time limit and no such stop,
    // placeRows goes on to the last row.
    if (placeRows(*run, leaveForLater, -1)) {
        // The RTF writer never reads a document the preview lays out in slices: no flow for it.
        run->keepFlow = false;
        run->flow = FlowBlock();
        // The run is stored before the callback is made, so that it is already in place when the
        // callback runs.
        m_run = std::move(run);
        if (m_deferred)
            m_deferred();
        return;
    }
    endRun(*run);
}

namespace {

// Measures the cell of the table at (row, col) that is not covered by another.
ReportTableCell measureCell(const ReportBuilder::TableRun& run, int row, int col, ReportFonts::Cache& fonts,
                            const std::function<QStringList(const QString&, const FontSpec&, double)>& wrap)
{
    const auto& table = *run.table;
    ReportTableCell cell;
    cell.row = row;
    cell.col = col;
    const QVariant colSpan = table.resolve(Tc::ColSpan, row, col);
    const QVariant rowSpan = table.resolve(Tc::RowSpan, row, col);
    // Spans are cut at the table's edge: in a table of 5 columns a span of 3 starting at column 4
    // becomes 2. Without this the edges and the covered flags would be read past their end.
    cell.colSpan = qBound(1, colSpan.isValid() ? colSpan.toInt() : 1, run.cols - col + 1);
    cell.rowSpan = qBound(1, rowSpan.isValid() ? rowSpan.toInt() : 1, run.rows - row + 1);
    cell.font = run.base;
    if (const QVariant v = table.resolve(Tc::FontBold, row, col); v.isValid())
        cell.font.bold = v.toBool();
    if (const QVariant v = table.resolve(Tc::FontItalic, row, col); v.isValid())
        cell.font.italic = v.toBool();
    if (const QVariant v = table.resolve(Tc::FontUnderline, row, col); v.isValid())
        cell.font.underline = v.toBool();
    if (const QVariant v = table.resolve(Tc::CellFontSize, row, col); v.isValid())
        cell.font.size = v.toDouble();
    const QVariant textAlign = table.resolve(Tc::CellTextAlign, row, col);
    const QVariant cellAlign = table.resolve(Tc::CellAlign, row, col);
    // CellTextAlign goes before CellAlign, whichever of them was set later.
    cell.align = textAlign.isValid() ? textAlign.toInt() : cellAlign.isValid() ? cellAlign.toInt() : 0;
    if (const QVariant v = table.resolve(Tc::CellBackColor, row, col); v.isValid())
        cell.back = colorFromRgb(v);
    const double width = run.offsets[col - 1 + cell.colSpan] - run.offsets[col - 1];
    // The padding of 60 on each side leaves 1320 of a column of 1440 twips. At least 1 is kept, so
    // that wrap never gets a zero or negative width.
    const double inner = qMax(1.0, width - 2 * kCellPadX);
    const QString text = table.resolve(Tc::Text, row, col).toString();
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        // Each piece between line ends is wrapped by itself, so a break in the text starts a new
        // line even where there is room left.
        for (const QString& line :
             QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n')))
            cell.lines << wrap(line, cell.font, inner);
    } else {
        cell.lines = wrap(text, cell.font, inner);
    }
    const double lineHeight = fonts.lineHeight(cell.font);
    // Two lines of 240 twips need 2 * 240 + 40 = 520.
    cell.height = cell.lines.size() * lineHeight + 2 * kCellPadY;
    if (const QVariant v = table.resolve(Tc::Picture, row, col); v.isValid())
        cell.picture = v.value<QImage>();
    if (!cell.picture.isNull()) {
        cell.pictureAlign = table.resolve(Tc::PictureAlign, row, col).toInt();
        cell.pictureWidth = cell.picture.width() * Units::kTwipsPerPixel;
        cell.pictureHeight = cell.picture.height() * Units::kTwipsPerPixel;
        // Picture alignment 1 fits the picture to the inner width, enlarging it if need be; the
        // others only shrink one that is too wide. One factor for both sides keeps the
        // proportions: 2640 by 1000 in a width of 1320 becomes 1320 by 500.
        if (cell.pictureAlign == 1 || cell.pictureWidth > inner) {
            const double scale = inner / cell.pictureWidth;
            cell.pictureWidth *= scale;
            cell.pictureHeight *= scale;
        }
        cell.height += cell.pictureHeight;
        // A picture without text takes back the line counted above. This relies on wrap giving one
        // line for an empty text.
        if (text.isEmpty())
            cell.height -= lineHeight;
    }
    return cell;
}

} // namespace

// Places rows from run.next on and returns true while some remain. With stopAtPage it returns
// right after a page break; with a limit of zero or more milliseconds it returns after the row
// that used the time up. All progress is kept in the run, so a further call continues where this
// one stopped.
bool ReportBuilder::placeRows(TableRun& run, bool stopAtPage, int milliseconds)
{
    QElapsedTimer clock;
    if (milliseconds >= 0)
        clock.start();
    const int cols = run.cols;
    const auto wrapCell = [this](const QString& line, const FontSpec& font, double inner) {
        return wrap(line, font, inner, inner);
    };
    const auto frameSegment = [&](double bottom) { frameRunSegment(run, bottom); };

    while (run.next <= run.rows) {
        // A call that stopped inside a group finds its remaining rows still measured and does not
        // measure them again.
        if (run.next > run.measured) {
            // The next group of rows: through the last row any of its cells spans.
            run.group.clear();
            run.heights.clear();
            int reach = run.next;
            // reach can grow while the loop runs. If a cell in row 3 spans to row 5 and one in row
            // 5 spans to row 6, the group is rows 3 to 6.
            for (int row = run.next; row <= reach; ++row) {
                QList<ReportTableCell> cells;
                double height = 0;
                for (int col = 1; col <= cols; ++col) {
                    // Another cell spans this place, so nothing set for it is measured or printed.
                    if (run.covered[(row - 1) * cols + col - 1])
                        continue;
                    ReportTableCell cell = measureCell(run, row, col, m_fonts, wrapCell);
                    for (int r = row; r < row + cell.rowSpan; ++r) {
                        for (int c = col; c < col + cell.colSpan; ++c)
                            run.covered[(r - 1) * cols + c - 1] = true;
                    }
                    reach = qMax(reach, row + cell.rowSpan - 1);
                    // Spanning cells are left out here and get their room below, once the heights
                    // of the whole group are known.
                    if (cell.rowSpan == 1)
                        height = qMax(height, cell.height);
                    cells.append(std::move(cell));
                }
                // A set row height is a minimum: taller content wins.
                run.heights.append(qMax(height, run.table->rowHeight.value(row, run.table->allRowHeight)));
                run.group.append(std::move(cells));
            }
            run.measured = reach;
            // A cell spanning rows that needs more room than they give lengthens the last of them.
            for (const QList<ReportTableCell>& cells : std::as_const(run.group)) {
                for (const ReportTableCell& cell : cells) {
                    if (cell.rowSpan == 1)
                        continue;
                    double spanned = 0;
                    for (int r = cell.row; r < cell.row + cell.rowSpan; ++r)
                        spanned += run.heights[r - run.next];
                    // Three rows of 300 give 900, so a cell that needs 1200 raises the last of
                    // them to 600. Cells are taken from the top down, and a later one counts the
                    // rows already lengthened.
                    if (cell.height > spanned)
                        run.heights[cell.row + cell.rowSpan - 1 - run.next] += cell.height - spanned;
                }
            }
        }

        const int row = run.next;
        const double rowHeight = run.heights.first();
        if (!roomFor(rowHeight)) {
            // The frame is closed before the page changes, because its lines belong to the page
            // being left and m_y still marks the end of the last row there.
            frameSegment(m_y);
            startPage(PageStartReason::Overflow);
            // A long document keeps the pages its tables have filled packed.
            if (m_streaming)
                m_doc.pages[m_doc.pages.size() - 2].pack();
            if (m_lineHeight > 0)
                newLine(0);
            // The frame of the next part begins below whatever starting the page has put there.
            run.segmentTop = m_y;
            if (stopAtPage)
                return true;
        }
        const double top = m_y;
        if (run.keepFlow) {
            // Every cell not placed as the first of its span is covered by one.
            QList<FlowCell> flowRow(cols);
            for (FlowCell& cell : flowRow)
                cell.covered = true;
            run.flow.rows.append(std::move(flowRow));
        }
        for (ReportTableCell& cell : run.group.first()) {
            double height = 0;
            // The list of heights begins at the row being placed, since earlier rows have been
            // removed, so r - row is the index.
            for (int r = cell.row; r < cell.row + cell.rowSpan; ++r)
                height += r - row < run.heights.size() ? run.heights[r - row] : 0;
            const QRectF box(run.offsets[cell.col - 1], top,
                             run.offsets[cell.col - 1 + cell.colSpan] - run.offsets[cell.col - 1], height);
            if (cell.back.isValid()) {
                PageItem item;
                item.kind = ItemKind::Rect;
                item.box = box;
                item.color = cell.back;
                item.table = run.number;
                item.row = cell.row;
                item.col = cell.col;
                placeItem(std::move(item));
            }
            const double lineHeight = m_fonts.lineHeight(cell.font);
            const double content = cell.height - 2 * kCellPadY;
            const int vertical = (cell.align / 3) % 3;
            double y = box.top() + kCellPadY;
            if (vertical == 1)
                y = box.top() + (box.height() - content) / 2;
            else if (vertical == 2)
                y = box.bottom() - kCellPadY - content;
            if (!cell.picture.isNull()) {
                PageItem item;
                item.kind = ItemKind::Picture;
                const double x = cell.pictureAlign == 1 ? box.left() + (box.width() - cell.pictureWidth) / 2
                                                        : box.left() + kCellPadX;
                item.box = QRectF(x, y, cell.pictureWidth, cell.pictureHeight);
                item.picture = cell.picture;
                item.table = run.number;
                item.row = cell.row;
                item.col = cell.col;
                placeItem(std::move(item));
                y += cell.pictureHeight;
            }
            // The remainder by three picks left, centre or right: code 7 gives 1 and is centred.
            const int horizontal = cell.align % 3;
            for (const QString& line : std::as_const(cell.lines)) {
                // An empty line places no item but still takes up its height.
                if (!line.isEmpty()) {
                    const double width = m_fonts.width(cell.font, line);
                    double x = box.left() + kCellPadX;
                    if (horizontal == 1)
                        x = box.left() + (box.width() - width) / 2;
                    else if (horizontal == 2)
                        x = box.right() - kCellPadX - width;
                    PageItem item;
                    item.box = QRectF(x, y, width, lineHeight);
                    item.text = line;
                    item.font = cell.font;
                    item.table = run.number;
                    item.row = cell.row;
                    item.col = cell.col;
                    placeItem(std::move(item));
                }
                y += lineHeight;
            }
            // Each cell draws its own four sides, so neighbours both draw the side they share. The
            // box of a line item holds its two end points, so its width or height is zero.
            if (run.border == 7) {
                const QList<QLineF> lines = {{box.topLeft(), box.topRight()},
                                             {box.bottomLeft(), box.bottomRight()},
                                             {box.topLeft(), box.bottomLeft()},
                                             {box.topRight(), box.bottomRight()}};
                for (const QLineF& line : lines) {
                    PageItem item;
                    item.kind = ItemKind::Line;
                    item.box = QRectF(line.p1(), line.p2());
                    item.table = run.number;
                    placeItem(std::move(item));
                }
            }
            if (run.keepFlow) {
                // The index fits because a kept flow has gained one entry for each row since row
                // 1. It takes the text unwrapped, unlike the page items.
                FlowCell& flowCell = run.flow.rows[cell.row - 1][cell.col - 1];
                flowCell.covered = false;
                flowCell.text = run.table->resolve(Tc::Text, cell.row, cell.col).toString();
                flowCell.font = cell.font;
                flowCell.align = cell.align;
                flowCell.back = cell.back;
                flowCell.colSpan = cell.colSpan;
                flowCell.picture = cell.picture;
            }
        }
        m_y = top + rowHeight;
        m_bodyPlaced = true;
        // Both lists lose their first entry together, so that the first one again belongs to the
        // row run.next is about to name.
        run.group.removeFirst();
        run.heights.removeFirst();
        // The settings of a placed row are not read again; a long table gives their memory back.
        run.table->drop(row);
        ++run.next;
        // Tested after the row is counted: a limit of 0 places one row per call, and running out
        // of time on the last row still reports that none remain.
        if (milliseconds >= 0 && clock.elapsed() >= milliseconds)
            return run.next <= run.rows;
    }
    return false;
}

// The lines of a framed table (border 8) around the part of the run on this page, from the top of
// that part down to 'bottom', and between its columns.
void ReportBuilder::frameRunSegment(const TableRun& run, double bottom)
{
    // The second test leaves out a part without height, as when the first row of the table already
    // goes to the next page.
    if (run.border != 8 || bottom <= run.segmentTop)
        return;
    const int cols = run.cols;
    const double left = run.left;
    const double right = run.offsets[cols];
    const QList<QLineF> lines = {{left, run.segmentTop, right, run.segmentTop},
                                 {left, bottom, right, bottom},
                                 {left, run.segmentTop, left, bottom},
                                 {right, run.segmentTop, right, bottom}};
    for (const QLineF& line : lines) {
        PageItem item;
        item.kind = ItemKind::Line;
        item.box = QRectF(line.p1(), line.p2());
        item.table = run.number;
        placeItem(std::move(item));
    }
    // Only the inner edges, which for 3 columns are offsets[1] and offsets[2]; the outer ones are
    // drawn above.
    for (int col = 1; col < cols; ++col) {
        PageItem item;
        item.kind = ItemKind::Line;
        item.box = QRectF(QPointF(run.offsets[col], run.segmentTop), QPointF(run.offsets[col], bottom));
        item.table = run.number;
        placeItem(std::move(item));
    }
}

// Frames the last part and leaves the builder at the left margin with no line open. m_y already
// stands under the last row.
void ReportBuilder::endRun(TableRun& run)
{
    frameRunSegment(run, m_y);
    m_x = m_settings.marginLeft;
    m_lineHeight = 0;
    m_lineStart = true;
    if (run.keepFlow) {
        // A run left for later has keepFlow off, so it adds no block here.
        m_doc.flow.append(std::move(run.flow));
        m_flowParagraph = -1;
    }
}
