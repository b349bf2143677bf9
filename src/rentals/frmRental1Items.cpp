// The item grids of the rental window: the selection of an item with its check-out proposals,
// and the sort of a grid by a column.
#include "frmRental1.h"

#include "RentalCharges.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/GridHelpers.h>
#include <common/MSFlexGrid.h>
#include <common/modFlexGridSort.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/UserRights.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Ascending, numbers as numbers where both cells hold one, any other text ignoring case.
bool itemCellBefore(const QString& a, const QString& b)
{
    // Two numbers compare by value, so "9" comes before "10", where text order would put "10"
    // first. If one of the cells holds no number, both compare as text.
    if (Vb::IsNumeric(a) && Vb::IsNumeric(b))
        return Vb::toNumber(a) < Vb::toNumber(b);
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

// A click on the heading sorts; a click on an item row fills the panel from its cells. The plain
// values go in first and the check-out proposals afterwards, so the proposals replace the plain
// charge where they apply. The index is that of the panel: 4 hourly, 5 daily, 6 inventory.
void frmRental1::grdItems_Click(int index)
{
    MSFlexGrid* grid = grdItems[index];
    // Stands before the row test, so a user without this right cannot sort the list by its heading
    // either.
    if (!HoldsRightAtClick(QStringLiteral("Others"), 12)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Check Out Rental Items."));
        return;
    }
    const int row = grid->MouseRow();
    if (row == 0) {
        if (grid->Rows() > 1 && grid->MouseCol() >= 0)
            sortItems(index, grid->MouseCol());
        return;
    }
    if (row < 1 || row >= grid->Rows())
        return;
    grid->setRow(row);
    // The current cell in the first column and the selection end in the last one mark the whole
    // row.
    grid->setCol(0);
    grid->setRowSel(row);
    grid->setColSel(grid->Cols() - 1);
    grid->setHighLight(true);
    // Columns used below: 0 category, 1 description, 2 item number, 3 period, 4 charge, 5 par
    // level, 6 on hand, 8 id, 9 guest, 10 room, 11 return date.
    const auto cell = [grid, row](int col) { return grid->TextMatrix(row, col); };
    const bool rental = index != 6;
    // Inventory items have no date box. For a daily item the emptied date matters: proposeCheckout
    // fills the date only when it is empty.
    if (rental)
        txtSelect[index]->clear();
    txtGuestCharge[index]->clear();
    for (int i = 3; i <= 5; ++i)
        cboTime[i]->setCurrentIndex(-1);
    // One row is the heading alone, so the history of the item picked before is gone.
    if (rental)
        grdHistory[index]->setRows(1);
    else
        txtQuantity[6]->setText(QStringLiteral("1"));
    // Marks the changes below as coming from the grid. No return stands between here and the reset
    // near the end; a new early exit would leave the flag set.
    mFilling = true;

    // The item's category, when the list still holds it (its rental text comes with it).
    QComboBox* combo = cboCategory[index];
    // Both sides are trimmed before they are compared. When no entry matches, the combo keeps its
    // present choice.
    const QString category = cell(0).trimmed();
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).trimmed() == category) {
            combo->setCurrentIndex(i);
            break;
        }
    }
    txtItem[index]->setText(cell(1));
    txtItemNumber[index]->setText(cell(2));
    txtRentalPeriod[index]->setText(cell(3));
    m_rentalDays[size_t(index)] = cell(3);
    lblRentalDays[index]->setText(cell(3));
    setStuffId(index, cell(8).toInt());
    // The version and the on-hand count are kept as they stood at the pick, one of each per panel.
    m_pickedVersion[size_t(index)] = m_itemVersions.value(cell(8).toInt());
    m_pickedOnHand[size_t(index)] = cell(6).toInt();
    txtCharge[index]->setText(cell(4));
    // A first value for the guest's charge; the code below may replace it by a charge for the
    // hours, the days or the quantity.
    txtGuestCharge[index]->setText(cell(4));

    if (Vb::toNumber(cell(3)) > 0) {
        cmdHistory[index]->setEnabled(true);
        if (rental) {
            picHistory[index]->setVisible(false);
            picConfirm[index]->setVisible(false);
            // A guest name or a return date is enough to count the item as out. Its guest is then
            // shown, and the check-out controls are locked.
            const bool out = !cell(11).isEmpty() || !cell(9).isEmpty();
            if (out) {
                txtName[index]->setText(cell(9));
                txtRoomNumber[index]->setText(cell(10));
                txtGuestCharge[index]->setText(cell(4));
                txtSelect[index]->setText(cell(11));
            } else {
                txtName[index]->clear();
                txtRoomNumber[index]->clear();
            }
            enableCheckout(index, !out);
            proposeCheckout(index, row);
        }
    } else {
        cmdHistory[index]->setEnabled(false);
    }
    // The charge is that of one item times the quantity: at 4 per item and a quantity of 3 it is
    // 12. A quantity too large for a Long counts as 0.
    if (index == 6 && !txtQuantity[6]->text().trimmed().isEmpty()) {
        const double typed = Vb::toNumber(txtQuantity[6]->text());
        const double quantity = Vb::FitsCLng(typed) ? Vb::CLng(typed) : 0;
        txtGuestCharge[6]->setText(Vb::FormatNumber(Vb::toNumber(cell(4)) * quantity, QStringLiteral("###.00")));
    }
    txtPar[index]->setText(cell(5));
    txtOnHand[index]->setText(cell(6));
    cmdDelete[index]->setEnabled(true);
    mFilling = false;
    keepEditor(index);
}

