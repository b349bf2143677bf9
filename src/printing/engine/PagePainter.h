#pragma once

#include "PageModel.h"

#include <QPageLayout>

class QPainter;

// Paints laid-out pages: the one drawing routine of the preview, the printer and the PDF file.
namespace PagePainter {

// Paints a page; the painter's coordinates must be twips from the paper's top-left corner.
void paint(QPainter& painter, const Page& page);

// The paper of a page: its size and orientation, no margins (the page model places everything).
QPageLayout paperLayout(const Page& page);

// While a document goes to a PDF file or a printer: the PDF writer compresses each page through
// buffers it takes and gives back, and the C library would hand the top of the heap back to the
// system after each page only to fault it in again for the next, which costs more than drawing
// the page. For the length of the job the heap keeps what it has.
class HeapKept
{
public:
    HeapKept();
    ~HeapKept();
    HeapKept(const HeapKept&) = delete;
    HeapKept& operator=(const HeapKept&) = delete;
};

} // namespace PagePainter

// Writes a report document as a PDF file, page by page on its own paper.
namespace PdfOutput {

// False with a message when the file cannot be written.
bool write(const ReportDocument& document, const QString& path, QString* error);

} // namespace PdfOutput
