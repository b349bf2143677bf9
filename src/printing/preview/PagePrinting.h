#pragma once

#include <printing/engine/PageModel.h>

#include <QList>

#include <functional>

class QPrinter;

// Printing a laid-out document on a QPrinter: the one routine of the preview's print command and
// of printing without preview.
namespace PagePrinting {

// The pages (indices from 0) the printer's settings ask for, in the order they go on paper: the
// page range, the current page or every page, last page first when asked, and repeated for the
// copies the printer does not make itself (whole sets when collated, else each page in turn).
// 'currentPage' is the index of the page the preview shows.
QList<int> pagesToPrint(const QPrinter& printer, int pageCount, int currentPage);

// Whether the workstation has a printer at all (without one the print dialog offers a PDF file
// only). Tests put their own answer in place; nullptr restores the system's.
bool hasPrinter();
void setPrinterLookup(std::function<bool()> lookup);

// Prints the pages on the printer, each on the paper size and orientation its page carries.
// False when the printer could not start or failed on the way.
bool print(QPrinter& printer, const ReportDocument& document, const QList<int>& pages);

} // namespace PagePrinting
