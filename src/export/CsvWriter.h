#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <memory>

class RecordFolderLock;

class QFile;
class Transaction;
class WriterFiles;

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

// A file's failure as its error box tells it.
struct CsvFailure
{
    int number = 0;
    QString description;
};

// A CSV file written whole or not at all: the lines go to a temporary file beside it (named and
// locked as platform/WriterFiles.h says, created with the file's own mode), and the whole file,
// synced, takes the file's place on commit. Until then, and after a failure, the earlier file
// stays as it was; what a killed writer left goes when the file is next written.
// The file is in the desk's ANSI code page, byte for byte as always, while every character fits
// it; when one does not, the whole file is UTF-8 with a byte-order mark, which spreadsheet
// programs read, so no character is lost. The lines are written in the code page as they come;
// the first character it lacks turns what was written so far into UTF-8 once, in one pass.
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
    // All of the commit but the last step: the whole file written in its final form and synced
    // beside the file, under this writer's name for a complete file ("<file>.<token>.done").
    bool seal();
    // The last step: the sealed file takes the file's place.
    bool place();
    // seal() and place().
    bool commit();
    // The token that names this writer's temporaries.
    QString token() const;
    // The file's path.
    const QString& target() const { return m_target; }
    // Why the last step failed.
    QString errorString() const;
    // Drops what was written; the earlier file stays.
    void cancel();
    // Drops what was written and shows the procedure's error box with the file's failure; false.
    // A quiet file shows none: the failure stays in failure() for a caller to tell later.
    bool fail(const QString& procedure);
    // The same with the error's number and description given.
    bool fail(int number, const QString& procedure, const QString& description);
    // What the last fail() told, or would have told of a quiet file.
    const CsvFailure& failure() const { return m_failure; }
    void setQuiet(bool quiet) { m_quiet = quiet; }
    // Lets the temporaries be as they are: a sealed file stays for SettleLeftFiles to settle.
    void release();

private:
    struct Path
    {
        QString path;
    };
    explicit CsvOutputFile(const Path& path);
    bool failed(const QFile& file);
    // The text in the code page at the end of the buffer, each double quote doubled when
    // 'quoting'; false, the buffer as it was, when a character is not in the code page.
    bool appendInCodePage(QStringView text, bool quoting);
    // The buffer's bytes written on, once it holds enough of them ('always': whatever it holds).
    bool flushBuffer(bool always);
    // What was written in the code page, written again as UTF-8 after its mark; the lines from
    // here on are written as UTF-8.
    bool turnToUtf8();

    QString m_target;
    std::unique_ptr<WriterFiles> m_files;
    std::unique_ptr<QFile> m_out;
    QByteArray m_buffer;
    QFileDevice::Permissions m_mode;
    bool m_fitsCodePage = true;
    bool m_sealed = false;
    bool m_quiet = false;
    QString m_error;
    CsvFailure m_failure;
};

// CreateCSVFile in steps, for a clean-up's record of what it takes away: before the change the
// list is written whole and synced beside the work folder's file, and the record's mark goes into
// the change's transaction; once the change is committed the record takes the file's place. A run
// that fails leaves the earlier record as it was. After a kill, the next start of the clean-up or
// of the program puts a complete record in place when its mark committed and drops it otherwise
// (SettleLeftFiles, export/RecordFiles.h); destroyed unplaced, the temporaries go.
class CsvRecordFile
{
public:
    explicit CsvRecordFile(const QString& fileName);
    ~CsvRecordFile();
    // Writes columns 0 to lastColumn of every row, as CreateCSVFile does, whole and synced; false
    // after its error box.
    bool write(CsvGrid& grid, qint16 lastColumn);
    // The same inside a change's transaction: no box, 'failure' receiving what it would tell, which
    // the caller tells (tellWriteFailure) once its transaction is undone, so the box holds no lock.
    bool writeQuietly(CsvGrid& grid, qint16 lastColumn, CsvFailure* failure);
    static void tellWriteFailure(const CsvFailure& failure);
    // Inside the change's transaction, once its work is done: the mark that commits with it.
    bool mark(Transaction& transaction, QSqlError* error);
    // Puts the record in the file's place; false after the error box.
    bool place();

private:
    CsvOutputFile m_file;
    bool m_marked = false;
    // Held from the mark to the record in place, so that a settle of the folder running beside
    // never acts on a mark this record's commit replaces.
    std::unique_ptr<RecordFolderLock> m_folderLock;
};

// OpenWrittenFile (common/Files.h) of a file just written in the work folder.
qint32 OpenCreatedFile(const QString& fileName);

// A text cell as a spreadsheet opening the file must show it. It stays on its line: each line
// break (CR LF counting as one) and each tab becomes a blank, so no reader starts a record or a
// column inside it. One whose first sign past any blanks and control characters is "=", "+", "-"
// or "@", or its full-width form, and that is not a number gets a leading apostrophe, so that it
// stays text and is never taken for a formula; numbers such as "-5.00" stay as they are.
QString CsvTextCell(const QString& text);

// A field of the whole-table frame before its quotes are doubled: card numbers masked, then as
// CsvTextCell gives it.
QString CsvQuotedCell(const QString& field);
// The file frame of the whole-table exports: one line of the fields, each as CsvTextCell gives it
// in double quotes with a quote inside doubled (commas inside are kept) and card numbers masked,
// joined by ",", without the line end.
QString QuotedCsvLine(const QStringList& fields);
// A date field of those files: a text that reads as a date as "YYYY/MM/DD", any other as it
// stands, a blank one empty.
QString CsvDateField(const QString& text);
