// The lists of the rental window: the search of past rentals with its export, the restock list,
// and the print requests with what the rental printouts read of the window.
#include "frmRental1.h"

#include "RentalSearch.h"

#include <common/BusyFlag.h>
#include <common/Clock.h>
#include <common/GridListFill.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <export/CsvWriter.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <printing/frmPrintObj.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The name under which showPrintRequest publishes the values of this window.
const QString kRentalWindow = QStringLiteral("frmRental1");
// Used for writing the file and for opening it, so both must go by this one name.
const QString kExportFile = QStringLiteral("QRRentals.csv");

// Builds the key of a control in an array: "txtSelect" and 2 give "txtSelect(2)".
QString indexed(const char* control, int index)
{
    return QLatin1String(control) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// A grid as the printouts read it, with its current row.
void addGrid(QHash<QString, QVariant>& values, const QString& name, const MSFlexGrid* grid, int row)
{
    // The grid goes in as a snapshot and its row under a second key ending in ".Row". The caller
    // chooses the row, which need not be the grid's own current one.
    values.insert(name, QVariant::fromValue(SnapshotGrid(grid)));
    values.insert(name + QStringLiteral(".Row"), row);
}

} // namespace

// Checks the two dates and leaves the reading to GetStuffSearch, which takes them from the boxes
// again. A date filled in here must therefore be written to its box.
void frmRental1::cmdSearch_Click()
{
    // A second click while a search is being started does nothing; BusyFlag holds the flag for the
    // length of the block below.
    if (mSearchBusy)
        return;
    if (!HoldsRightAtClick(QStringLiteral("Others"), 14, RightHolders::AdministratorsAndRestricted, RightUse::Reads)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Search Rentals by Date."));
        return;
    }
    const auto from = Vb::CDate(txtSelect[2]->text().trimmed(), Clock::today());
    // An empty Through date takes over the From date, which makes a search of one day. It happens
    // only when the From date can be read.
    if (from && txtSelect[3]->text().trimmed().isEmpty())
        txtSelect[3]->setText(txtSelect[2]->text());
    const auto through = Vb::CDate(txtSelect[3]->text().trimmed(), Clock::today());
    // The focus goes to the box at fault, and to the From box when neither date can be read.
    if (!from || !through) {
        Prompt::msgBox(QStringLiteral("Please enter a valid date."), Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        (from ? txtSelect[3] : txtSelect[2])->setFocus();
        return;
    }
    // The same day in both boxes gives 0 and passes; from the 5th through the 3rd gives -2 and is
    // refused.
    if (from->daysTo(*through) < 0) {
        Prompt::msgBox(QStringLiteral("Through date must be greater than the From ") + QStringLiteral("date."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        txtSelect[2]->setFocus();
        return;
    }
    {
        const BusyFlag busy(mSearchBusy);
        GetStuffSearch();
    }
    gLastActivity = Clock::now();
}

// Loads the list in two steps, a first screen and then the whole, and adds up the charges as the
// rows are turned into cells. The total row is appended once the list is whole.
void frmRental1::GetStuffSearch()
{
    RentalSearchCriteria criteria;
    criteria.by = optSearchBy[1]->isChecked() ? RentalSearchBy::CheckoutDate : RentalSearchBy::ReturnDate;
    // cmdSearch_Click has already refused unreadable dates, so the empty fallback serves to unwrap
    // the value.
    criteria.from = Vb::CDate(txtSelect[2]->text().trimmed(), Clock::today()).value_or(QDate());
    criteria.through = Vb::CDate(txtSelect[3]->text().trimmed(), Clock::today()).value_or(QDate());
    if (cboCategory[7]->currentIndex() >= 0)
        criteria.categoryId = cboCategory[7]->currentData().toInt();
    GridListFill<RentalSearchRow>::Shape shape;
    shape.fillOf = [this](const RentalSearchRow& row, int gridRow) {
        const QStringList cells = RentalSearchCells(row);
        // The first data row starts the sum again: the whole list's first rows replace the first screen.
        if (gridRow == grdSearch->FixedRows())
            mSearchTotal = 0;
        mSearchTotal += RentalSearchCharge(cells);
        return MSFlexGrid::RowFill{cells};
    };
    shape.lastSelectedColumn = GridListFillBase::kNoSelection;
    // A search that failed half-way shows no total.
    shape.failed = [](const QSqlError& error) { ReportStoreFailure(RentalSearchFailure(error)); };
    // A search that finds nothing never reaches fillOf, and the sum of the previous search would
    // otherwise remain.
    mSearchTotal = 0;
    // The filler is a member because rows may still come after this method returns. Assigning a
    // new one destroys the filler of the search before.
    mSearchFill = std::make_unique<GridListFill<RentalSearchRow>>(grdSearch, shape);
    mSearchFill->fill(RentalSearchReading(criteria), VisibleGridRows(grdSearch), [this](qint32, bool whole) {
        if (!whole)
            return;
        // The total becomes an ordinary last row of the grid, and only when RentalSearchTotal
        // gives one.
        if (const auto total = RentalSearchTotal(mSearchTotal))
            grdSearch->AppendRows({{*total}});
    });
}

void frmRental1::GetReStockItems()
{
    // Keeps the heading and drops the old rows, so a refresh does not add the list a second time.
    grdParCheck->setRows(1);
    grdParCheck->setRedraw(false);
    StoreStatus status;
    QList<MSFlexGrid::RowFill> fills;
    // The leading colons call the free function of the same name; inside the class the bare name
    // means this method.
    for (const RestockRow& row : ::GetReStockItems(&status))
        fills.append({RestockCells(row)});
    grdParCheck->AppendRows(fills);
    grdParCheck->setRedraw(true);
    // Reported last, when the grid is already painting again with the rows that were read.
    ReportStoreFailure(status);
}

void frmRental1::imgExtract_Click()
{
    // The file holds the whole list, the rows still coming too.
    CompleteRows(grdSearch);
    // One row is the heading alone, so there is nothing to export.
    if (grdSearch->Rows() < 2) {
        Prompt::msgBox(QStringLiteral("Please select some information first.  Then create the Export file."));
        return;
    }
    GridCsv<MSFlexGrid> csv(grdSearch);
    // A file that could not be written has shown its box; none is offered as created.
    if (CreateCSVFile(csv, 7, kExportFile))
        OpenCreatedFile(kExportFile);
    gLastActivity = Clock::now();
}

void frmRental1::imgPrint_DblClick(int index)
{
    if (!HoldsRightAtClick(QStringLiteral("Others"), 13, RightHolders::AdministratorsAndRestricted, RightUse::Reads)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Print Rental Reports."));
        return;
    }
    // Keeps a further double-click from opening a second request while the first is still being
    // shown.
    if (mPrintBusy)
        return;
    struct Request
    {
        const char* title;
        const char* name;
    };
    // The position in the table is the index of the print picture that buildWindow made; 4 to 6
    // are the three item panels and share one report.
    static const Request kRequests[] = {
        {"Rental Results", "PrintRentalResults"}, {"Items Due Back", "PrintDueBack"},
        {"Rental Charges", "PrintRentalCharges"}, {"Shopping List", "PrintShoppingList"},
        {"Inventory List", "PrintInventoryList"}, {"Inventory List", "PrintInventoryList"},
        {"Inventory List", "PrintInventoryList"}};
    if (index < 0 || index > 6)
        return;
    // The receipt is of the rental in the return panel, or else of the rental just returned; a row
    // only clicked fills no panel, and without a rental the receipt would print the list's headings
    // or empty fields as the item.
    const bool returned = index == 2 && pickedScheduleRow() == 0 && !mReturnedReceipt.isEmpty();
    // Reached for a receipt when no rental is picked and none is kept from a return: there is
    // nothing to print, and the user is told how to pick one.
    if (index == 2 && pickedScheduleRow() == 0 && !returned) {
        Prompt::msgBox(QStringLiteral("Please double-click the rental in the Items Due Back list before printing its "
                                      "Return Receipt.  A receipt is printed at each return when \"Print Receipt "
                                      "for Check In\" is ticked on the \"Set Default Values\" tab.  Thank you."));
        return;
    }
    {
        const BusyFlag busy(mPrintBusy);
        const QString title = QLatin1String(kRequests[index].title);
        const QString name = QLatin1String(kRequests[index].name);
        // A rental just returned is no longer picked in the list, so its receipt prints from the
        // values kept in mReturnedReceipt. The other requests read the window as it is now.
        if (returned)
            showPrintRequest(title, name, mReturnedReceipt);
        else
            showPrintRequest(title, name);
    }
    gLastActivity = Clock::now();
}

void frmRental1::showPrintRequest(const QString& title, const QString& reportName)
{
    showPrintRequest(title, reportName, printContextValues());
}

void frmRental1::showPrintRequest(const QString& title, const QString& reportName,
                                  const QHash<QString, QVariant>& values)
{
    // The values are published for as long as this object lives. It has to be a named variable: a
    // temporary would end before Show is called.
    const ScopedPrintContext context(kRentalWindow, values);
    frmPrintObj::Show({.reportName = reportName, .reportTitle = title});
}

// Gathers what the printouts read, as values under the names of the controls. The keys form an
// agreement with the reports, so a renamed key is no longer found there.
QHash<QString, QVariant> frmRental1::printContextValues() const
{
    QHash<QString, QVariant> values;
    // Taken from mPaneIndex, not from the hidden label of that name.
    values.insert(QStringLiteral("lblIndex"), QString::number(mPaneIndex));
    values.insert(QStringLiteral("chkShowAll"), chkShowAll->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Covers 0 to 5, the date boxes that buildWindow makes.
    for (int i = 0; i <= 5; ++i)
        values.insert(indexed("txtSelect", i), txtSelect[i]->text());
    for (int k = 4; k <= 7; ++k) {
        const QComboBox* combo = cboCategory[k];
        // Without a choice the text is empty and ".ListIndex" is -1, so a report can tell no
        // choice from a category.
        values.insert(indexed("cboCategory", k),
                      combo->currentIndex() < 0 ? QString() : combo->itemText(combo->currentIndex()));
        values.insert(indexed("cboCategory", k) + QStringLiteral(".ListIndex"), combo->currentIndex());
    }
    // The receipt: the guest, return and charge of the panel, and the row of its item.
    for (int k : {1, 4, 5, 6}) {
        // 1 is the return panel, 4 to 6 are the item panels; the entries between have no controls.
        values.insert(indexed("txtName", k), txtName[k]->text());
        values.insert(indexed("txtRoomNumber", k), txtRoomNumber[k]->text());
        values.insert(indexed("txtGuestCharge", k), txtGuestCharge[k]->text());
    }
    for (int k = 4; k <= 6; ++k) {
        // Comes from the member that grdItems_Click sets at the pick, as does the return time of
        // the hourly panel below.
        values.insert(indexed("lblRentalDays", k), m_rentalDays[size_t(k)]);
        values.insert(indexed("txtCharge", k), txtCharge[k]->text());
        addGrid(values, indexed("grdItems", k), grdItems[k], itemRow(k));
    }
    values.insert(QStringLiteral("lblReturnTime(4)"), m_returnTime[4]);
    // The picked rental and not the grid's current row: a single click moves the row without
    // filling the return panel, and the receipt would then mix two rentals. 0 means that none is
    // picked.
    addGrid(values, QStringLiteral("grdSchedule"), grdSchedule, pickedScheduleRow());
    addGrid(values, QStringLiteral("grdParCheck"), grdParCheck, grdParCheck->Row());
    addGrid(values, QStringLiteral("grdSearch"), grdSearch, grdSearch->Row());
    return values;
}
