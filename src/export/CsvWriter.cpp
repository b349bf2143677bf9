#include "CsvWriter.h"

#include <common/Files.h>
#include <startup/CardNumbers.h>

#include <platform/FileModes.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <QList>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <algorithm>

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
    if (rows > 0 && neededColumns > columns) {
        Prompt::errorBoxOccurredAt(kErrSubscript, procedure, kModule, QStringLiteral("Subscript out of range"));
        return false;
    }
    if (!file.open())
        return file.fail(procedure);
    for (int r = 0; r < rows; ++r) {
        if (!file.writeLine(lineOf(r)))
            return file.fail(procedure);
    }
    return true;
}

} // namespace

CsvOutputFile::CsvOutputFile(const QString& fileName) : CsvOutputFile(Path{gWorkAreaPath + fileName}) {}

CsvOutputFile::CsvOutputFile(const Path& path)
    : m_file(std::make_unique<QSaveFile>(path.path)),
      m_spool(std::make_unique<QTemporaryFile>(path.path + QStringLiteral(".lines.XXXXXX")))
{
}

CsvOutputFile CsvOutputFile::at(const QString& path)
{
    return CsvOutputFile(Path{path});
}

CsvOutputFile::~CsvOutputFile() = default;

bool CsvOutputFile::open()
{
    // The file itself is opened first, so a place that cannot take it fails before any line.
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_error = m_file->errorString();
        return false;
    }
    FileModes::apply(*m_file);
    return m_spool->open() || spoolFailed();
}

bool CsvOutputFile::writeLine(const QString& line)
{
    // The lines wait as UTF-8 until the end: only then is it known whether the code page holds them all.
    if (m_fitsCodePage && !fitsCodePage(line))
        m_fitsCodePage = false;
    const QByteArray bytes = line.toUtf8() + "\r\n";
    return m_spool->write(bytes) == bytes.size() || spoolFailed();
}

bool CsvOutputFile::writeQuoted(const QStringList& fields)
{
    return writeLine(QuotedCsvLine(fields));
}

bool CsvOutputFile::commit()
{
    if (!m_spool->flush() || !m_spool->seek(0))
        return spoolFailed();
    if (!m_fitsCodePage && m_file->write(kUtf8Mark) != kUtf8Mark.size()) {
        m_error = m_file->errorString();
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    while (!m_spool->atEnd()) {
        const QByteArray chunk = m_spool->read(kCopyChunk);
        if (chunk.isEmpty())
            return spoolFailed();
        const QByteArray bytes = m_fitsCodePage ? Vb::toAnsi(utf8.decode(chunk)) : chunk;
        if (m_file->write(bytes) != bytes.size()) {
            m_error = m_file->errorString();
            return false;
        }
    }
    if (!m_file->commit()) {
        m_error = m_file->errorString();
        return false;
    }
    m_spool->close();
    return true;
}

QString CsvOutputFile::errorString() const
{
    return m_error;
}

void CsvOutputFile::cancel()
{
    m_file->cancelWriting();
    m_spool->close();
}

bool CsvOutputFile::fail(const QString& procedure)
{
    const QString description = m_error;
    cancel();
    Prompt::errorBoxOccurredAt(kErrFileAccess, procedure, kModule, description);
    return false;
}

bool CsvOutputFile::spoolFailed()
{
    m_error = m_spool->errorString();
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

bool CsvRecordFile::write(CsvGrid& grid, qint16 lastColumn)
{
    return writeLines(m_file, kCreateCSVFile, grid.rowCount(), lastColumn + 1, grid.columnCount(),
                      [&grid, lastColumn](int r) {
                          QStringList cells;
                          for (int c = 0; c <= lastColumn; ++c)
                              cells << listField(grid.cell(r, c));
                          return cells.join(QLatin1Char(','));
                      });
}

bool CsvRecordFile::place()
{
    return m_file.commit() || m_file.fail(kCreateCSVFile);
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
