#pragma once

#include <QString>

// A list the CSV writers read: rows from 0 (the heading row) and cells by row and column.
class CsvGrid
{
public:
    virtual ~CsvGrid() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QString cell(int row, int col) const = 0;
    virtual void setCell(int row, int col, const QString& text) = 0;
};

// Writes columns 0 to lastColumn of every row, heading row first, into the work folder's file
// of that name (an existing one is replaced): cells joined by "," without quoting, lines ended
// by CR LF, in the desk's ANSI code page. Commas are removed from the cells, in the grid too.
// False after the error box.
bool CreateCSVFile(CsvGrid& grid, qint16 lastColumn, const QString& fileName);
// The profile extract's writer: columns 0 to 4, then 15 and 13, then k + 8 for each k from 6
// to lastColumn; the cells are written as they are.
bool CreateCSVFileP(const CsvGrid& grid, qint16 lastColumn, const QString& fileName);
