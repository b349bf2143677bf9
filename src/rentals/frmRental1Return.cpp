// The return panel of the rental window: picking a rental from the items due back, taking it
// back and moving its return.
#include "frmRental1.h"

#include "RentalCharges.h"
#include "RentalMovements.h"

#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <common/modFlexGridSort.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kReturnedMeanwhile =
    QStringLiteral("This item has just been checked in at another workstation.  Thank you.");

bool mayCheckIn()
{
    return RightAtClick(QStringLiteral("Others"), 11,
                        QStringLiteral("You are not authorized to Check In Rental Items."));
}

} // namespace

int frmRental1::pickedScheduleRow() const
{
    if (!mRentalPicked)
        return 0;
    const QString stuffId = QString::number(m_stuffId[1]);
    for (int row = 1; row < grdSchedule->Rows(); ++row) {
        if (grdSchedule->TextMatrix(row, 6) == stuffId)
            return row;
    }
    return 0;
}

void frmRental1::grdSchedule_DblClick()
{
    if (!mayCheckIn())
        return;
    MSFlexGrid* grid = grdSchedule;
    if (gConciergeName == u"Guest Viewer" || grid->Rows() < 2)
        return;
    const int row = grid->MouseRow();
    if (row == 0) {
        const int column = grid->MouseCol();
        if (column < 0)
            return;
        SortFlexGridRows(grid, 1, grid->Rows() - 1, [grid, column](int a, int b) {
            return grid->TextMatrix(a, column).compare(grid->TextMatrix(b, column), Qt::CaseInsensitive) < 0;
        });
        return;
    }
    if (row < 1 || row >= grid->Rows())
        return;
    const bool filling = mFilling;
    mFilling = true;
    grid->setRow(row);
    grid->setCol(0);
    grid->setRowSel(row);
    grid->setColSel(grid->Cols() - 1);
    grid->setHighLight(true);
    fraRental->setEnabled(true);
    txtName[1]->setText(grid->TextMatrix(row, 3));
    txtRoomNumber[1]->setText(grid->TextMatrix(row, 4));
    setStuffId(1, grid->TextMatrix(row, 6).toInt());
    const QString due = grid->TextMatrix(row, 0).section(QLatin1Char(' '), 0, 0);
    txtSelect[1]->setText(due);
    lblReturnDate->setText(due);
    mPickedDueTime = grid->TextMatrix(row, 0).section(QLatin1Char(' '), 1).trimmed();
    mReturnTimeChosen = false;
    mRentalPicked = true;
    mReturnedReceipt.clear();
    m_picked.periodRate = grid->TextMatrix(row, 7);
    m_picked.stuffType = grid->TextMatrix(row, 8) == u"4" ? QStringLiteral("Hourly") : QStringLiteral("Daily");
    showPicked();
    GetStuffCheckout(grid->TextMatrix(row, 6).toInt());
    cmdChangeDate->setEnabled(true);
    cmdCheckIn->setEnabled(true);
    cmdCheckIn->setDefault(true);
    mFilling = filling;
}

void frmRental1::GetStuffCheckout(qint32 stuffId)
{
    StoreStatus status;
    const auto open = ::GetStuffCheckout(stuffId, &status);
    ReportStoreFailure(status);
    if (!open)
        return;
    m_picked.checkoutDate =
        open->checkoutDate.isEmpty() ? QString() : Vb::Format(open->checkoutDate, QStringLiteral("Short Date"));
    m_picked.checkoutTime = open->checkoutTime;
    showPicked();
    const QString charge = Vb::FormatNumber(open->rentalCharge, QStringLiteral("###.00"));
    lblGuestCharge->setText(charge);
    txtGuestCharge[1]->setText(charge);
}

