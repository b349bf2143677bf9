#pragma once

#include <printing/engine/PrintJob.h>

#include <functional>

// A list printout's table copied from a grid snapshot by a column map: each table column takes
// its width and, when it names one, the text of a grid column; the columns that name none are
// left to the caller's filler, which also may change any cell it writes after the copy.

struct GridListColumn
{
    int gridColumn = -1; // the grid column copied; -1: filled by the caller
    QString width;       // a length text ("1.1in")
    int alignment = -1;  // the cell alignment code of the whole column; -1: the table's default
};

struct GridListLayout
{
    QList<GridListColumn> columns;
    bool boldFirstRow = true; // the grid's heading row in bold
    int border = 0;           // the table border style (0: no lines)
    bool headingRow = true;   // the grid's row 0 prints as table row 1; otherwise the data rows only
};

// Table row of one grid row, and the grid row, both counted as the table and grid count them.
using GridListFiller = std::function<void(qsizetype tableRow, qsizetype gridRow)>;

// Writes the whole table (BeginTable to EndTable). 'cellText' turns a copied cell's text into the
// printed text (the card masking of the report); the filler runs after each row's copy.
void WriteGridList(ReportBuilder& vp, const GridSnapshot& grid, const GridListLayout& layout,
                   const std::function<QString(const QString&)>& cellText, const GridListFiller& fill = {});

// A borderless table of two columns of these widths (length texts), to be filled and ended by the
// caller.
void BeginTwoColumnTable(ReportBuilder& vp, int rows, const QString& width1, const QString& width2);

// A borderless table of 'rows' label and value rows: labels 1.5in wide, values 5in and bold.
// The caller fills it with WriteLabelValue and ends it.
void BeginLabelValueTable(ReportBuilder& vp, int rows);
void WriteLabelValue(ReportBuilder& vp, int row, const QString& label, const QString& value);

// A one-record sheet: the running page header, the title, and a label and value table of 'rows'
// rows in Arial 10 with 8pt between its rows. EndEntrySheet sets the last row's label in bold,
// ends the table and writes the notes as one paragraph in "Normal" below it.
void BeginEntrySheet(ReportBuilder& vp, const QString& title, int rows);
void EndEntrySheet(ReportBuilder& vp, int rows, const QString& lastLabel, const QString& notes);
