#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

// The laid-out document of the report builder: pages of positioned items, and beside them
// the flow (paragraphs, tables and pictures in the order the report wrote them), from which
// the RTF writer works. All positions are twips from the paper's top-left corner.

struct FontSpec
{
    QString name = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool operator==(const FontSpec&) const = default;
};

enum class ItemKind { Text, Picture, Line, Rect };

struct PageItem
{
    ItemKind kind = ItemKind::Text;
    // Text: the line's box (top = line top, height = line height); Picture, Rect: the area;
    // Line: from topLeft() to bottomRight() (the box may have a zero width or height).
    QRectF box;
    QString text;
    FontSpec font;
    QColor color = Qt::black; // text, line or fill colour
    QImage picture;
    QString style;        // the named style applied last when the item was placed
    int table = 0;        // table contents: the document's table number (from 1),
    int row = 0, col = 0; // row and column (from 1)
    bool header = false;  // part of the page header
};

struct PackedPage;

struct Page
{
    QSizeF size; // twips, orientation applied
    int paperSize = 1;
    int orientation = 0;
    // The items as placed; empty once the page is packed.
    QList<PageItem> items;
    // A finished page of a long document kept compactly (its texts in one buffer, its fonts,
    // styles, colours and pictures listed once); null while the page is held as items.
    std::shared_ptr<const PackedPage> packed;

    bool isPacked() const { return packed != nullptr; }
    qsizetype itemCount() const;
    // The page with its items, unpacked when it was packed.
    Page unpacked() const;
    // Moves the items into the packed form (nothing when already packed).
    void pack();
};

enum class PageStartReason { BeginDocument, NewPage, Overflow };

struct FlowRun
{
    QString text; // line feeds are line breaks
    FontSpec font;
};

struct FlowCell
{
    QString text;
    FontSpec font;
    int align = 0;
    QColor back; // invalid: none
    int colSpan = 1;
    bool covered = false; // inside another cell's span
    QImage picture;
};

struct FlowBlock
{
    enum class Kind { Paragraph, Table, Picture, PageBreak };
    Kind kind = Kind::Paragraph;
    // Paragraph
    QList<FlowRun> runs;
    int align = 0;
    double spaceBefore = 0, spaceAfter = 0, leftIndent = 0, rightIndent = 0;
    // Table
    QList<double> widths;
    QList<QList<FlowCell>> rows;
    int border = 0;
    // Picture
    QImage picture;
    QSizeF pictureSize;
};

struct ReportDocument
{
    // The pages laid out so far; a long document's finished pages may be packed (see page()).
    QList<Page> pages;
    QList<FlowBlock> flow;
    QList<PageStartReason> pageStarts; // one per page, in page order
    // The page header as the last page carried it (for the RTF header).
    QString header;
    FontSpec headerFont;
    // Paper of the first page and the margins that were in force at its start (for RTF).
    double marginLeft = 1440, marginRight = 1440, marginTop = 1440, marginBottom = 1440;

    // A page with its items, whether or not it is packed.
    Page page(int index) const { return pages.at(index).unpacked(); }
    // Every body text of a page (or of all pages with -1), header excluded, in placing order.
    QStringList texts(int page = -1) const;
    // The header texts of a page.
    QStringList headerTexts(int page) const;
    // The first text item with this text, or null; 'page' receives its page index. An item of a
    // packed page stays valid until the next call.
    const PageItem* findText(const QString& text, int* page = nullptr) const;

private:
    mutable PageItem m_found; // the item findText unpacked
};
