#pragma once

#include "PrintRequest.h"

class QPainter;
class QPrinter;

// Prints the grid of the print request (gPrintGrid, gPrintReportName, gPrintReportTitle,
// gPrintDescription) as a table under its title, through a print preview.
class frmPrintObj
{
public:
    // Shows the preview modally; returns when it has closed.
    static void Show();
    // Lays the report out on the printer's pages.
    static void Render(const GridReport& report, QPrinter* printer);
};
