/*
 * Draws laid-out pages through a QPainter and writes whole documents as PDF. The PDF writer runs
 * at one dot per twip with no page margins, so paint() can use item positions unchanged. Each
 * page's paper must be set before that page begins: the first before the painter starts, later
 * ones before newPage().
 */
#include "PagePainter.h"

#include "ReportFonts.h"
#include "Units.h"

#include <platform/FileModes.h>

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace PagePainter {

void paint(QPainter& painter, const Page& page)
{
    // A packed page is drawn from a copy with its items, dropped once drawn.
    if (page.isPacked()) {
        paint(painter, page.unpacked());
        return;
    }
    ReportFonts::Cache fonts;
    FontSpec current;
    bool fontSet = false;
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case ItemKind::Text: {
            // The flag covers the first text item: a default FontSpec would equal an item in plain
            // Arial 10, which would then be drawn in whatever font the painter already had.
            if (!fontSet || !(item.font == current)) {
                painter.setFont(ReportFonts::font(item.font));
                current = item.font;
                fontSet = true;
            }
            painter.setPen(item.color);
            // drawText places the baseline while the box holds the line's top, so the ascent is
            // added: top 1440 with ascent 180 draws at 1620.
            painter.drawText(QPointF(item.box.left(), item.box.top() + fonts.metrics(item.font).ascent()), item.text);
            break;
        }
        case ItemKind::Picture:
            painter.drawImage(item.box, item.picture);
            break;
        case ItemKind::Line:
            painter.setPen(QPen(item.color, 10));
            painter.drawLine(item.box.topLeft(), item.box.bottomRight());
            break;
        case ItemKind::Rect:
            painter.fillRect(item.box, item.color);
            break;
        }
    }
}

QPageLayout paperLayout(const Page& page)
{
    // page.size already has the orientation applied, but QPageLayout wants the portrait size and
    // turns it itself. A landscape page of 15840 x 12240 twips goes in as 612 x 792 points.
    const QSizeF portrait = page.orientation == 1 ? page.size.transposed() : page.size;
    const QPageSize size(portrait / Units::kTwipsPerPoint, QPageSize::Point, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, page.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

#if defined(__GLIBC__)
namespace {
constexpr int kJobTrimThreshold = 256 * 1024 * 1024;
constexpr int kJobMmapThreshold = 32 * 1024 * 1024;
constexpr int kDefaultThreshold = 128 * 1024; // the C library's own, for both
int gHeapKept = 0;                                // jobs under way (printing from a PDF job, say)
} // namespace

HeapKept::HeapKept()
{
    // Jobs can nest, so only the outermost one changes the process-wide malloc settings and only
    // the last to end puts them back.
    if (gHeapKept++ == 0) {
        // Buffers of the page's size come from the heap rather than a mapping of their own each.
        mallopt(M_TRIM_THRESHOLD, kJobTrimThreshold);
        mallopt(M_MMAP_THRESHOLD, kJobMmapThreshold);
    }
}

HeapKept::~HeapKept()
{
    if (--gHeapKept == 0) {
        mallopt(M_MMAP_THRESHOLD, kDefaultThreshold);
        mallopt(M_TRIM_THRESHOLD, kDefaultThreshold);
    }
}
#else
HeapKept::HeapKept() = default;
HeapKept::~HeapKept() = default;
#endif

} // namespace PagePainter

namespace PdfOutput {

bool write(const ReportDocument& document, const QString& path, QString* error)
{
    const PagePainter::HeapKept heap;
    {
        // The inner block closes the probe before the PDF writer opens the same path.
        QFile probe(path);
        // Made at its final mode here, the file keeps it when the PDF writer fills it.
        if (!FileModes::open(probe, QIODevice::WriteOnly | QIODevice::Truncate)) {
            if (error)
                *error = probe.errorString();
            return false;
        }
    }
    QPdfWriter writer(path);
    writer.setResolution(static_cast<int>(Units::kTwipsPerInch));
    writer.setCreator(QStringLiteral("The Quorvel"));
    if (!document.pages.isEmpty())
        writer.setPageLayout(PagePainter::paperLayout(document.pages.first()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("The PDF file could not be started.");
        return false;
    }
    for (int index = 0; index < document.pages.size(); ++index) {
        // begin() has already started the first page; calling newPage() for it too would leave a
        // blank sheet in front.
        if (index > 0) {
            writer.setPageLayout(PagePainter::paperLayout(document.pages[index]));
            writer.newPage();
        }
        PagePainter::paint(painter, document.pages[index]);
    }
    painter.end();
    return true;
}

} // namespace PdfOutput
