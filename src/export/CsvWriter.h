#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QSaveFile;
class QTemporaryFile;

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

// A window's grid (the flexible grid: Rows, Cols, TextMatrix) as the CSV writers read it.
template <typename Grid> class GridCsv : public CsvGrid
{
public:
    explicit GridCsv(Grid* grid) : m_grid(grid) {}
    int rowCount() const override { return m_grid->Rows(); }
    int columnCount() const override { return m_grid->Cols(); }
    QString cell(int row, int col) const override { return m_grid->TextMatrix(row, col); }
    void setCell(int row, int col, const QString& text) override { m_grid->setTextMatrix(row, col, text); }

private:
    Grid* m_grid;
};

// Writes columns 0 to lastColumn of every row, heading row first, into the work folder's file
// of that name: cells joined by "," without quoting, lines ended by CR LF, written as
// CsvOutputFile writes its lines. Commas and double quotes are left out of what is written (the
// grid keeps its cells), card numbers are masked and each cell is written as CsvTextCell gives it,
// so a row is one line of its columns whatever reader opens the file. The earlier file is
// replaced only by a complete list. False after the error box.
bool CreateCSVFile(CsvGrid& grid, qint16 lastColumn, const QString& fileName);
// The profile extract's writer: columns 0 to 4, then 15 and 13, then k + 8 for each k from 6
// to lastColumn; written as CreateCSVFile writes its cells.
bool CreateCSVFileP(const CsvGrid& grid, qint16 lastColumn, const QString& fileName);

// A CSV file written whole or not at all: the lines go to a temporary file beside it, which takes
// the file's place on commit. Until then, and after a failure, the earlier file stays as it was.
// The file is in the desk's ANSI code page, byte for byte as always, while every character fits
// it; when one does not, the whole file is UTF-8 with a byte-order mark, which spreadsheet
// programs read, so no character is lost.
class CsvOutputFile
{
public:
    // A file of the work folder.
    explicit CsvOutputFile(const QString& fileName);
    // A file anywhere.
    static CsvOutputFile at(const QString& path);
    ~CsvOutputFile();
    CsvOutputFile(const CsvOutputFile&) = delete;
    CsvOutputFile& operator=(const CsvOutputFile&) = delete;

    bool open();
    // One line; CR LF is added.
    bool writeLine(const QString& line);
    // One line of the whole-table file frame (QuotedCsvLine).
    bool writeQuoted(const QStringList& fields);
    bool commit();
    // Why the last step failed.
    QString errorString() const;
    // Drops what was written; the earlier file stays.
    void cancel();
    // Drops what was written and shows the procedure's error box with the file's failure; false.
    bool fail(const QString& procedure);

private:
    struct Path
    {
        QString path;
    };
    explicit CsvOutputFile(const Path& path);
    bool spoolFailed();

    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QTemporaryFile> m_spool;
    bool m_fitsCodePage = true;
    QString m_error;
};

// CreateCSVFile in two steps, for a clean-up's record of what it takes away: the list is written
// to a temporary file beside the work folder's file before the change, and takes that file's
// place only once the change is committed. A run that fails or is killed before then leaves
// the earlier record as it was; destroyed unplaced, the temporary file goes.
class CsvRecordFile
{
public:
    explicit CsvRecordFile(const QString& fileName);
    // Writes columns 0 to lastColumn of every row, as CreateCSVFile does; false after its error box.
    bool write(CsvGrid& grid, qint16 lastColumn);
    // Puts the record in the file's place; false after the error box.
    bool place();

private:
    CsvOutputFile m_file;
};

// OpenWrittenFile (common/Files.h) of a file just written in the work folder.
qint32 OpenCreatedFile(const QString& fileName);

// A text cell as a spreadsheet opening the file must show it. It stays on its line: each line
// break (CR LF counting as one) and each tab becomes a blank, so no reader starts a record or a
// column inside it. One whose first sign past any blanks and control characters is "=", "+", "-"
// or "@", or its full-width form, and that is not a number gets a leading apostrophe, so that it
// stays text and is never taken for a formula; numbers such as "-5.00" stay as they are.
QString CsvTextCell(const QString& text);

// The file frame of the whole-table exports: one line of the fields, each as CsvTextCell gives it
// in double quotes with a quote inside doubled (commas inside are kept) and card numbers masked,
// joined by ",", without the line end.
QString QuotedCsvLine(const QStringList& fields);
// A date field of those files: a text that reads as a date as "YYYY/MM/DD", any other as it
// stands, a blank one empty.
QString CsvDateField(const QString& text);
