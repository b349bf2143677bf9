#pragma once

#include "PageModel.h"
#include "ReportFonts.h"
#include "ReportSettings.h"

#include <QHash>
#include <QImage>
#include <QVariant>

#include <functional>
#include <memory>

// A failure inside a report. Number 1004 is the skippable kind: an operation given a value
// it cannot use. Any other number stops the report (the report frame shows it).
struct ReportError
{
    int number = 0;
    QString description;
};

constexpr int kSkippableError = 1004;
// The printer failures as the error boxes number them: no printer to print on, and a printer that
// failed on the way.
constexpr int kNoPrinterError = 484;
constexpr int kPrinterFailedError = 482;

class PrinterSink;

// Table cell settings (rows and columns count from 1).
enum class Tc {
    Rows,
    Cols,
    ColWidth,  // twips or a length text
    RowHeight, // twips or a length text; the least height of the row
    Text,
    FontBold,
    FontItalic,
    FontUnderline,
    CellFontSize,  // points
    CellBackColor, // an RGB colour as red + 256 x green + 65536 x blue
    ColSpan,       // columns the cell covers to the right (1 = itself)
    RowSpan,       // rows the cell covers downward
    CellAlign,     // alignment code: code mod 3 left / centre / right, code div 3 top / middle / bottom
    CellTextAlign,
    Picture,      // a QImage drawn in the cell
    PictureAlign, // 1: centred and scaled to the cell's width; otherwise at its own size, top left
};

// An omitted row or column of a table cell setting: the setting then covers every row or column.
constexpr int vpAll = 0;

// The document builder behind each print window's preview control: reports set page, text
// and table settings and write paragraphs, text, tables and pictures, and the builder lays
// them out into pages as they come. Every page start (the first page at BeginDocument, each
// NewPage, each page a paragraph or table runs onto) calls the page-start handler before
// anything else is placed on the page.
//
// Every text enters the document masked (MaskOutgoingText): a paragraph, inline text, a table
// cell and the page header, whoever wrote them, so no page, printout, PDF or RTF file shows more of
// a card than its last four digits.
//
// Lengths are twips or texts with a unit; sizes are points. An operation given a value it
// cannot use fails with error 1004: in skip mode (the default) the operation is left out and
// recorded, in stop mode it throws ReportError.
class ReportBuilder
{
public:
    enum class ErrorMode { Skip, Stop };
    // The table being built, and a table being laid out (inside the builder only).
    struct Table;
    struct TableRun;

    ReportBuilder();
    ~ReportBuilder();
    ReportBuilder(const ReportBuilder&) = delete;
    ReportBuilder& operator=(const ReportBuilder&) = delete;

    // Page. Paper codes: 1 Letter, 7 Executive, 9 A4, 256 the page width and height set here;
    // any other code prints on Letter. Page settings apply to the pages begun next, or to the
    // page being begun while the page-start handler runs.
    void setPaperSize(int code);
    int PaperSize() const { settle(); return m_paperSize; }
    void setOrientation(int orientation); // 0 portrait, 1 landscape
    int Orientation() const { settle(); return m_orientation; }
    void setPageWidth(const QVariant& length);
    void setPageHeight(const QVariant& length);
    double PageWidth() const;
    double PageHeight() const;
    void setMarginLeft(const QVariant& length);
    void setMarginRight(const QVariant& length);
    void setMarginTop(const QVariant& length);
    void setMarginBottom(const QVariant& length);
    double MarginLeft() const;
    double MarginRight() const;
    double MarginTop() const;
    double MarginBottom() const;
    // A printer page option with no effect here (the property forms pass -4).
    void setPageOption(int value);

    // Document.
    void setPreviewMode(bool preview) { settle(); m_previewMode = preview; }
    bool PreviewMode() const { return m_previewMode; }
    void BeginDocument();
    // Finishes the document: writes the export file and hands the document to the printer when
    // PrintDocument asked for it. Without an open document it does nothing.
    void EndDocument();
    void NewPage();
    // Prints on the default printer without a dialog (when the document ends, if it is open).
    void PrintDocument(bool dialog = false);
    void setExportFile(const QString& path) { settle(); m_exportFile = path; }
    QString ExportFile() const { return m_exportFile; }
    void setExportFormat(int format); // 4 RTF, 0 none
    int ExportFormat() const { return m_exportFormat; }
    bool isOpen() const { return m_open; }

