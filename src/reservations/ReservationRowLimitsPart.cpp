// The "Define Row Limits" tab: the limit of each time row of a type that uses row totals, per date.
#include "ReservationRowLimitsPart.h"

#include "frmReservation.h"

#include <common/ResTimeText.h>
#include "ResTypeStore.h"
#include "RowLimitStore.h"

#include <common/GridColors.h>
#include <common/MSFlexGrid.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kValidNumber = QStringLiteral("Please enter a valid number for this row.  Thank you.");

} // namespace

ReservationRowLimitsPart::ReservationRowLimitsPart(frmReservation& frame) : w(frame) {}

ReservationRowLimitsPart::~ReservationRowLimitsPart() = default;

void ReservationRowLimitsPart::cboRowType_Click()
{
    if (cboRowType->currentIndex() < 0) {
        ResetRowLimits();
        return;
    }
    ResStoreStatus status;
    const auto type = GetResType(cboRowType->currentData().toInt(), &status);
    if (!status) {
        ReportResStoreFailure(status);
        return;
    }
    if (!type) {
        ResetRowLimits();
        return;
    }
    m_rowType = *type;
    lblRowCount->setText(QString::number(type->price));
    lblRowMinute->setText(QString::number(type->minuteInterval));
    lblRowFrom->setText(type->availableFrom);
    lblRowThrough->setText(type->availableThrough);
    lblRowDoW->setText(type->dayOfWeek);
    txtSelect_Change(8);
}

void ReservationRowLimitsPart::txtSelect_Change(int index)
{
    switch (index) {
    case 0:
        w.bookingDateChanged();
        return;
    case 1:
    case 2:
        w.clearReportWriter();
        w.makeDefault(w.cmdSearch[0]);
        return;
    case 3:
    case 4:
        w.grdUnavailable->setRows(1);
        w.grdWaitList->setRows(1);
        w.makeDefault(w.cmdSearch[1]);
        return;
    case 5:
    case 6:
        w.grdByName->setRows(1);
        w.makeDefault(w.cmdSearch[2]);
        return;
    case 8:
        break;
    default:
        return;
    }
    ResetRowLimits();
    const auto date = Vb::CDate(w.txtSelect[8]->text());
    lblDoW->setText(date ? ResTime::dayName(*date) : QString());
    if (!date || cboRowType->currentIndex() < 0)
        return;
    if (m_rowType && m_rowType->dayOfWeek.contains(ResTime::dayAbbreviation(*date), Qt::CaseSensitive)) {
        BuildRowLimits();
        return;
    }
    Prompt::msgBox(cboRowType->currentText() + QStringLiteral(" Reservations are not available on ") +
                   ResTime::dayName(*date) + QStringLiteral("s"));
}

void ReservationRowLimitsPart::grdRowLimits_Click()
{
    const int row = grdRowLimits->MouseRow();
    if (grdRowLimits->Rows() <= 1 || row < 1)
        return;
    selectRowLimit(row);
    txtRowLimit->setFocus();
}

void ReservationRowLimitsPart::ResetRowLimits()
{
    grdRowLimits->setRows(1);
    grdRowLimits->setHighLight(false);
    setRowTime(QString());
    txtRowLimit->clear();
    lblResRowID->setText(QStringLiteral("0"));
    w.keepEditor(frmReservation::RowLimitEditor);
}

void ReservationRowLimitsPart::saveRowLimit()
{
    const QString typed = txtRowLimit->text();
    const auto limit = RowLimitValue(typed);
    if (typed.trimmed().isEmpty() || !limit) {
        Prompt::msgBox(kValidNumber);
        return;
    }
    const auto date = Vb::CDate(w.txtSelect[8]->text());
    const int row = grdRowLimits->Row();
    if (m_rowTime.isEmpty() || !date || cboRowType->currentIndex() < 0 || row < 1)
        return;
    ResStoreStatus status;
    const auto id = SaveRowLimit(cboRowType->currentData().toInt(), *date, m_rowTime, *limit, &status);
    if (!id) {
        ReportResStoreFailure(status);
        return;
    }
    lblResRowID->setText(QString::number(*id));
    grdRowLimits->setTextMatrix(row, 1, typed);
    grdRowLimits->setTextMatrix(row, 3, QString::number(*id));
    if (row < grdRowLimits->Rows() - 1) {
        selectRowLimit(row + 1);
    } else {
        grdRowLimits->setHighLight(false);
        setRowTime(QString());
        txtRowLimit->clear();
        lblResRowID->setText(QStringLiteral("0"));
        w.keepEditor(frmReservation::RowLimitEditor);
    }
    txtRowLimit->setFocus();
    txtRowLimit->selectAll();
}

void ReservationRowLimitsPart::BuildRowLimits()
{
    ResetRowLimits();
    grdRowLimits->setCols(4);
    grdRowLimits->setFillStyle(MSFlexGrid::FillStyle::Repeat);
    const QStringList times =
        m_rowType ? ResTime::slots(m_rowType->availableFrom, m_rowType->availableThrough, m_rowType->minuteInterval)
                  : QStringList();
    const auto date = Vb::CDate(w.txtSelect[8]->text());
    if (times.isEmpty() || !date)
        return;
    ResStoreStatus status;
    const auto rows =
        GetRowLimit(cboRowType->currentData().toInt(), *date, times, DefaultRowTotal(m_rowType->price), &status);
    if (!status) {
        ReportResStoreFailure(status);
        return;
    }
    grdRowLimits->setRows(1 + static_cast<int>(rows.size()));
    int k = 1;
    for (const RowLimitRow& row : rows) {
        grdRowLimits->setTextMatrix(k, 0, row.rowText);
        grdRowLimits->setTextMatrix(k, 1, row.limit);
        grdRowLimits->setTextMatrix(k, 3, QString::number(row.resRowId));
        for (int col = 1; col <= 3; ++col)
            grdRowLimits->setCellColors(k, col, grdRowLimits->cellForeColorAt(k, col),
                                        k % 2 == 0 ? gGridAltColor1 : gGridAltColor2);
        ++k;
    }
    selectRowLimit(1);
}

void ReservationRowLimitsPart::selectRowLimit(int row)
{
    grdRowLimits->setHighLight(true);
    grdRowLimits->setRow(row);
    grdRowLimits->setCol(0);
    grdRowLimits->setRowSel(row);
    grdRowLimits->setColSel(3);
    setRowTime(grdRowLimits->TextMatrix(row, 0));
    txtRowLimit->setText(grdRowLimits->TextMatrix(row, 1));
    lblResRowID->setText(grdRowLimits->TextMatrix(row, 3));
    txtRowLimit->selectAll();
    w.keepEditor(frmReservation::RowLimitEditor);
}

void ReservationRowLimitsPart::setRowTime(const QString& rowTime)
{
    m_rowTime = rowTime;
    lblRowTime->setText(rowTime);
}
