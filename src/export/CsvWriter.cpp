#include "CsvWriter.h"

#include "RecordFiles.h"

#include <common/Files.h>
#include <startup/CardNumbers.h>

#include <platform/FileModes.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/WriterFiles.h>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

constexpr int kErrSubscript = 9;
constexpr int kErrFileAccess = 75;

const QString kModule = QStringLiteral("Module modDatabase");

// The grid columns the profile extract writes for a last-column index.
QList<int> profileColumns(int lastColumn)
{
    QList<int> columns;
    for (int k = 0; k <= lastColumn; ++k) {
        if (k <= 4) {
            columns << k;
        } else if (k == 5) {
            columns << 15 << 13;
        } else {
            columns << k + 8;
        }
    }
    return columns;
}

// Whatever a reader may end a line at: CR, LF and the rarer breaks some programs honour.
bool lineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\u0085' || c == u'\u2028' || c == u'\u2029';
}

// The text with each line break (CR LF counting as one) and each tab as one blank.
QString oneLine(const QString& text)
{
    const auto flat = [](QChar c) { return c == u'\t' || lineBreak(c); };
    if (std::none_of(text.cbegin(), text.cend(), flat))
        return text;
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue;
        line += flat(c) ? QChar(u' ') : c;
    }
    return line;
}

// What a spreadsheet passes over before it looks for a formula: blanks and control characters.
bool unseenLead(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
}

// The signs a formula starts with, in their ordinary and their full-width forms.
bool formulaSign(QChar c)
{
    switch (c.unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\uFF1D':
    case u'\uFF0B':
    case u'\uFF0D':
    case u'\uFF20':
        return true;
    default:
        return false;
    }
}

// A cell as it leaves in a list file: no comma to split it, and no double quote, which these files
// never quote with, for a spreadsheet to take as the start of a quoted field running over the
// commas and lines after it; no card number in the clear.
QString listField(const QString& cell)
{
    return CsvTextCell(MaskCardNumbers(QString(cell).remove(QLatin1Char(',')).remove(QLatin1Char('"'))));
}

const QString kCreateCSVFile = QStringLiteral("CreateCSVFile");

bool fitsCodePage(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return Vb::ansiByte(c.unicode()) >= 0; });
}