    // Text settings.
    void setFontName(const QString& name);
    QString FontName() const;
    void setFontSize(double points);
    double FontSize() const;
    void setFontBold(bool on);
    bool FontBold() const;
    void setFontItalic(bool on);
    bool FontItalic() const;
    void setFontUnderline(bool on);
    bool FontUnderline() const;
    void setFontStrikethru(bool on);
    bool FontStrikethru() const;
    void setTextAlign(int code);
    int TextAlign() const;
    void setSpaceAbove(const QVariant& length);
    double SpaceAbove() const;
    void setParagraphSpacing(const QVariant& length);
    double ParagraphSpacing() const;

    // Writing. An empty paragraph is a blank line; a line feed breaks the line.
    void WriteParagraph(const QString& text);
    // A paragraph holding values judged under their labels (MaskUnderLabel): the numbers their
    // labels spared stay as judged, the rest of the text is masked.
    void WriteParagraph(const QString& text, const QStringList& spared);
    // Text at the current position without ending the paragraph.
    void WriteText(const QString& text);
    void setCurrentX(const QVariant& position);
    void setCurrentY(const QVariant& position);
    double CurrentX() const { settle(); return m_x; }
    double CurrentY() const { settle(); return m_y; }

    // Page header: left, centre and right parts separated by "|", lines by line feeds; "%d" is
    // the page number. Drawn above the top margin of every page.
    void setHeader(const QString& text);
    QString Header() const;
    void setHdrFontName(const QString& name);
    QString HdrFontName() const;
    void setHdrFontSize(double points);
    double HdrFontSize() const;
    void setHdrFontBold(bool on);
    bool HdrFontBold() const;

    // Named styles: a snapshot of the font, alignment, spacing, margins and page header.
    void DefineStyle(const QString& name);
    void ApplyStyle(const QString& name);
    bool hasStyle(const QString& name) const;
    // The style applied last (empty before any).
    QString currentStyle() const;

    // Tables, laid out when EndTable is called.
    void BeginTable();
    void EndTable();
    void setTableBorder(int border); // 0 none, 7 every cell ruled, 8 framed with column rules
    int TableBorder() const { settle(); return m_tableBorder; }
    void TableCell(Tc setting, int row1, int col1, int row2, int col2, const QVariant& value);
    void TableCell(Tc setting, int row, int col, const QVariant& value)
    {
        TableCell(setting, row, col, row, col, value);
    }
    // A table-wide setting (Rows, Cols, or any setting for every cell).
    void TableCell(Tc setting, const QVariant& value) { TableCell(setting, vpAll, vpAll, vpAll, vpAll, value); }
    QVariant TableCell(Tc setting, int row, int col) const;
    // The text of a cell that holds a value under its label (a label and value table): masked
    // under the label (MaskUnderLabel), so a shipment's number the label names prints as typed.
    void TableCellUnderLabel(int row, int col, const QString& label, const QString& value);

    // Drawing.
    void DrawLine(const QVariant& x1, const QVariant& y1, const QVariant& x2, const QVariant& y2);
    void setFillColor(qint32 rgb);
    qint32 FillColor() const;
    void DrawRectangle(const QVariant& x1, const QVariant& y1, const QVariant& x2, const QVariant& y2);
    // Width and height: twips, a length text or "NN%" of the picture's own size (its own size when
    // omitted). An empty picture draws nothing.
    void DrawPicture(const QImage& picture, const QVariant& left, const QVariant& top,
                     const QVariant& width = QVariant(), const QVariant& height = QVariant());

    // Engine side.
    void setPageStartHandler(std::function<void()> handler) { m_pageStart = std::move(handler); }
    void setErrorMode(ErrorMode mode) { m_errorMode = mode; }
    ErrorMode errorMode() const { return m_errorMode; }
    // The skippable failures left out so far.
    const QList<ReportError>& skippedErrors() const { return m_skipped; }
    // Where PrintDocument sends the document (the process-wide default printer when unset).
    void setPrinterSink(PrinterSink* sink) { m_sink = sink; }
    const ReportDocument& document() const { return m_doc; }
    bool printed() const { return m_printed; }
    // Drops the document, the styles and every setting: the state of a freshly loaded control.
    void reset();
    // Raises the skippable failure (skipped or thrown by the error mode).
    void fail(const QString& description);

