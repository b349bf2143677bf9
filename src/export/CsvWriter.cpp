#include "CsvWriter.h"

#include <common/Files.h>
#include <startup/CardNumbers.h>

#include <platform/FileModes.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <QList>
#include <QSaveFile>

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

// A cell as it leaves in a list file: no comma to split it, no card number in the clear.
QString listField(const QString& cell)
{
    return MaskCardNumbers(QString(cell).remove(QLatin1Char(',')));
}

// Writes the lines the row builder gives; the column check comes first, so a list that cannot
// be written leaves the earlier file as it was.
template <typename LineOf>
bool writeLines(const QString& procedure, int rows, int neededColumns, int columns, const QString& fileName,
                LineOf lineOf)
{
    if (rows > 0 && neededColumns > columns) {
        Prompt::errorBoxOccurredAt(kErrSubscript, procedure, kModule, QStringLiteral("Subscript out of range"));
        return false;
    }
    CsvOutputFile file(fileName);
    if (!file.open())
        return file.fail(procedure);
    for (int r = 0; r < rows; ++r) {
        if (!file.write(Vb::toAnsi(lineOf(r)) + "\r\n"))
            return file.fail(procedure);
    }
    return file.commit() || file.fail(procedure);
}

} // namespace

CsvOutputFile::CsvOutputFile(const QString& fileName)
    : m_file(std::make_unique<QSaveFile>(gWorkAreaPath + fileName))
{
}

CsvOutputFile::~CsvOutputFile() = default;

bool CsvOutputFile::open()
{
    if (!m_file->open(QIODevice::WriteOnly))
        return false;
    FileModes::apply(*m_file);
    return true;
}

bool CsvOutputFile::write(const QByteArray& bytes)
{
    return m_file->write(bytes) == bytes.size();
}

bool CsvOutputFile::writeQuoted(const QStringList& fields)
{
    return write(QuotedCsvLine(fields));
}

bool CsvOutputFile::commit()
{
    return m_file->commit();
}

bool CsvOutputFile::fail(const QString& procedure)
{
    const QString description = m_file->errorString();
    m_file->cancelWriting();
    Prompt::errorBoxOccurredAt(kErrFileAccess, procedure, kModule, description);
    return false;
}

bool CreateCSVFile(CsvGrid& grid, qint16 lastColumn, const QString& fileName)
{
    return writeLines(QStringLiteral("CreateCSVFile"), grid.rowCount(), lastColumn + 1, grid.columnCount(), fileName,
                      [&grid, lastColumn](int r) {
                          QStringList cells;
                          for (int c = 0; c <= lastColumn; ++c)
                              cells << listField(grid.cell(r, c));
                          return cells.join(QLatin1Char(','));
                      });
}

bool CreateCSVFileP(const CsvGrid& grid, qint16 lastColumn, const QString& fileName)
{
    const QList<int> columns = profileColumns(lastColumn);
    int needed = 0;
    for (int col : columns)
        needed = std::max(needed, col + 1);
    return writeLines(QStringLiteral("CreateCSVFileP"), grid.rowCount(), needed, grid.columnCount(), fileName,
                      [&grid, &columns](int r) {
                          QStringList cells;
                          for (int col : columns)
                              cells << listField(grid.cell(r, col));
                          return cells.join(QLatin1Char(','));
                      });
}

qint32 OpenCreatedFile(const QString& fileName)
{
    const QString path = gWorkAreaPath + fileName;
    const qint32 result = ShellOpenFile(path);
    if (result > 0)
        Prompt::msgBox(QStringLiteral("The file: ") + path + QStringLiteral(" has been created."));
    return result;
}

QByteArray QuotedCsvLine(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        QString field = MaskCardNumbers(fields.at(i));
        field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        line += QLatin1Char('"') + field + QLatin1Char('"');
    }
    return Vb::toAnsi(line) + "\r\n";
}

QString CsvDateField(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const auto date = Vb::CDate(trimmed);
    return date ? Vb::dbDate(*date) : text;
}
