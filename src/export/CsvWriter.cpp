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

constexpr qint64 kCopyChunk = 64 * 1024;
// The bytes kept before they are written on: a whole-table export writes tens of megabytes.
constexpr qsizetype kWriteBuffer = 1024 * 1024;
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
    // Created with the mode it ends with (the user's umask may narrow it until it is set whole): no
    // moment in which more accounts may read it.
    m_mode = FileModes::forReplacing(m_target);
    m_fitsCodePage = true;
    m_buffer.clear();
    m_buffer.reserve(kWriteBuffer + kCopyChunk);
    m_out = std::make_unique<QFile>(m_files->path(kCsvPartKind));
    return FileModes::create(*m_out, QIODevice::ReadWrite | QIODevice::Unbuffered, m_mode) || failed(*m_out);
}

bool CsvOutputFile::appendInCodePage(QStringView text, bool quoting)
{
    const qsizetype start = m_buffer.size();
    // Room for every character doubled; what is not used is cut off below.
    m_buffer.resize(start + 2 * text.size());
    char* out = m_buffer.data() + start;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        const int byte = unit < 0x80 ? int(unit) : Vb::ansiByte(unit);
        if (byte < 0) {
            m_buffer.resize(start);
            return false;
        }
        *out++ = char(byte);
        if (quoting && unit == u'"')
            *out++ = '"';
    }
    m_buffer.resize(out - m_buffer.constData());
    return true;
}

bool CsvOutputFile::flushBuffer(bool always)
{
    if (m_buffer.isEmpty() || (!always && m_buffer.size() < kWriteBuffer))
        return true;
    if (m_out->write(m_buffer) != m_buffer.size())
        return failed(*m_out);
    m_buffer.resize(0);
    return true;
}

bool CsvOutputFile::turnToUtf8()
{
    m_fitsCodePage = false;
    if (!flushBuffer(true) || !m_out->seek(0))
        return failed(*m_out);
    // The code page's bytes go over to UTF-8 one by one, so any cut between chunks will do.
    auto utf8 = std::make_unique<QFile>(m_files->path(kCsvLinesKind));
    if (!FileModes::create(*utf8, QIODevice::WriteOnly | QIODevice::Unbuffered, m_mode))
        return failed(*utf8);
    if (utf8->write(kUtf8Mark) != kUtf8Mark.size())
        return failed(*utf8);
    while (!m_out->atEnd()) {
        const QByteArray chunk = m_out->read(kCopyChunk);
        if (chunk.isEmpty())
            return failed(*m_out);
        const QByteArray bytes = Vb::fromAnsi(chunk).toUtf8();
        if (utf8->write(bytes) != bytes.size())
            return failed(*utf8);
    }
    m_out->remove();
    m_out = std::move(utf8);
    return true;
}

bool CsvOutputFile::writeLine(const QString& line)
{
    if (m_fitsCodePage && appendInCodePage(line, false)) {
        m_buffer.append("\r\n", 2);
        return flushBuffer(false);
    }
    if (m_fitsCodePage && !turnToUtf8())
        return false;
    m_buffer += line.toUtf8();
    m_buffer.append("\r\n", 2);
    return flushBuffer(false);
}

bool CsvOutputFile::writeQuoted(const QStringList& fields)
{
    if (!m_fitsCodePage)
        return writeLine(QuotedCsvLine(fields));
    // Each field straight into the buffer, as QuotedCsvLine frames it.
    const qsizetype start = m_buffer.size();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            m_buffer.append(',');
        m_buffer.append('"');
        if (!appendInCodePage(CsvQuotedCell(fields.at(i)), true)) {
            m_buffer.resize(start);
            return writeLine(QuotedCsvLine(fields));
        }
        m_buffer.append('"');
    }
    m_buffer.append("\r\n", 2);
    return flushBuffer(false);
}

bool CsvOutputFile::seal()
{
    if (m_sealed)
        return true;
    if (!m_out || !flushBuffer(true))
        return m_out && failed(*m_out);
    if (::fsync(m_out->handle()) != 0) {
        m_error = systemError();
        return false;
    }
    m_out->close();
    // Only a whole, synced file has the name of a complete one.
    if (!RenameOver(m_out->fileName(), m_files->path(kCsvDoneKind), &m_error))
        return false;
    m_sealed = true;
    return true;
}

bool CsvOutputFile::place()
{
    if (!seal() || !RenameOver(m_files->path(kCsvDoneKind), m_target, &m_error))
        return false;
    SyncFolder(QFileInfo(m_target).absolutePath());
    m_out.reset();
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
    if (m_out)
        m_out->close();
    for (const QString& kind : {kCsvLinesKind, kCsvPartKind, kCsvDoneKind})
        QFile::remove(m_files->path(kind));
    release();
}

void CsvOutputFile::release()
{
    m_buffer.clear();
    m_out.reset();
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

QString CsvQuotedCell(const QString& field)
{
    return CsvTextCell(MaskCardNumbers(field));
}

QString QuotedCsvLine(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        QString field = CsvQuotedCell(fields.at(i));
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
