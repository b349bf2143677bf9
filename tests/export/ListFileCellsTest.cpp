// Every list file the programs write keeps a record on one line with its columns, whatever the
// desk typed into a cell: read back as its readers read it, each file has the rows and columns it
// was written with.
#include <export/CsvWriter.h>
#include <export/GroupLogExport.h>
#include <export/LogbookExportRun.h>
#include <export/TableExports.h>
#include <platform/ProgramState.h>

#include "CsvRows.h"
#include "DbTest.h"

#include <platform/db/Sql.h>

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A cell as typed, and as it reads back from a file that drops quotes (the plain lists) and from
// one that doubles them (the quoted frames).
struct CellCase
{
    QString typed;
    QString plain;
    QString quoted;
};

const QString kHyperlink = QStringLiteral("=HYPERLINK(\"http://x/\",\"y\")");

const QList<CellCase> kCells{
    {QStringLiteral("left at desk\r\n") + kHyperlink, QStringLiteral("left at desk =HYPERLINK(http://x/y)"),
     QStringLiteral("left at desk ") + kHyperlink},
    {QStringLiteral("\"Best\" Cars, Nice"), QStringLiteral("Best Cars Nice"), QStringLiteral("\"Best\" Cars, Nice")},
    {QStringLiteral("5\" screen"), QStringLiteral("5 screen"), QStringLiteral("5\" screen")},
    {QStringLiteral("\t=cmd|' /C calc'!A0"), QStringLiteral("' =cmd|' /C calc'!A0"),
     QStringLiteral("' =cmd|' /C calc'!A0")},
    {QStringLiteral("\r=1+1"), QStringLiteral("' =1+1"), QStringLiteral("' =1+1")},
    {QStringLiteral("  @SUM(A1:A9)"), QStringLiteral("'  @SUM(A1:A9)"), QStringLiteral("'  @SUM(A1:A9)")},
    {QStringLiteral("\uFF1Dcmd"), QStringLiteral("'\uFF1Dcmd"), QStringLiteral("'\uFF1Dcmd")},
    // Behind a zero-width space, an unseen character the database keeps (it drops C0 controls).
    {QStringLiteral("\u200B\uFF20home"), QStringLiteral("'\u200B\uFF20home"), QStringLiteral("'\u200B\uFF20home")},
    {QStringLiteral("Room\t12\nlate\rcheckout"), QStringLiteral("Room 12 late checkout"),
     QStringLiteral("Room 12 late checkout")},
    {QStringLiteral("note\r\n"), QStringLiteral("note "), QStringLiteral("note ")},
    {QStringLiteral("-5.00"), QStringLiteral("-5.00"), QStringLiteral("-5.00")},
};

// The mark of the case in its row, in a column of its own.
QString markOf(qsizetype n)
{
    return QStringLiteral("n") + QString::number(n);
}

// Records as lines of fields between broken bars, for a failure to show.
std::string shown(const QList<QStringList>& rows)
{
    QStringList lines;
    for (const QStringList& row : rows)
        lines << row.join(QChar(u'\u00a6'));
    return lines.join(QLatin1Char('\n')).toStdString();
}

class RowsGrid : public CsvGrid
{
public:
    explicit RowsGrid(QList<QStringList> rows) : m_rows(std::move(rows)) {}
    int rowCount() const override { return int(m_rows.size()); }
    int columnCount() const override { return int(m_rows.constFirst().size()); }
    QString cell(int row, int col) const override { return m_rows.at(row).at(col); }
    void setCell(int row, int col, const QString& text) override { m_rows[row][col] = text; }

private:
    QList<QStringList> m_rows;
};

// A grid row of 16 columns named after them, with the mark in column 0 and the cell in column 1.
QStringList gridRow(const QString& mark, const QString& cell)
{
    QStringList row;
    for (int c = 0; c < 16; ++c)
        row << QStringLiteral("c") + QString::number(c);
    row[0] = mark;
    row[1] = cell;
    return row;
}

// A writer of one kind of list file: it writes every case and tells the file's bytes.
struct ListWriter
{
    const char* name;
    CsvQuotes quotes;
    int lines;   // lines before the first record of a case
    int columns; // fields of a case's record
    int markAt;  // the field of the mark
    int cellAt;  // the field of the cell
    std::function<QByteArray()> write;
};

class ListFileCellsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gWorkAreaPath = TestScratchFolder(QStringLiteral("list_cells"));
        QDir().mkpath(gWorkAreaPath);
        // An administrator who sees every category, for the logbook export.
        const auto member = Sql::insertId(db(),
                                          QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, AllLogs) "
                                                         "VALUES ('admin', 'AD', ?) RETURNING ConciergeID"),
                                          {true});
        ASSERT_TRUE(member);
        gConciergeID = qint32(*member);
        gAuthorized = true;
        for (qsizetype n = 0; n < kCells.size(); ++n) {
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Contact (ContactName, NickName) VALUES (?, ?)"),
                                  {kCells.at(n).typed, markOf(n)}));
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO Logbook (LogID, GroupID, FirstName, LastName, EntryType, "
                                                 "ReferDate, ReferTime, EnteredBy, RoomNumber, NoteField) VALUES "
                                                 "(?, 7, ?, ?, 'Limousine', '2025/01/02', '09:30', 'Pat', '12', "
                                                 "'Company: Blue Car, Inc')"),
                                  {qint32(n + 1), markOf(n), kCells.at(n).typed}));
        }
    }
    QByteArray read(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    QByteArray gridFile(bool profileExtract) const
    {
        QList<QStringList> rows{gridRow(QStringLiteral("Mark"), QStringLiteral("Cell"))};
        for (qsizetype n = 0; n < kCells.size(); ++n)
            rows << gridRow(markOf(n), kCells.at(n).typed);
        RowsGrid grid(rows);
        const QString name = QStringLiteral("list.csv");
        if (!(profileExtract ? CreateCSVFileP(grid, 6, name) : CreateCSVFile(grid, 2, name)))
            return "<not written>";
        return read(gWorkAreaPath + name);
    }
    QByteArray logbookExport()
    {
        LogbookExportRequest request;
        request.selection.categoryNames = {QStringLiteral("Limousine")};
        request.items = {{7, QStringLiteral("Limousine"), QStringLiteral("Company")}};
        request.categoryIds = {{QStringLiteral("Limousine"), 7}};
        request.path = gWorkAreaPath + QStringLiteral("logbook.csv");
        prompt.answer(Prompt::Answer::No); // "Export Complete": not opened; any other box fails the test
        return RunLogbookExport(request).result == ExportRunResult::Written ? read(request.path) : "<not written>";
    }
};

TEST_P(ListFileCellsTest, EveryListFileReadsBackAsOneRecordALineWithItsColumns)
{
    const QList<ListWriter> writers{
        {"CreateCSVFile", CsvQuotes::None, 1, 3, 0, 1, [this] { return gridFile(false); }},
        {"CreateCSVFileP", CsvQuotes::None, 1, 8, 0, 1, [this] { return gridFile(true); }},
        {"BuildAllContactCSV", CsvQuotes::Doubled, 1, 10, 1, 0,
         [this] { return BuildAllContactCSV() ? read(gWorkAreaPath + kAllContactsFile) : "<not written>"; }},
        {"BuildAllGroupLogsCSV", CsvQuotes::Doubled, 2, 7, 0, 1,
         [this] {
             return BuildAllGroupLogsCSV(7, {QStringLiteral("Chess"), QString(), QString()})
                        ? read(gWorkAreaPath + kGroupLogExtractFile)
                        : "<not written>";
         }},
        {"RunLogbookExport", CsvQuotes::Doubled, 1, 9, 1, 0, [this] { return logbookExport(); }},
    };
    for (const ListWriter& writer : writers) {
        SCOPED_TRACE(writer.name);
        const QByteArray bytes = writer.write();
        const QList<QStringList> rows = ReadCsvRows(bytes, CsvQuotes::Doubled);
        // A plain list reads the same whether its reader takes a quote for one or not.
        if (writer.quotes == CsvQuotes::None)
            EXPECT_EQ(shown(ReadCsvRows(bytes, CsvQuotes::None)), shown(rows));
        EXPECT_EQ(rows.size(), writer.lines + kCells.size()) << shown(rows);
        QHash<QString, QString> cellByMark;
        for (qsizetype r = writer.lines; r < rows.size(); ++r) {
            EXPECT_EQ(rows.at(r).size(), writer.columns) << shown({rows.at(r)});
            cellByMark.insert(rows.at(r).value(writer.markAt), rows.at(r).value(writer.cellAt));
        }
        for (qsizetype n = 0; n < kCells.size(); ++n) {
            const CellCase& c = kCells.at(n);
            EXPECT_EQ(cellByMark.value(markOf(n), QStringLiteral("<missing>")).toStdString(),
                      (writer.quotes == CsvQuotes::None ? c.plain : c.quoted).toStdString())
                << c.typed.toStdString();
        }
    }
}

QUORVEL_DB_TEST_SUITE(ListFileCellsTest);

} // namespace