constexpr qint64 kCopyChunk = 64 * 1024;
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// Writes the lines the row builder gives into the file, not yet in place; the column check comes
// first, so a list that cannot be written leaves the earlier file as it was.
template <typename LineOf>
bool writeLines(CsvOutputFile& file, const QString& procedure, int rows, int neededColumns, int columns, LineOf lineOf)
{
    if (rows > 0 && neededColumns > columns)
        return file.fail(kErrSubscript, procedure, QStringLiteral("Subscript out of range"));
    if (!file.open())
        return file.fail(procedure);
    for (int r = 0; r < rows; ++r) {
        if (!file.writeLine(lineOf(r)))
            return file.fail(procedure);
    }
    return true;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

CsvOutputFile::CsvOutputFile(const QString& fileName) : CsvOutputFile(Path{gWorkAreaPath + fileName}) {}

CsvOutputFile::CsvOutputFile(const Path& path) : m_target(path.path) {}

CsvOutputFile CsvOutputFile::at(const QString& path)
{
    return CsvOutputFile(Path{path});
}

CsvOutputFile::~CsvOutputFile()
{
    cancel();
}

bool CsvOutputFile::open()
{
    const QFileInfo target(m_target);
    SettleLeftFiles(target.absolutePath(), target.fileName());
    // A place that cannot take the file fails before any line: a folder missing or not writable
    // refuses the lock, a folder of the file's name is refused here.
    if (target.isDir()) {
        m_error = QStringLiteral("A folder has the name of the file.");
        return false;
    }
    m_files = std::make_unique<WriterFiles>(m_target);
    if (!m_files->lock(&m_error)) {
        m_files.reset();
        return false;
    }
    m_spool = std::make_unique<QFile>(m_files->path(kCsvLinesKind));
    return FileModes::create(*m_spool, QIODevice::ReadWrite, FileModes::kOwnerOnly) || failed(*m_spool);
}

bool CsvOutputFile::writeLine(const QString& line)
{
    // The lines wait as UTF-8 until the end: only then is it known whether the code page holds them all.
    if (m_fitsCodePage && !fitsCodePage(line))
        m_fitsCodePage = false;
    const QByteArray bytes = line.toUtf8() + "\r\n";
    return m_spool->write(bytes) == bytes.size() || failed(*m_spool);
}

bool CsvOutputFile::writeQuoted(const QStringList& fields)
{
    return writeLine(QuotedCsvLine(fields));
}

bool CsvOutputFile::seal()
{
    if (m_sealed)
        return true;
    if (!m_spool || !m_spool->flush() || !m_spool->seek(0))
        return m_spool && failed(*m_spool);
    // Created with the mode it ends with (the user's umask may narrow it until it is set whole): no
    // moment in which more accounts may read it.
    const QFileDevice::Permissions mode = FileModes::forReplacing(m_target);
    QFile part(m_files->path(kCsvPartKind));
    if (!FileModes::create(part, QIODevice::WriteOnly, mode))
        return failed(part);
    if (!m_fitsCodePage && part.write(kUtf8Mark) != kUtf8Mark.size())
        return failed(part);
    QStringDecoder utf8(QStringDecoder::Utf8);
    while (!m_spool->atEnd()) {
        const QByteArray chunk = m_spool->read(kCopyChunk);
        if (chunk.isEmpty())
            return failed(*m_spool);
        const QByteArray bytes = m_fitsCodePage ? Vb::toAnsi(utf8.decode(chunk)) : chunk;
        if (part.write(bytes) != bytes.size())
            return failed(part);
    }
    if (!part.flush())
        return failed(part);
    if (::fsync(part.handle()) != 0) {
        m_error = systemError();
        return false;
    }
    part.close();
    // Only a whole, synced file has the name of a complete one.
    if (!RenameOver(part.fileName(), m_files->path(kCsvDoneKind), &m_error))
        return false;
    m_spool->remove();
    m_sealed = true;
    return true;
}

bool CsvOutputFile::place()
{
    if (!seal() || !RenameOver(m_files->path(kCsvDoneKind), m_target, &m_error))
        return false;
    SyncFolder(QFileInfo(m_target).absolutePath());
    m_spool.reset();
    m_files.reset();
    m_sealed = false;
    return true;
}

bool CsvOutputFile::commit()
{
    return seal() && place();
}

QString CsvOutputFile::token() const
{
    return m_files ? m_files->token() : QString();
}

QString CsvOutputFile::errorString() const
{
    return m_error;
}

void CsvOutputFile::cancel()
{
    if (!m_files)
        return;
    if (m_spool)
        m_spool->close();
    for (const QString& kind : {kCsvLinesKind, kCsvPartKind, kCsvDoneKind})
        QFile::remove(m_files->path(kind));
    release();
}

void CsvOutputFile::release()
{
    m_spool.reset();
    m_files.reset();
    m_sealed = false;
}

bool CsvOutputFile::fail(const QString& procedure)
{
    return fail(kErrFileAccess, procedure, m_error);
}

bool CsvOutputFile::fail(int number, const QString& procedure, const QString& description)
{
    const CsvFailure failure{number, description};
    cancel();
    m_failure = failure;
    if (!m_quiet)
        Prompt::errorBoxOccurredAt(failure.number, procedure, kModule, failure.description);
    return false;
}

bool CsvOutputFile::failed(const QFile& file)
{
    m_error = file.errorString();
    return false;
}

bool CreateCSVFile(CsvGrid& grid, qint16 lastColumn, const QString& fileName)
{
    CsvRecordFile file(fileName);
    return file.write(grid, lastColumn) && file.place();
}

bool CreateCSVFileP(const CsvGrid& grid, qint16 lastColumn, const QString& fileName)
{
    const QString procedure = QStringLiteral("CreateCSVFileP");
    const QList<int> columns = profileColumns(lastColumn);
    int needed = 0;
    for (int col : columns)
        needed = std::max(needed, col + 1);
    CsvOutputFile file(fileName);
    return writeLines(file, procedure, grid.rowCount(), needed, grid.columnCount(),
                      [&grid, &columns](int r) {
                          QStringList cells;
                          for (int col : columns)
                              cells << listField(grid.cell(r, col));
                          return cells.join(QLatin1Char(','));
                      }) &&
           (file.commit() || file.fail(procedure));
}

CsvRecordFile::CsvRecordFile(const QString& fileName) : m_file(fileName) {}

CsvRecordFile::~CsvRecordFile() = default;

bool CsvRecordFile::write(CsvGrid& grid, qint16 lastColumn)
{
    return writeLines(m_file, kCreateCSVFile, grid.rowCount(), lastColumn + 1, grid.columnCount(),
                      [&grid, lastColumn](int r) {
                          QStringList cells;
                          for (int c = 0; c <= lastColumn; ++c)
                              cells << listField(grid.cell(r, c));
                          return cells.join(QLatin1Char(','));
                      }) &&
           (m_file.seal() || m_file.fail(kCreateCSVFile));
}

bool CsvRecordFile::writeQuietly(CsvGrid& grid, qint16 lastColumn, CsvFailure* failure)
{
    m_file.setQuiet(true);
    const bool written = write(grid, lastColumn);
    m_file.setQuiet(false);
    if (!written)
        *failure = m_file.failure();
    return written;
}

void CsvRecordFile::tellWriteFailure(const CsvFailure& failure)
{
    Prompt::errorBoxOccurredAt(failure.number, kCreateCSVFile, kModule, failure.description);
}

bool CsvRecordFile::mark(Transaction& transaction, QSqlError* error)
{
    // Held from before the mark commits until the record is in place. A settle holding it meanwhile
    // touches no table, so waiting for it inside the transaction holds nobody up for long.
    m_folderLock = std::make_unique<RecordFolderLock>(QFileInfo(m_file.target()).absolutePath());
    m_marked = MarkRecord(transaction, m_file.token(), m_file.target(), error);
    return m_marked;
}

bool CsvRecordFile::place()
{
    const QString token = m_file.token();
    const bool placed = m_file.place();
    // Its mark is dropped without the lock: the writer's own lock keeps a settle off its files.
    m_folderLock.reset();
    if (placed) {
        if (m_marked)
            DropRecordMark(token);
        return true;
    }
    if (!m_marked)
        return m_file.fail(kCreateCSVFile);
    // The change is committed: the complete record stays for a later start to put in place.
    Prompt::errorBoxOccurredAt(kErrFileAccess, kCreateCSVFile, kModule, m_file.errorString());
    m_file.release();
    return false;
}

qint32 OpenCreatedFile(const QString& fileName)
{
    return OpenWrittenFile(gWorkAreaPath + fileName);
}

QString CsvTextCell(const QString& text)
{
    const QString cell = oneLine(text);
    const auto shown = std::find_if_not(cell.cbegin(), cell.cend(), unseenLead);
    return shown != cell.cend() && formulaSign(*shown) && !Vb::IsNumeric(cell) ? QLatin1Char('\'') + cell : cell;
}

QString QuotedCsvLine(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        QString field = CsvTextCell(MaskCardNumbers(fields.at(i)));
        field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        line += QLatin1Char('"') + field + QLatin1Char('"');
    }
    return line;
}

QString CsvDateField(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const auto date = Vb::CDate(trimmed);
    return date ? Vb::dbDate(*date) : text;
}
