/*
 * Lays out a report as pages of positioned items and, alongside, as a flow of paragraphs, pictures
 * and page breaks for the RTF file. Text and drawing calls place items on the last page, text at a
 * cursor kept in m_x and m_y, and startPage moves on when a line no longer fits or a new page is
 * asked for. Table rows may still be waiting in m_run after a call returns; continueLayout places
 * them in portions, and the page, text and drawing calls settle them first so that the content
 * keeps its order. EndDocument closes the last page, writes the RTF file if one is set and prints
 * if that was requested.
 */
#include "ReportBuilder.h"

#include "ReportTable.h"
#include "RtfWriter.h"
#include "Units.h"

#include <common/OutgoingText.h>

namespace {

// Used when a builder has no sink of its own. The pointer is not owned here, so the sink must
// outlive its registration.
PrinterSink* gDefaultPrinter = nullptr;

// Paper codes of the desk's reports, portrait, in twips.
QSizeF portraitPaper(int code)
{
    switch (code) {
    case 7: // Executive
        return {10440, 15120};
    case 9: // A4
        return {11906, 16838};
    default: // Letter, also for codes the desk never used
        return {12240, 15840};
    }
}

QString normalizedBreaks(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString result = text;
    // The pairs go first; replacing single carriage returns first would turn each "\r\n" into two
    // line breaks.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

} // namespace

PrinterSink* setDefaultPrinterSink(PrinterSink* sink)
{
    // The caller gets the former sink back and can restore it later.
    PrinterSink* previous = gDefaultPrinter;
    gDefaultPrinter = sink;
    return previous;
}

PrinterSink* defaultPrinterSink()
{
    return gDefaultPrinter;
}

ReportBuilder::ReportBuilder() = default;
ReportBuilder::~ReportBuilder() = default;

void ReportBuilder::reset()
{
    // Noted before the run is dropped, because the m_settled callback is due only if rows were
    // waiting. It is called last, when it finds the builder fully reset.
    const bool pending = m_run != nullptr;
    m_run.reset();
    m_endPending = false;
    m_settings = Settings();
    m_styles.clear();
    m_styleName.clear();
    m_paperSize = 1;
    m_orientation = 0;
    m_userWidth = 12240;
    m_userHeight = 15840;
    m_previewMode = true;
    m_exportFile.clear();
    m_exportFormat = 0;
    m_tableBorder = 0;
    m_doc = ReportDocument();
    m_open = m_printRequested = m_printed = m_inPageStart = false;
    m_x = m_y = m_lineHeight = 0;
    m_lineStart = true;
    m_flowParagraph = -1;
    m_table.reset();
    m_tableCount = 0;
    m_skipped.clear();
    if (pending && m_settled)
        m_settled();
}

void ReportBuilder::fail(const QString& description)
{
    // In Stop mode this throws; otherwise the error is only recorded and control comes back, so
    // each caller must return by itself after calling it.
    const ReportError error{kSkippableError, description};
    if (m_errorMode == ErrorMode::Stop)
        throw error;
    m_skipped.append(error);
}

double ReportBuilder::length(const QVariant& value, bool* ok) const
{
    // An unreadable length gives 0, which is also a valid length, so callers must test ok and not
    // the result.
    const auto twips = Units::parseLength(value);
    *ok = twips.has_value();
    return twips.value_or(0);
}

// Page ---------------------------------------------------------------------------------------

QSizeF ReportBuilder::paperSize(int code, int orientation) const
{
    // Code 256 stands for the size set through setPageWidth and setPageHeight. Sizes are kept in
    // portrait and swapped for orientation 1: Letter, 12240 by 15840, becomes 15840 by 12240.
    const QSizeF portrait = code == 256 ? QSizeF(m_userWidth, m_userHeight) : portraitPaper(code);
    return orientation == 1 ? portrait.transposed() : portrait;
}

double ReportBuilder::PageWidth() const
{
    // Waiting rows are placed first, since a page start among them may run the handler, which can
    // change the paper.
    settle();
    return paperSize(m_paperSize, m_orientation).width();
}

double ReportBuilder::PageHeight() const
{
    settle();
    return paperSize(m_paperSize, m_orientation).height();
}

void ReportBuilder::setPaperSize(int code)
{
    settle();
    if (code <= 0) {
        fail(QStringLiteral("Invalid paper size"));
        return;
    }
    m_paperSize = code;
    if (m_inPageStart && !m_doc.pages.isEmpty()) {
        // The page-start handler sets up the page that is beginning.
        Page& page = m_doc.pages.last();
        page.paperSize = m_paperSize;
        page.size = paperSize(m_paperSize, m_orientation);
    }
}

void ReportBuilder::setOrientation(int orientation)
{
    settle();
    if (orientation != 0 && orientation != 1) {
        fail(QStringLiteral("Invalid orientation"));
        return;
    }
    m_orientation = orientation;
    if (m_inPageStart && !m_doc.pages.isEmpty()) {
        Page& page = m_doc.pages.last();
        page.orientation = m_orientation;
        page.size = paperSize(m_paperSize, m_orientation);
    }
}

void ReportBuilder::setPageWidth(const QVariant& value)
{
    settle();
    bool ok = false;
    const double twips = length(value, &ok);
    if (!ok || twips <= 0) {
        fail(QStringLiteral("Invalid page width"));
        return;
    }
    // The custom size is stored in portrait, so in landscape the visible width is the stored
    // height. Landscape Letter set to a width of 14400 stores 12240 by 14400, which paperSize
    // turns into 14400 by 12240.
    const QSizeF current = paperSize(m_paperSize, 0);
    m_userWidth = m_orientation == 1 ? current.width() : twips;
    m_userHeight = m_orientation == 1 ? twips : current.height();
    setPaperSize(256);
}

void ReportBuilder::setPageHeight(const QVariant& value)
{
    settle();
    bool ok = false;
    const double twips = length(value, &ok);
    if (!ok || twips <= 0) {
        fail(QStringLiteral("Invalid page height"));
        return;
    }
    // Mirror image of setPageWidth: in landscape the visible height is the stored width. Landscape
    // Letter set to a height of 10080 stores 10080 by 15840 and shows as 15840 by 10080.
    const QSizeF current = paperSize(m_paperSize, 0);
    m_userWidth = m_orientation == 1 ? twips : current.width();
    m_userHeight = m_orientation == 1 ? current.height() : twips;
    setPaperSize(256);
}

void ReportBuilder::setPageOption(int) {}

// Document -----------------------------------------------------------------------------------

void ReportBuilder::setExportFormat(int format)
{
    settle();
    // Format 4 makes finishDocument write the RTF file; 0 means no export.
    if (format != 0 && format != 4) {
        fail(QStringLiteral("Invalid export format"));
        return;
    }
    m_exportFormat = format;
}

void ReportBuilder::BeginDocument()
{
    // A new document replaces the one whose rows were still being laid out.
    stopLayout();
    m_doc = ReportDocument();
    // These margins are the base for the indents in the flow; a later change of margin shows up
    // there as an indent against them.
    m_doc.marginLeft = m_settings.marginLeft;
    m_doc.marginRight = m_settings.marginRight;
    m_doc.marginTop = m_settings.marginTop;
    m_doc.marginBottom = m_settings.marginBottom;
    m_open = true;
    m_printRequested = m_printed = false;
    m_flowParagraph = -1;
    m_table.reset();
    m_tableCount = 0;
    startPage(PageStartReason::BeginDocument);
}

void ReportBuilder::ensureOpen()
{
    if (!m_open)
        BeginDocument();
}

void ReportBuilder::NewPage()
{
    settle();
    // The first page of a new document already is the page asked for, so no second one is started.
    if (!m_open) {
        BeginDocument();
        return;
    }
    startPage(PageStartReason::NewPage);
}

void ReportBuilder::EndDocument()
{
    // Rows may wait only for a preview without export or print request; a file or a printout needs
    // its pages complete now.
    const bool leaveForLater = m_previewMode && m_exportFormat == 0 && !m_printRequested;
    if (m_run && !m_inRun) {
        // In the preview the document ends once the rows left for later are placed.
        if (leaveForLater) {
            m_endPending = true;
            return;
        }
        completeLayout();
    }
    if (!m_open)
        return;
    if (m_table)
        EndTable();
    // With a run still in progress the end is only noted, and continueLayout finishes the document
    // after the last row.
    if (m_run) {
        m_endPending = true;
        return;
    }
    finishDocument();
}

void ReportBuilder::finishDocument()
{
    m_endPending = false;
    // Earlier pages got their header in startPage when the next page began; the last one has no
    // successor and gets it here.
    finishPage();
    // Must be cleared before PrintDocument is called below, which on an open document would only
    // note the request again.
    m_open = false;
    m_doc.header = m_settings.header;
    m_doc.headerFont = m_settings.headerFont;
    if (m_exportFormat == 4 && !m_exportFile.isEmpty()) {
        QString error;
        // A failed export throws in either error mode, and a requested printout is then not
        // reached.
        if (!RtfWriter::write(m_doc, m_exportFile, &error))
            throw ReportError{75, error};
    }
    if (m_printRequested)
        PrintDocument();
}

int ReportBuilder::finishedPages() const
{
    const int count = static_cast<int>(m_doc.pages.size());
    // While rows are waiting, the last page may still receive some and is not counted: 5 pages
    // with a run in progress give 4.
    return m_run ? qMax(0, count - 1) : count;
}

void ReportBuilder::settle() const
{
    // The m_inRun test lets calls made while rows are being placed pass straight through instead
    // of starting the layout again from inside itself.
    if (m_run && !m_inRun)
        const_cast<ReportBuilder*>(this)->completeLayout();
}

bool ReportBuilder::continueLayout(int milliseconds)
{
    // Returns true as long as rows are left. A call from inside the run does no work and reports
    // true as well.
    if (!m_run || m_inRun)
        return m_run != nullptr;
    m_inRun = true;
    bool left = false;
    try {
        left = placeRows(*m_run, false, milliseconds);
    } catch (...) {
        // The flag must be taken back, or each later settle would believe it is inside the run and
        // skip the waiting rows. The run itself stays in m_run.
        m_inRun = false;
        throw;
    }
    if (!left) {
        endRun(*m_run);
        // The run is removed before finishDocument, so that nothing called from there tries to
        // settle it again. The callback comes last and sees the finished document.
        m_run.reset();
        m_inRun = false;
        if (m_endPending)
            finishDocument();
        if (m_settled)
            m_settled();
        return false;
    }
    m_inRun = false;
    return true;
}

void ReportBuilder::completeLayout()
{
    while (continueLayout(-1)) {
    }
}

void ReportBuilder::stopLayout()
{
    if (!m_run || m_inRun)
        return;
    m_inRun = true;
    // Rows not yet placed are given up and the pages laid out so far stay. A document whose end
    // was pending is still finished, with its header, export and printout.
    endRun(*m_run);
    m_run.reset();
    m_inRun = false;
    if (m_endPending)
        finishDocument();
    if (m_settled)
        m_settled();
}

void ReportBuilder::PrintDocument(bool)
{
    settle();
    // An open document is not printed yet; the request is kept and finishDocument calls back here
    // once the pages are complete.
    if (m_open) {
        m_printRequested = true;
        return;
    }
    m_printRequested = false;
    if (m_doc.pages.isEmpty())
        return;
    // The builder's own sink goes before the default one. With neither, nothing is printed and
    // m_printed stays unset.
    if (PrinterSink* sink = m_sink ? m_sink : defaultPrinterSink()) {
        sink->print(m_doc);
        m_printed = true;
    }
}

void ReportBuilder::startPage(PageStartReason reason)
{
    // The header goes on the old page while it is still the last one, since finishPage works on
    // the last page and takes the page count as its number.
    if (!m_doc.pages.isEmpty())
        finishPage();
    if (m_flowParagraph >= 0)
        m_flowParagraph = -1;
    Page page;
    // A page of a long document holds about as many items as the one before it.
    if (!m_doc.pages.isEmpty())
        page.items.reserve(m_doc.pages.last().itemCount());
    page.paperSize = m_paperSize;
    page.orientation = m_orientation;
    page.size = paperSize(m_paperSize, m_orientation);
    m_doc.pages.append(page);
    m_doc.pageStarts.append(reason);
    // Only a break the report asked for enters the flow; the first page and overflow pages leave
    // no mark there.
    if (reason == PageStartReason::NewPage) {
        FlowBlock pageBreak;
        pageBreak.kind = FlowBlock::Kind::PageBreak;
        m_doc.flow.append(pageBreak);
    }
    // The cursor is set before the handler runs and not touched afterwards, so the body goes on
    // below whatever the handler wrote.
    m_x = m_settings.marginLeft;
    m_y = m_settings.marginTop;
    m_lineHeight = 0;
    m_lineStart = true;
    m_bodyPlaced = false;
    // A page started by the handler itself does not call the handler again, which would otherwise
    // recurse without end.
    if (!m_pageStart || m_inPageStart)
        return;
    // What the handler adds to an overflow page is repeated page furniture; a word processor
    // paginates the RTF flow itself, so it stays out of the flow.
    const bool keepFlow = m_flowOff;
    m_flowOff = reason == PageStartReason::Overflow;
    m_inPageStart = true;
    try {
        m_pageStart();
    } catch (const ReportError& error) {
        // The handler stops at the failing step; the page keeps what it had set.
        m_skipped.append(error);
    }
    m_inPageStart = false;
    m_flowOff = keepFlow;
    m_bodyPlaced = false;
}

void ReportBuilder::finishPage()
{
    if (m_doc.pages.isEmpty() || m_settings.header.isEmpty())
        return;
    Page& page = m_doc.pages.last();
    const int number = static_cast<int>(m_doc.pages.size());
    const FontSpec font = m_settings.headerFont;
    const double lineHeight = m_fonts.lineHeight(font);
    const double left = m_settings.marginLeft;
    const double right = page.size.width() - m_settings.marginRight;
    // The header holds up to three parts separated by "|", for left, centre and right; further
    // parts are dropped. Each may have several lines, and "%d" becomes the page number.
    const QStringList parts = m_settings.header.split(QLatin1Char('|'));
    QList<QStringList> lines;
    qsizetype most = 0;
    for (int part = 0; part < qMin<qsizetype>(3, parts.size()); ++part) {
        QString text = normalizedBreaks(parts[part]);
        text.replace(QStringLiteral("%d"), QString::number(number));
        lines << text.split(QLatin1Char('\n'));
        most = qMax(most, lines.last().size());
    }
    // The tallest part ends 120 twips above the top margin, but the header never starts higher
    // than 360. With a margin of 1440 and two lines of 240 it starts at 840; with a margin of 600
    // and one line, 240 is raised to 360.
    const double top = qMax(360.0, m_settings.marginTop - most * lineHeight - 120);
    for (int part = 0; part < lines.size(); ++part) {
        for (int line = 0; line < lines[part].size(); ++line) {
            const QString& text = lines[part][line];
            if (text.isEmpty())
                continue;
            const double width = m_fonts.width(font, text);
            // The centred part is centred between the margins, not on the paper: with 1440, 10800
            // and a width of 2000 it starts at 1440 + 7360 / 2 = 5120.
            const double x = part == 0 ? left : part == 1 ? left + (right - left - width) / 2 : right - width;
            PageItem item;
            item.box = QRectF(x, top + line * lineHeight, width, lineHeight);
            item.text = text;
            item.font = font;
            item.header = true;
            item.style = m_styleName;
            // Added directly and not through placeItem, so a header does not count as body
            // content.
            page.items.append(item);
        }
    }
}

void ReportBuilder::placeItem(PageItem item)
{
    // The document must have a page by now; callers see to that with ensureOpen. Items placed by
    // the page-start handler do not count as body, which roomFor relies on.
    item.style = m_styleName;
    m_doc.pages.last().items.append(std::move(item));
    if (!m_inPageStart)
        m_bodyPlaced = true;
}

bool ReportBuilder::roomFor(double height) const
{
    if (m_inPageStart || !m_bodyPlaced)
        return true; // a new page would not hold it either
    // The half twip absorbs rounding. On a page 15840 high with a bottom margin of 1440, a line of
    // 240 at 14160 ends exactly at 14400 and still fits.
    return m_y + height <= m_doc.pages.last().size.height() - m_settings.marginBottom + 0.5;
}

// Text ---------------------------------------------------------------------------------------

void ReportBuilder::setCurrentX(const QVariant& value)
{
    settle();
    bool ok = false;
    const double twips = length(value, &ok);
    if (!ok) {
        fail(QStringLiteral("Invalid position"));
        return;
    }
    m_x = twips;
    // The next text starts at this position; as a line start it would go back to the margin and
    // follow the alignment.
    m_lineStart = false;
}

void ReportBuilder::setCurrentY(const QVariant& value)
{
    settle();
    bool ok = false;
    const double twips = length(value, &ok);
    if (!ok) {
        fail(QStringLiteral("Invalid position"));
        return;
    }
    m_y = twips;
    // The line that was left must not add its height to the next line feed, and WriteParagraph
    // takes 0 as the sign that no line has begun.
    m_lineHeight = 0;
}

QStringList ReportBuilder::wrap(const QString& line, const FontSpec& font, double firstWidth, double width)
{
    const QFontMetricsF& metrics = m_fonts.metrics(font);
    // A line that fits is returned as it is, leading blanks included; pieces from wrapping are
    // trimmed unless a long word was cut. The result holds at least one entry, so an empty line
    // still takes up a line.
    if (line.isEmpty() || metrics.horizontalAdvance(line) <= firstWidth + 0.5)
        return {line};
    QStringList result;
    double available = firstWidth;
    QString current;
    qsizetype start = 0;
    while (start < line.size()) {
        // The next word with the blanks after it.
        qsizetype end = start;
        while (end < line.size() && line[end] != QLatin1Char(' '))
            ++end;
        while (end < line.size() && line[end] == QLatin1Char(' '))
            ++end;
        const QString word = line.mid(start, end - start);
        const QString candidate = current + word;
        // Measured without the outer blanks, so a blank after the last word does not push that
        // word to the next line.
        if (metrics.horizontalAdvance(candidate.trimmed()) <= available + 0.5) {
            current = candidate;
        } else if (!current.isEmpty()) {
            result << current.trimmed();
            available = width;
            current.clear();
            // The start is left where it is, so the same word is measured again, now against the
            // full width of a new line.
            continue; // the word starts the next line
        } else {
            // A word longer than the line is cut where it reaches the edge.
            qsizetype take = 1;
            while (take < word.size() && metrics.horizontalAdvance(word.left(take + 1)) <= available + 0.5)
                ++take;
            result << word.left(take);
            available = width;
            start += take;
            continue;
        }
        start = end;
    }
    if (!current.isEmpty() || result.isEmpty())
        result << current.trimmed();
    return result;
}

void ReportBuilder::newLine(double height)
{
    // The tallest text on the line decides the advance: a piece of 320 followed by one of 240
    // moves down 320.
    m_y += qMax(m_lineHeight, height);
    m_x = m_settings.marginLeft;
    m_lineHeight = 0;
    m_lineStart = true;
}

QString ReportBuilder::outgoing(const QString& text, const QStringList& spared)
{
    return MaskOutgoingSparing(text, spared);
}

// Writes the text twice: once unwrapped into the flow, once wrapped into lines on the pages.
// Without endParagraph the cursor stays behind the last piece and the flow paragraph stays open
// for the next call, unless a new page closed it.
void ReportBuilder::layoutText(const QString& typed, bool endParagraph, const QStringList& spared)
{
    // Comes before the settings are read, because opening the document runs the page-start
    // handler, which may change font and margins.
    ensureOpen();
    // Done before measuring and before the flow is filled, so the pages and the RTF file carry the
    // same text.
    const QString text = outgoing(typed, spared);
    const FontSpec font = m_settings.font;
    // Folds the alignment code to 0 left, 1 centre, 2 right; 7, for example, gives 1.
    const int align = m_settings.textAlign % 3;
    const double lineHeight = m_fonts.lineHeight(font);
    const QStringList hardLines = normalizedBreaks(text).split(QLatin1Char('\n'));

    if (!m_flowOff) {
        if (m_flowParagraph < 0) {
            FlowBlock block;
            block.align = align;
            block.spaceBefore = m_settings.spaceAbove;
            block.spaceAfter = m_settings.paragraphSpacing;
            // Indents count from the margins the document began with: a left margin of 2160 now
            // against 1440 then gives 720.
            block.leftIndent = m_settings.marginLeft - m_doc.marginLeft;
            block.rightIndent = m_settings.marginRight - m_doc.marginRight;
            m_doc.flow.append(block);
            m_flowParagraph = static_cast<int>(m_doc.flow.size()) - 1;
        }
        m_doc.flow[m_flowParagraph].runs.append({normalizedBreaks(text), font});
    }

    for (int index = 0; index < hardLines.size(); ++index) {
        const double left = m_settings.marginLeft;
        const double right = m_doc.pages.last().size.width() - m_settings.marginRight;
        // The first piece has only the room from the cursor to the right margin when it continues
        // a line; the other pieces have the full width.
        const QStringList segments = wrap(hardLines[index], font, right - (m_lineStart ? left : m_x), right - left);
        for (int part = 0; part < segments.size(); ++part) {
            if (part > 0)
                newLine(lineHeight);
            // Checked before the position is worked out, since a new page moves the cursor to its
            // top and may bring another page width.
            if (!roomFor(lineHeight))
                startPage(PageStartReason::Overflow);
            const QString& segment = segments[part];
            const double width = segment.isEmpty() ? 0 : m_fonts.width(font, segment);
            const double pageRight = m_doc.pages.last().size.width() - m_settings.marginRight;
            // A line that starts at the margin takes the margin in force now (a style applied at
            // the page start may have moved it) and the alignment.
            double x = m_lineStart ? m_settings.marginLeft : m_x;
            // Only text that begins a line is aligned; a piece that continues one follows directly
            // behind the text before it.
            if (m_lineStart && align != 0)
                x = align == 1 ? m_settings.marginLeft + (pageRight - m_settings.marginLeft - width) / 2
                               : pageRight - width;
            if (!segment.isEmpty()) {
                PageItem item;
                item.box = QRectF(x, m_y, width, lineHeight);
                item.text = segment;
                item.font = font;
                placeItem(std::move(item));
            }
            m_x = x + width;
            m_lineStart = false;
            // Set for an empty piece too: it places no item, yet a blank line still moves the
            // cursor down.
            m_lineHeight = qMax(m_lineHeight, lineHeight);
        }
        // No line feed after the last line, so that WriteText can continue on it; a paragraph gets
        // its line feed below.
        if (index + 1 < hardLines.size())
            newLine(lineHeight);
    }
    if (endParagraph) {
        newLine(lineHeight);
        m_y += m_settings.paragraphSpacing;
        m_flowParagraph = -1;
    }
}

void ReportBuilder::WriteParagraph(const QString& text)
{
    WriteParagraph(text, {});
}

void ReportBuilder::WriteParagraph(const QString& text, const QStringList& spared)
{
    settle();
    ensureOpen();
    // Space above is added only if no line is open; a paragraph that continues text from WriteText
    // stays on that line.
    if (m_lineHeight == 0)
        m_y += m_settings.spaceAbove;
    layoutText(text, true, spared);
}

void ReportBuilder::WriteText(const QString& text)
{
    settle();
    layoutText(text, false);
}

// Drawing ------------------------------------------------------------------------------------

namespace {

QColor fromRgb(qint32 rgb)
{
    // The lowest byte is red and the third one blue: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

} // namespace

void ReportBuilder::DrawLine(const QVariant& x1, const QVariant& y1, const QVariant& x2, const QVariant& y2)
{
    settle();
    bool ok[4] = {};
    const QPointF from(length(x1, &ok[0]), length(y1, &ok[1]));
    const QPointF to(length(x2, &ok[2]), length(y2, &ok[3]));
    // All four values are read before the test, so a call with several bad ones reports a single
    // error.
    if (!(ok[0] && ok[1] && ok[2] && ok[3])) {
        fail(QStringLiteral("Invalid line"));
        return;
    }
    ensureOpen();
    PageItem item;
    item.kind = ItemKind::Line;
    // Not normalized, unlike the rectangle: the corners keep the direction of the line, and
    // swapping them would make a rising line fall.
    item.box = QRectF(from, to);
    placeItem(std::move(item));
}

void ReportBuilder::DrawRectangle(const QVariant& x1, const QVariant& y1, const QVariant& x2, const QVariant& y2)
{
    settle();
    bool ok[4] = {};
    const QPointF from(length(x1, &ok[0]), length(y1, &ok[1]));
    const QPointF to(length(x2, &ok[2]), length(y2, &ok[3]));
    if (!(ok[0] && ok[1] && ok[2] && ok[3])) {
        fail(QStringLiteral("Invalid rectangle"));
        return;
    }
    ensureOpen();
    PageItem item;
    item.kind = ItemKind::Rect;
    item.box = QRectF(from, to).normalized();
    item.color = fromRgb(m_settings.fillColor);
    // Lines and rectangles go on the page only and add nothing to the flow, so the RTF file does
    // not contain them.
    placeItem(std::move(item));
}

namespace {

// A picture length: twips, a length text, or "NN%" of the picture's own length.
std::optional<double> pictureLength(const QVariant& value, double own)
{
    // No length given means the picture's own size.
    if (!value.isValid() || value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return own;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.endsWith(QLatin1Char('%'))) {
            bool ok = false;
            const double percent = text.chopped(1).toDouble(&ok);
            // With an own length of 1500, "50%" gives 750. Percentages may exceed 100, but a
            // negative or unreadable one is refused.
            return ok && percent >= 0 ? std::optional<double>(own * percent / 100.0) : std::nullopt;
        }
    }
    const auto twips = Units::parseLength(value);
    return twips && *twips >= 0 ? twips : std::nullopt;
}

} // namespace

void ReportBuilder::DrawPicture(const QImage& picture, const QVariant& left, const QVariant& top, const QVariant& width,
                                const QVariant& height)
{
    settle();
    // An empty picture is passed over without an error, and before ensureOpen, so it does not open
    // a document.
    if (picture.isNull())
        return;
    bool okLeft = false, okTop = false;
    const double x = length(left, &okLeft);
    const double y = length(top, &okTop);
    const auto w = pictureLength(width, picture.width() * Units::kTwipsPerPixel);
    const auto h = pictureLength(height, picture.height() * Units::kTwipsPerPixel);
    if (!okLeft || !okTop || !w || !h) {
        fail(QStringLiteral("Invalid picture position or size"));
        return;
    }
    ensureOpen();
    PageItem item;
    item.kind = ItemKind::Picture;
    item.box = QRectF(x, y, *w, *h);
    item.picture = picture;
    placeItem(std::move(item));
    // The flow takes the picture's size but not its position: it stands between the paragraphs in
    // the order of the calls. Closing the flow paragraph makes later text start a new block after
    // the picture instead of joining the one before it.
    if (!m_flowOff) {
        FlowBlock block;
        block.kind = FlowBlock::Kind::Picture;
        block.picture = picture;
        block.pictureSize = QSizeF(*w, *h);
        m_doc.flow.append(block);
        m_flowParagraph = -1;
    }
}