    // Long documents, as the print windows on the desk build them. Each page a table has filled
    // is packed once the table runs on to the next (see Page::pack). In the preview (no export, no print asked for), a table whose rows run
    // past its first page is laid out up to there at EndTable and the rest is left for later: the
    // owner lays it out in slices (continueLayout) while its window answers, and EndDocument
    // finishes the document once the last row is placed. Any other call of the builder first lays
    // out what was left, so a report reads and writes the document as if it had been laid out at
    // once. The page-start handler of the rows left for later runs while layingOutLater() is true.
    void setStreaming(bool on) { m_streaming = on; }
    bool streaming() const { return m_streaming; }
    // Rows are left to lay out, or the document waits for them to end.
    bool layoutPending() const { return m_run != nullptr; }
    // The pages finished so far: every page but the one still being filled while rows are left.
    int finishedPages() const;
    // Lays out rows left for later for about 'milliseconds'; false once none is left.
    bool continueLayout(int milliseconds);
    // Lays out every row left for later now (printing, a PDF, a test that reads the whole document).
    void completeLayout();
    // Drops the rows not yet laid out and ends the document where it stands (the window closed).
    void stopLayout();
    bool layingOutLater() const { return m_inRun; }
    // Told when a table leaves rows for later, and when none is left any more (laid out or dropped).
    void setLayoutHandlers(std::function<void()> deferred, std::function<void()> settled)
    {
        m_deferred = std::move(deferred);
        m_settled = std::move(settled);
    }

private:
    using Settings = ReportSettings::Settings;

    QSizeF paperSize(int code, int orientation) const;
    void ensureOpen();
    void startPage(PageStartReason reason);
    void finishPage();
    void layoutText(const QString& text, bool endParagraph, const QStringList& spared = {});
    void newLine(double height);
    bool roomFor(double height) const;
    void placeItem(PageItem item);
    void layoutTable(std::unique_ptr<Table> table);
    // Places rows of the run until none is left, a page begins (stopAtPage) or the time is up
    // (milliseconds >= 0); true while rows are left.
    bool placeRows(TableRun& run, bool stopAtPage, int milliseconds);
    void endRun(TableRun& run);
    void frameRunSegment(const TableRun& run, double bottom);
    // Finishes what EndDocument left waiting for the rows.
    void finishDocument();
    // Lays out what was left for later before another call reads or changes the document.
    void settle() const;
    double length(const QVariant& value, bool* ok) const;
    QStringList wrap(const QString& line, const FontSpec& font, double firstWidth, double width);
    void tableCell(Tc setting, int row1, int col1, int row2, int col2, const QVariant& value,
                   const QStringList& spared);
    // A text as it enters the document.
    static QString outgoing(const QString& text, const QStringList& spared = {});

    // The settings part, made before the references to what it holds below.
    std::unique_ptr<ReportSettings> m_text = std::make_unique<ReportSettings>(*this);
    Settings& m_settings = m_text->settings;
    QHash<QString, Settings>& m_styles = m_text->styles;
    QString& m_styleName = m_text->styleName;
    int m_paperSize = 1;
    int m_orientation = 0;
    double m_userWidth = 12240, m_userHeight = 15840;
    bool m_previewMode = true;
    QString m_exportFile;
    int m_exportFormat = 0;
    int m_tableBorder = 0;

    ReportDocument m_doc;
    bool m_open = false;
    bool m_printRequested = false;
    bool m_printed = false;
    bool m_inPageStart = false;
    bool m_bodyPlaced = false; // the report placed something on this page after its start
    bool m_flowOff = false;    // content is page furniture, not part of the flow
    double m_x = 0, m_y = 0;
    double m_lineHeight = 0;  // height of the line that inline text left open (0: none)
    bool m_lineStart = true;  // the next text starts a line at the left margin
    int m_flowParagraph = -1; // flow block that inline text is adding to (-1: none)
    std::unique_ptr<Table> m_table;
    int m_tableCount = 0;

    std::function<void()> m_pageStart;
    ErrorMode m_errorMode = ErrorMode::Skip;
    QList<ReportError> m_skipped;
    PrinterSink* m_sink = nullptr;
    ReportFonts::Cache m_fonts;

    bool m_streaming = false;
    std::unique_ptr<TableRun> m_run;
    bool m_endPending = false; // EndDocument waits for the run
    bool m_inRun = false;
    std::function<void()> m_deferred, m_settled;

    friend class ReportTableLayout;
    friend class ReportSettings;
};

// Where printed documents go: the default printer in the program, a recording sink in tests.
class PrinterSink
{
public:
    virtual ~PrinterSink() = default;
    virtual void print(const ReportDocument& document) = 0;
};

// The process-wide default printer; returns the one it replaces.
PrinterSink* setDefaultPrinterSink(PrinterSink* sink);
PrinterSink* defaultPrinterSink();
