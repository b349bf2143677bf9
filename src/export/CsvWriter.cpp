#include "CsvWriter.h"

#include <common/Files.h>

#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <QFile>
#include <QList>

#include <limits>

namespace {

constexpr int kErrOverflow = 6;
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

// Writes the lines the row builder gives; the checks of the row count and columns come first,
// so a list that cannot be written leaves an empty file.
template <typename LineOf>
bool writeLines(const QString& procedure, int rows, int neededColumns, int columns, const QString& fileName,
                LineOf lineOf)
{
    QFile file(gWorkAreaPath + fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Prompt::errorBoxOccurredAt(kErrFileAccess, procedure, kModule, file.errorString());
        return false;
    }
    if (rows > std::numeric_limits<qint16>::max()) {
        Prompt::errorBoxOccurredAt(kErrOverflow, procedure, kModule, QStringLiteral("Overflow"));
        return false;
    }
    if (rows > 0 && neededColumns > columns) {
        Prompt::errorBoxOccurredAt(kErrSubscript, procedure, kModule, QStringLiteral("Subscript out of range"));
        return false;
    }
    for (int r = 0; r < rows; ++r) {
        const QByteArray line = Vb::toAnsi(lineOf(r)) + "\r\n";
        if (file.write(line) != line.size()) {
            Prompt::errorBoxOccurredAt(kErrFileAccess, procedure, kModule, file.errorString());
            return false;
        }
    }
    file.close();
    return true;
}

} // namespace

bool CreateCSVFile(CsvGrid& grid, qint16 lastColumn, const QString& fileName)
{
    return writeLines(QStringLiteral("CreateCSVFile"), grid.rowCount(), lastColumn + 1, grid.columnCount(), fileName,
                      [&grid, lastColumn](int r) {
                          QString line;
                          for (int c = 0; c <= lastColumn; ++c) {
                              const QString cleaned = grid.cell(r, c).remove(QLatin1Char(','));
                              grid.setCell(r, c, cleaned);
                              if (c > 0)
                                  line += QLatin1Char(',');
                              line += cleaned;
                          }
                          return line;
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
                              cells << grid.cell(r, col);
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
        line += QLatin1Char('"') + fields.at(i) + QLatin1Char('"');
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