void frmRental1::cmdCheckIn_Click()
{
    if (!mayCheckIn())
        return;
    const qint32 stuffId = m_stuffId[1];
    if (stuffId == 0)
        return;
    cboTime_Click(0);
    // The rental stays open without a return date, so none is taken back without one.
    const auto returnDate = Vb::CDate(txtSelect[1]->text().trimmed(), Clock::today());
    if (!returnDate) {
        Prompt::msgBox(QStringLiteral("Please enter a valid Return Date.  Thank you."));
        txtSelect[1]->setFocus();
        return;
    }
    if (txtGuestCharge[1]->text().trimmed().isEmpty())
        txtGuestCharge[1]->setText(QStringLiteral("0"));
    const auto charge = RentalAmount(txtGuestCharge[1]->text());
    if (!charge) {
        ReportStoreFailure(StoreStatus::failed(QStringLiteral("CheckInItem"), RentalTypeMismatch()));
        return;
    }
    const RentalMove move = CheckInItem({stuffId, *returnDate, m_returnTime[3], *charge});
    if (move.outcome == RentalMoveOutcome::Failed) {
        ReportStoreFailure(move.status);
        return;
    }
    if (move.outcome == RentalMoveOutcome::Done) {
        mReturnedReceipt = printContextValues();
        if (GetBooleanValue(BoolOption::kPrintCheckIn))
            showPrintRequest(QStringLiteral("Rental Charges"), QStringLiteral("PrintRentalCharges"), mReturnedReceipt);
        keepLastGuest(1);
    } else {
        Prompt::msgBox(kReturnedMeanwhile);
    }
    ClearCheckout(1);
    cmdCheckIn->setEnabled(false);
    cmdChangeDate->setEnabled(false);
    GetItemsRented();
    gLastActivity = Clock::now();
}

void frmRental1::cmdChangeDate_Click()
{
    if (!mayCheckIn())
        return;
    const qint32 stuffId = m_stuffId[1];
    if (stuffId == 0)
        return;
    cboTime_Click(0);
    // A new due date does not move the due time: the stored one stays unless the desk chose
    // another in the combos (which show the time the tab was opened, not the rental's).
    const QString returnTime = mReturnTimeChosen ? m_returnTime[3] : mPickedDueTime;
    const auto returnDate = Vb::CDate(txtSelect[1]->text().trimmed(), Clock::today());
    if (!returnDate) {
        Prompt::msgBox(QStringLiteral("Please enter a valid Return Date for this") +
                       QStringLiteral(" Item.  Thank you."));
        txtSelect[1]->setFocus();
        return;
    }
    // The rate of the picked rental, whatever row was clicked since.
    if (m_picked.periodRate > QLatin1String(".00")) {
        if (m_picked.checkoutDate.isEmpty())
            m_picked.checkoutDate = Vb::dbDate(Clock::today());
        if (m_picked.checkoutTime.isEmpty())
            m_picked.checkoutTime = CheckoutTimeText(Clock::now().time());
        showPicked();
        const auto units = RechargeUnits(m_picked.stuffType != u"Daily", m_picked.checkoutDate, m_picked.checkoutTime,
                                         *returnDate, returnTime);
        if (units && *units > 0)
            txtGuestCharge[1]->setText(
                Vb::FormatNumber(Vb::toNumber(m_picked.periodRate) * double(*units), QStringLiteral("#,###.#0")));
    }
    const auto charge = txtGuestCharge[1]->text().trimmed().isEmpty() ? std::optional<double>(0)
                                                                      : RentalAmount(txtGuestCharge[1]->text());
    if (!charge) {
        ReportStoreFailure(StoreStatus::failed(QStringLiteral("ChangeItemDate"), RentalTypeMismatch()));
        return;
    }
    const RentalMove move = ChangeItemDate({stuffId, *returnDate, returnTime, *charge});
    if (move.outcome == RentalMoveOutcome::Failed) {
        ReportStoreFailure(move.status);
        return;
    }
    if (move.outcome == RentalMoveOutcome::Done)
        keepLastGuest(1);
    else
        Prompt::msgBox(kReturnedMeanwhile);
    ClearCheckout(1);
    GetItemsRented();
    gLastActivity = Clock::now();
}
