/*
 * Hands the window's row limit events, with their arguments unchanged, to m_rowLimits, which does
 * the work behind them.
 */
#include "frmReservation.h"

void frmReservation::cboRowType_Click()
{
    m_rowLimits->cboRowType_Click();
}

void frmReservation::txtSelect_Change(int index)
{
    m_rowLimits->txtSelect_Change(index);
}

void frmReservation::ResetRowLimits()
{
    m_rowLimits->ResetRowLimits();
}

void frmReservation::grdRowLimits_Click()
{
    m_rowLimits->grdRowLimits_Click();
}
