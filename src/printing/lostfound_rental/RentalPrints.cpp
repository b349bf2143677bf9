/*
 * Lays out the rental window's printouts from the values stored under "frmRental1" in the
 * request's context. The public Print functions choose the frame options and a layout function and
 * hand both to RunFramed; the layout then writes its text and tables to job.vp. Lists copy a grid
 * snapshot through WriteGridList, while the receipt first gathers its values into a Receipt and
 * then fills a label and value table. Window values and grid cells pass through masked on their
 * way to the page, so a cell written by hand needs it too.
 */
#include "RentalPrints.h"

#include <common/TextChunkStore.h>
#include <common/modDatabaseOther.h>
#include <platform/VbCompat.h>
#include <printing/engine/ReportFrame.h>
#include <printing/lists/GridListTable.h>
#include <rentals/RentalTexts.h>
#include <startup/CardNumbers.h>

namespace {

const QString kRental = QStringLiteral("frmRental1");
const QString kCategoryList = QStringLiteral("Category");
constexpr int kRightAligned = 2;

QString masked(const QString& text)
{
    return MaskOutgoingText(text);
}

// Builds the name under which one element of a control array is stored: "txtName" with index 4
// gives "txtName(4)".
QString indexed(const char* control, int index)
{
    return QLatin1String(control) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// A stored value of another type comes back as a default-constructed snapshot, not as an error.
GridSnapshot gridOf(const PrintContext& context, const QString& name)
{
    return context.value(kRental, name).value<GridSnapshot>();
}

FrameOptions rentalFrame(const QString& procedure, bool landscape = false)
{
    FrameOptions frame;
    frame.procedure = procedure;
    frame.paper = FrameOptions::Paper::Report;
    frame.landscape = landscape;
    return frame;
}

// The frame of a list of one of the window's grids: nothing to print while it has no row.
FrameOptions rentalListFrame(const QString& procedure, const QString& grid, bool landscape = false)
{
    FrameOptions frame = rentalFrame(procedure, landscape);
    // The grid name is captured by value because the returned frame outlives this function's
    // arguments; a reference would dangle when the check runs.
    frame.listEmpty = [grid](const ReportJob& job) { return !gridOf(job.request.context, grid).hasDataRows(); };
    return frame;
}

// A caption of the print language; one stored as "@~~" or never stored prints empty.
QString caption(const ReportJob& job, int number)
{
    return GetECTLine(job.request.options.languageId, QStringLiteral("I"), number, false);
}

// What the receipt prints of the transaction on the window's tab.
struct Receipt
{
    QString guest, room, returnDate, returnTime, charge;
    QString item, itemNumber, rate, period, category;
};

// Expects a tab that has gone through RentalReceiptTab. Tabs other than 1, 4, 5 and 6 give a
// Receipt with empty fields; the layout still runs and prints blank values.
Receipt receiptOf(const PrintContext& context, int tab)
{
    Receipt r;
    if (tab != 1 && (tab < 4 || tab > 6))
        return r;
    const auto text = [&context](const QString& control) { return context.text(kRental, control); };
    r.guest = text(indexed("txtName", tab));
    r.room = text(indexed("txtRoomNumber", tab));
    r.returnDate = text(indexed("txtSelect", tab));
    r.returnTime = text(QStringLiteral("lblReturnTime(4)"));
    r.charge = text(indexed("txtGuestCharge", tab));
    const QString gridName = tab == 1 ? QStringLiteral("grdSchedule") : indexed("grdItems", tab);
    const GridSnapshot grid = gridOf(context, gridName);
    // The grid's row is stored beside it under a name built from the grid's own, for example
    // "grdItems(5).Row".
    const int row = context.value(kRental, gridName + QStringLiteral(".Row")).toInt();
    r.item = grid.text(row, 1);
    r.itemNumber = grid.text(row, 2);
    // The grids differ in their columns: the item grids hold period and rate in 3 and 4 and the
    // category in 0, while grdSchedule has the category in 9. Period and rate stay empty on tab 1.
    if (tab != 1) {
        r.period = grid.text(row, 3);
        r.rate = grid.text(row, 4);
    }
    r.category = grid.text(row, tab == 1 ? 9 : 0);
    return r;
}

void layOutRentalCharges(ReportJob& job, int tab)
{
    ReportBuilder& vp = job.vp;
    const Receipt r = receiptOf(job.request.context, tab);
    vp.ApplyStyle(QStringLiteral("Header"));
    vp.ApplyStyle(QStringLiteral("Title"));
    vp.WriteParagraph(QStringLiteral("Rental Charge Details/Return Receipt"));
    vp.WriteParagraph(QString());
    vp.ApplyStyle(QStringLiteral("Table"));
    // The entries below use odd row numbers up to 19, the count given here, so the rows between
    // them stay unwritten.
    BeginLabelValueTable(vp, 19);
    const auto row = [&](int number, const QString& label, const QString& value) {
        WriteLabelValue(vp, number, label, masked(value));
    };
    row(1, caption(job, 19), r.guest);
    row(3, caption(job, 3), r.room);
    // Item "Bike" with number "12" prints as "Bike  (12)"; a number made of blanks leaves the item
    // without brackets.
    const QString item = r.itemNumber.trimmed().isEmpty()
                             ? r.item
                             : r.item + QStringLiteral("  (") + r.itemNumber + QLatin1Char(')');
    row(5, caption(job, 20), item);
    if (tab != 6) {
        QString back;
        if (tab == 4)
            back = r.returnDate + QStringLiteral(" at ") + r.returnTime;
        else if (tab == 1 || tab == 5)
            back = r.returnDate;
        row(7, caption(job, 21), back);
    }
    QString charge;
    // On tabs 4 and 5 the rate follows the charge: charge "20" and rate "5" give "20 (at 5 ", then
    // caption 24 and the closing bracket.
    if (tab == 1 || tab == 6)
        charge = r.charge;
    else if (tab == 4 || tab == 5)
        charge = r.charge + QStringLiteral(" (at ") + r.rate + QLatin1Char(' ') + caption(job, 24) + QLatin1Char(')');
    row(9, caption(job, 22), charge);
    const QString line = QString(39, QLatin1Char('_'));
    row(11, caption(job, 23), line);
    row(15, caption(job, 9), line);
    row(17, caption(job, 10), QStringLiteral("____/____/________"));
    if (RentalNotesPrinted(tab, r.period)) {
        // The category is looked up in the rental categories by name, whatever list another
        // window last worked on.
        row(19, caption(job, 25), GetRentalConfText(GetOtherID(kCategoryList, r.category)));
    }
    vp.EndTable();
    vp.ApplyStyle(QStringLiteral("Normal"));
    vp.WriteParagraph(QString());
    vp.WriteParagraph(caption(job, 26) + QStringLiteral(",  "));
    vp.WriteParagraph(job.request.options.conciergeName);
    vp.WriteParagraph(caption(job, 18));
}

void layOutRentalResults(ReportJob& job)
{
    job.vp.ApplyStyle(QStringLiteral("LandHeader"));
    job.vp.ApplyStyle(QStringLiteral("GridTable"));
    GridListLayout layout;
    layout.columns = {{0, QStringLiteral("1.3in")}, {1, QStringLiteral(".9in")},  {2, QStringLiteral(".9in")},
                      {3, QStringLiteral("2.0in")}, {4, QStringLiteral("1.0in")}, {5, QStringLiteral("1.8in")},
                      {6, QStringLiteral(".8in")},  {7, QStringLiteral("1.2in"), kRightAligned}};
    WriteGridList(job.vp, gridOf(job.request.context, QStringLiteral("grdSearch")), layout, masked);
}

void layOutDueBack(ReportJob& job)
{
    job.vp.ApplyStyle(QStringLiteral("GridTable"));
    GridListLayout layout;
    layout.columns = {{0, QStringLiteral("1in"), 0},
                      {1, QStringLiteral("2in"), 0},
                      {2, QStringLiteral("1in"), 0},
                      {3, QStringLiteral("2in"), 0},
                      {4, QStringLiteral("1in"), 0}};
    WriteGridList(job.vp, gridOf(job.request.context, QStringLiteral("grdSchedule")), layout, masked);
}

// The inventory grid of the window's tab; with a category chosen, its items only, compared letter
// case included, without gaps.
GridSnapshot inventoryGrid(const PrintContext& context)
{
    const int tab = int(Vb::toNumber(context.text(kRental, QStringLiteral("lblIndex"))));
    GridSnapshot grid = gridOf(context, indexed("grdItems", tab));
    // Index 0 is a real entry and filters; -1 alone stands for no choice.
    if (context.value(kRental, indexed("cboCategory", tab) + QStringLiteral(".ListIndex")).toInt() != -1) {
        const QString category = context.text(kRental, indexed("cboCategory", tab));
        // Row 0 holds the headings and is copied unfiltered, so matching starts at row 1. When no
        // item matches, the headings are all that remains.
        QList<QStringList> kept = grid.cells.mid(0, 1);
        for (int row = 1; row < grid.rows(); ++row) {
            if (grid.text(row, 0) == category)
                kept.append(grid.cells.at(row));
        }
        grid.cells = kept;
    }
    return grid;
}

void layOutInventory(ReportJob& job)
{
    job.vp.ApplyStyle(QStringLiteral("LandHeader"));
    job.vp.ApplyStyle(QStringLiteral("GridTable"));
    GridListLayout layout;
    layout.columns = {{0, QStringLiteral("2in")}, {1, QStringLiteral("2in")}, {2, QStringLiteral("1in")},
                      {3, QStringLiteral("1in")}, {4, QStringLiteral("1in")}, {5, QStringLiteral("1in")},
                      {6, QStringLiteral("1in")}};
    WriteGridList(job.vp, inventoryGrid(job.request.context), layout, masked);
}

void layOutShoppingList(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    vp.ApplyStyle(QStringLiteral("Header"));
    vp.ApplyStyle(QStringLiteral("Title"));
    vp.WriteParagraph(QStringLiteral("Need-It-Now Shopping List"));
    vp.WriteParagraph(QString());
    vp.ApplyStyle(QStringLiteral("Table"));
    const GridSnapshot grid = gridOf(job.request.context, QStringLiteral("grdParCheck"));
    GridListLayout layout;
    // The table's columns 1 to 4 show grid column 3, none, 1 and 2. The -1 marks a column without
    // a grid source, which the callback below fills.
    layout.columns = {{3, QStringLiteral("0.7in"), kRightAligned},
                      {-1, QStringLiteral("2.8in")},
                      {1, QStringLiteral("0.8in"), kRightAligned},
                      {2, QStringLiteral("0.8in"), kRightAligned}};
    WriteGridList(vp, grid, layout, masked, [&](qsizetype tableRow, qsizetype gridRow) {
        // Grid row 0 is the heading row, where table column 1 reads "Required". Table row and grid
        // row arrive as separate numbers: the first addresses the cell, the second finds its text.
        if (gridRow == 0)
            vp.TableCell(Tc::Text, 1, 1, QStringLiteral("Required"));
        vp.TableCell(Tc::Text, int(tableRow), 2, QString(QStringLiteral("  ") + masked(grid.text(int(gridRow), 0))));
    });
}

} // namespace

int RentalReceiptTab(const QString& indexLabel)
{
    const int tab = int(Vb::toNumber(indexLabel));
    return tab == 3 ? 1 : tab;
}

bool RentalNotesPrinted(int tab, const QString& rentalPeriod)
{
    // Periods "2" and "10" print the notes, "0" and an empty one do not. As this compares text,
    // "0.5" sorts after "0" and counts, while " 1" starts with a blank, sorts before it and does
    // not.
    return tab == 1 || QString::compare(rentalPeriod, QStringLiteral("0"), Qt::CaseSensitive) > 0;
}

void PrintRentalCharges(ReportJob& job)
{
    const int tab = RentalReceiptTab(job.request.context.text(kRental, QStringLiteral("lblIndex")));
    RunFramed(job, rentalFrame(QStringLiteral("PrintRentalCharges")),
              [tab](ReportJob& framed) { layOutRentalCharges(framed, tab); });
}

void PrintRentalResults(ReportJob& job)
{
    RunFramed(job, rentalListFrame(QStringLiteral("PrintRentalResults"), QStringLiteral("grdSearch"), true),
              layOutRentalResults);
}

void PrintDueBack(ReportJob& job)
{
    FrameOptions frame = rentalListFrame(QStringLiteral("PrintDueBack"), QStringLiteral("grdSchedule"));
    // layOutDueBack applies no header style itself, unlike the other layouts, so the frame has to
    // carry it.
    frame.firstStyle = QStringLiteral("Header");
    RunFramed(job, frame, layOutDueBack);
}

void PrintInventoryList(ReportJob& job)
{
    FrameOptions frame = rentalFrame(QStringLiteral("PrintInventoryList"), true);
    // Tests the filtered grid, so a category without items counts as an empty list even while the
    // tab's grid has rows. rentalListFrame would look at the unfiltered grid.
    frame.listEmpty = [](const ReportJob& framed) { return !inventoryGrid(framed.request.context).hasDataRows(); };
    RunFramed(job, frame, layOutInventory);
}

void PrintShoppingList(ReportJob& job)
{
    RunFramed(job, rentalListFrame(QStringLiteral("PrintShoppingList"), QStringLiteral("grdParCheck")),
              layOutShoppingList);
}