// For 4 and 5 alone, since buildWindow makes no date box for 6. The casts give the different
// controls the one pointer type that the list needs.
void frmRental1::enableCheckout(int index, bool enabled)
{
    for (QWidget* control : {static_cast<QWidget*>(txtName[index]), static_cast<QWidget*>(txtRoomNumber[index]),
                             static_cast<QWidget*>(txtGuestCharge[index]), static_cast<QWidget*>(txtSelect[index]),
                             static_cast<QWidget*>(picDropDown[index]), static_cast<QWidget*>(cmdCheckOut[index]),
                             static_cast<QWidget*>(cmdUseLast[index])})
        control->setEnabled(enabled);
}

void frmRental1::proposeCheckout(int index, int row)
{
    MSFlexGrid* grid = grdItems[index];
    const double rate = Vb::toNumber(grid->TextMatrix(row, 4));
    const double period = Vb::toNumber(grid->TextMatrix(row, 3));
    // Read once, so the proposed date, time and charge rest on the same moment.
    const QDateTime now = Clock::now();
    if (index == 4) {
        // Out at the current time cut down to the ten-minute mark, back after the item's hours;
        // a return past midnight is due the next day.
        const HourlyProposal proposal = ProposeHourly(now, qint32(period), rate);
        m_outTime[4] = proposal.checkoutTime;
        lblOutTime[4]->setText(proposal.checkoutTime);
        txtSelect[4]->setText(Vb::shortDate(proposal.returnDate));
        txtGuestCharge[4]->setText(Vb::FormatNumber(proposal.charge, QStringLiteral("#,###.#0")));
        // The text has fixed places: "02:40 PM" splits into "02", "40" and "PM" at 0, 3 and 6.
        // findText gives -1 for a text the combo lacks, which leaves that combo blank.
        const QString& returnTime = proposal.returnTime;
        cboTime[3]->setCurrentIndex(cboTime[3]->findText(returnTime.mid(0, 2)));
        cboTime[4]->setCurrentIndex(cboTime[4]->findText(returnTime.mid(3, 2)));
        cboTime[5]->setCurrentIndex(cboTime[5]->findText(returnTime.mid(6, 2)));
        m_returnTime[4] = returnTime;
        lblReturnTime[4]->setText(returnTime);
        return;
    }
    // Daily items: due back after the item's days, charged by the days to that date.
    if (txtSelect[5]->text().isEmpty())
        txtSelect[5]->setText(Vb::shortDate(now.date().addDays(qint64(period))));
    // The same two columns tell grdItems_Click that an item is out. An item that is out keeps the
    // charge shown for it.
    const bool in = grid->TextMatrix(row, 9).isEmpty() && grid->TextMatrix(row, 11).isEmpty();
    if (!in || rate <= 0)
        return;
    // The days are counted to the date in the box: a rate of 5 and a date three days ahead give
    // 15. With an unreadable date, today or an earlier day, the charge set by grdItems_Click
    // stays.
    const auto due = Vb::CDate(txtSelect[5]->text(), now.date());
    const qint64 days = due ? now.date().daysTo(*due) : 0;
    if (days > 0)
        txtGuestCharge[5]->setText(Vb::FormatNumber(rate * double(days), QStringLiteral("#,###.#0")));
}

// Sorts from row 1 on and leaves the heading where it is. The comparison is given row numbers and
// reads the cells itself.
void frmRental1::sortItems(int index, int column)
{
    MSFlexGrid* grid = grdItems[index];
    const int last = grid->Rows() - 1;
    SortFlexGridRows(grid, 1, last, [grid, column](int row1, int row2) {
        return itemCellBefore(grid->TextMatrix(row1, column), grid->TextMatrix(row2, column));
    });
    // The texts moved; the colour of an item that is out goes with its row.
    const bool redraw = grid->Redraw();
    // Painting stops while the cells are coloured; the earlier state comes back afterwards, even
    // if it was already off.
    grid->setRedraw(false);
    for (int row = 1; row <= last; ++row) {
        // Column 11 holds the return date, and a row without one gets -1 instead of the colour of
        // an item that is out. The background stays as it is.
        const qint32 fore = grid->TextMatrix(row, 11).isEmpty() ? -1 : kItemOutColor;
        for (int col = 0; col <= 6; ++col)
            grid->setCellColors(row, col, fore, grid->cellBackColorAt(row, col));
    }
    grid->setRedraw(redraw);
    RedrawRowColors(grid);
}
