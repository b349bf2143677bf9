/*
 * Turns the printer's settings into an ordered list of zero-based page indexes and paints those
 * pages of a report document. pagesToPrint works out range, order and copies, and print follows
 * its list as given, so repeated indexes become copies. The printer check can be replaced through
 * a lookup shared by the whole process.
 */
#include "PagePrinting.h"

#include <printing/engine/PagePainter.h>
#include <printing/engine/Units.h>

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace PagePrinting {

namespace {

std::function<bool()>& printerLookup()
{
    static std::function<bool()> lookup;
    return lookup;
}

} // namespace

bool hasPrinter()
{
    // A lookup that has been set wins; an empty one restores the system's printer list.
    return printerLookup() ? printerLookup()() : !QPrinterInfo::availablePrinterNames().isEmpty();
}

void setPrinterLookup(std::function<bool()> lookup)
{
    printerLookup() = std::move(lookup);
}

QList<int> pagesToPrint(const QPrinter& printer, int pageCount, int currentPage)
{
    QList<int> once;
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        for (const QPageRanges::Range& range : printer.pageRanges().toRangeList()) {
            // Ranges count from 1 and are cut to the document: 3 to 9 of 5 pages gives indexes 2,
            // 3 and 4.
            for (int page = qMax(1, range.from); page <= qMin(pageCount, range.to); ++page)
                once << page - 1;
        }
        break;
    case QPrinter::CurrentPage:
        if (currentPage >= 0 && currentPage < pageCount)
            once << currentPage;
        break;
    case QPrinter::AllPages:
    case QPrinter::Selection:
        for (int page = 0; page < pageCount; ++page)
            once << page;
        break;
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(once.begin(), once.end());

    // A printer that makes copies itself gets each page once, or the copies would multiply.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    QList<int> pages;
    pages.reserve(once.size() * copies);
    // Two copies of pages 0 and 1 give 0, 1, 0, 1 collated and 0, 0, 1, 1 otherwise.
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            pages << once;
    } else {
        for (int page : once)
            pages.insert(pages.size(), copies, page);
    }
    return pages;
}

bool print(QPrinter& printer, const ReportDocument& document, const QList<int>& pages)
{
    const PagePainter::HeapKept heap;
    printer.setFullPage(true);
    QPainter painter;
    for (int index = 0; index < pages.size(); ++index) {
        const Page& page = document.pages.at(pages[index]);
        // The layout must be set before begin or newPage starts the page it applies to.
        printer.setPageLayout(PagePainter::paperLayout(page));
        if (index == 0 ? !painter.begin(&printer) : !printer.newPage()) {
            if (painter.isActive())
                painter.end();
            return false;
        }
        painter.save();
        const double scale = printer.resolution() / Units::kTwipsPerInch;
        painter.scale(scale, scale);
        PagePainter::paint(painter, page);
        painter.restore();
    }
    if (painter.isActive())
        painter.end();
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

} // namespace PagePrinting
