#pragma once

#include "PageModel.h"

#include <QByteArray>
#include <QString>

// Writes a report's flow as RTF: paragraphs with their fonts and alignment, tables with their
// cells, pictures embedded as PNG, page breaks, and the page header with the page number.
// Lines and rectangles drawn at positions have no place in the flow and are left out.
namespace RtfWriter {

QByteArray toRtf(const ReportDocument& document);
// Writes the file readable by its owner only; false with a message when it cannot be written.
bool write(const ReportDocument& document, const QString& path, QString* error);

} // namespace RtfWriter
