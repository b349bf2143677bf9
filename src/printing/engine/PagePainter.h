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

} // namespace PagePainter

// Writes a report document as a PDF file, page by page on its own paper.
namespace PdfOutput {

// False with a message when the file cannot be written.
bool write(const ReportDocument& document, const QString& path, QString* error);

} // namespace PdfOutput
