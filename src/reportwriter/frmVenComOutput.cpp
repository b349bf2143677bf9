// The report writer's output: the CSV extract files, their erasing and the print requests.
#include "frmVenCom.h"

#include "frmRWDefaults.h"

#include <common/BusyFlag.h>
#include <common/Clock.h>
#include <common/Files.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <common/SqlText.h>
#include <export/CsvWriter.h>
#include <logbook/DataEntryLines.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <printing/PrintRequest.h>
#include <printing/frmPrintObj.h>
#include <startup/CardNumbers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

const QString kWindow = QStringLiteral("frmVenCom");
const QString kExportFile = QStringLiteral("QRVenComm.csv");
constexpr int kExportColumns = 22;
constexpr int kFirstLabelColumn = 7;

// The cells of a grid as a file takes them: copied, so the list on screen keeps its commas,
// and masked, so no card number the desk typed leaves in a file.
class MaskedCsv : public CsvGrid
{
public:
    MaskedCsv(const MSFlexGrid* grid, int lastColumn)
    {
        for (int row = 0; row < grid->Rows(); ++row) {
            QStringList cells;
            for (int col = 0; col <= lastColumn; ++col)
                cells.append(MaskOutgoingText(grid->TextMatrix(row, col)));
            m_rows.append(cells);
        }
        m_cols = lastColumn + 1;
    }
    int rowCount() const override { return int(m_rows.size()); }
    int columnCount() const override { return m_cols; }
    QString cell(int row, int col) const override { return m_rows.at(row).value(col); }
    void setCell(int row, int col, const QString& text) override { m_rows[row][col] = text; }

private:
    QList<QStringList> m_rows;
    int m_cols = 0;
};

} // namespace

void frmVenCom::FormatExportGrid()
{
    static const char* const kHeaders[] = {"Last Name", "First Name", "Refer Date", "Who", "Log ID", "Room #",
                                           "When Entered"};
    grdExport->setRows(1);
    grdExport->setCols(kExportColumns);
    grdExport->setFixedCols(0);
    for (int col = 0; col < kExportColumns; ++col)
        grdExport->setTextMatrix(0, col, col < kFirstLabelColumn ? QLatin1String(kHeaders[col]) : QString());
    grdExport->setTextMatrix(0, 2, optWhichDate[0]->isChecked() ? QStringLiteral("Refer Date")
                                                                : QStringLiteral("Entry Date"));
}

void frmVenCom::cmdExport_Click()
{
    // The file holds the whole list, the rows still coming too.
    CompleteRows(grdSearch);
    gLastActivity = Clock::now();
    if (grdSearch->Rows() < 2) {
        Prompt::msgBox(QStringLiteral("Please select some information first.  Then create the Export file."));
        return;
    }
    const QString fileName = chkMultiple->isChecked() ? GetNextVenCommFileName() : kExportFile;
    bool written = false;
    if (!chkShowAll->isChecked()) {
        MaskedCsv csv(grdSearch, 10);
        written = CreateCSVFile(csv, 10, fileName);
    } else {
        FormatExportGrid();
        QComboBox* labels = cboDEElement[0];
        for (int k = 0; k < labels->count() && kFirstLabelColumn + k < kExportColumns; ++k)
            grdExport->setTextMatrix(0, kFirstLabelColumn + k, labels->itemText(k));
        static const int kCopied[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 8}, {5, 9}, {6, 10}};
        for (int row = 1; row < grdSearch->Rows(); ++row) {
            grdExport->setRows(row + 1);
            for (const auto& [to, from] : kCopied)
                grdExport->setTextMatrix(row, to, grdSearch->TextMatrix(row, from));
            const QString text = grdSearch->TextMatrix(row, 12);
            for (int col = kFirstLabelColumn; col < kExportColumns; ++col) {
                const QString label = grdExport->TextMatrix(0, col);
                if (label.trimmed().isEmpty())
                    continue;
                grdExport->setTextMatrix(row, col, RemoveLineBreaks(FindDataElement(text, label).value));
            }
        }
        MaskedCsv csv(grdExport, kExportColumns - 1);
        written = CreateCSVFile(csv, kExportColumns - 1, fileName);
    }
    // A file that could not be written has shown its box; none is offered as created.
    if (written)
        OpenCreatedFile(fileName);
}

void frmVenCom::imgEraseOld_Click()
{
    gLastActivity = Clock::now();
    if (ReportWriterRefusedAtClick())
        return;
    if (Prompt::msgBox(QStringLiteral("Do you wish to delete ALL of the existing Report Writer Extract files?"),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    // Only the extract files: the fixed name and the numbered ones.
    static const QRegularExpression kExtract(QStringLiteral("^QRVenComm\\d*\\.csv$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QDir folder(gWorkAreaPath);
    const QStringList names = folder.entryList({QStringLiteral("QRVenComm*")}, QDir::Files);
    for (const QString& name : names) {
        if (kExtract.match(name).hasMatch())
            folder.remove(name);
    }
}

void frmVenCom::imgPrint_DblClick(int index)
{
    if (mPrintBusy || index < 0 || index > 1)
        return;
    const BusyFlag busy(mPrintBusy);
    gLastActivity = Clock::now();
    if (grdSearch->Rows() < 2 || grdSearch->TextMatrix(1, 0) == QLatin1String("ZZZ")) {
        Prompt::msgBox(QStringLiteral("No data selected to print."));
        return;
    }
    if (index == 1)
        sortList({4, 2, 0}, false);
    const ScopedPrintContext context(kWindow, printContextValues());
    frmPrintObj::Show(
        {.reportName = index == 0 ? QStringLiteral("PrintVCLogs") : QStringLiteral("PrintVCLogsDE1"),
         .reportTitle = index == 0 ? QStringLiteral("Report Writer List") : QStringLiteral("Report Writer By Vendor"),
         .selection = mSelectionDescription});
}

QHash<QString, QVariant> frmVenCom::printContextValues() const
{
    // A label column left without a label prints no heading and no total: on paper the
    // placeholder and the 0 of a column of blanks read as data.
    GridSnapshot grid = SnapshotGrid(grdSearch);
    const auto unused = [&grid](int col) {
        const QString heading = grid.text(0, col);
        return heading.trimmed().isEmpty() || heading == kNoLabelChosen;
    };
    for (int col = 4; col <= 6; ++col) {
        if (!unused(col))
            continue;
        for (int row = 0; row < grid.rows(); ++row) {
            QStringList& cells = grid.cells[row];
            if (col >= cells.size())
                continue;
            if (row == 0)
                cells[col].clear();
            else if (cells.value(2) == QLatin1String("TOTAL:"))
                cells[col] = QStringLiteral("ZZZ");
        }
    }
    QHash<QString, QVariant> values;
    values.insert(QStringLiteral("grdSearch"), QVariant::fromValue(grid));
    values.insert(QStringLiteral("grdSearch.Row"), grdSearch->Row());
    // The vendor list's subtitle names the second label; without one, the first, which groups its pages.
    values.insert(QStringLiteral("grdSearch(0,5)"), grid.text(0, unused(5) ? 4 : 5));
    return values;
}
