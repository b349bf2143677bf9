#pragma once

#include <QString>
#include <QStringList>

class QTableView;

// The print request a window hands to the report engine: the grid to print, the report's
// name (its page style, e.g. "ReportLandscape"), its title and a description line.
inline QTableView* gPrintGrid = nullptr;
inline QString gPrintReportName;
inline QString gPrintReportTitle;
inline QString gPrintDescription;

// The rows of a grid as a report prints them: the headings and cells of the visible columns.
struct GridReport
{
    QString title;
    QString description;
    QStringList headings;
    QList<QStringList> rows;
    bool landscape = false;
};

// Reads the print request globals into a report.
GridReport GridReportFromRequest();
