#include "frmReservation.h"

void frmReservation::lstCorrespondence_Click()
{
    m_signUp->lstCorrespondence_Click();
}

void frmReservation::cmdSaveSU_Click()
{
    m_signUp->cmdSaveSU_Click();
}

void frmReservation::cmdSUS_Click()
{
    m_signUp->cmdSUS_Click();
}

void frmReservation::cmdDocLink_Click()
{
    m_signUp->cmdDocLink_Click();
}

void frmReservation::grdDocument_DblClick()
{
    m_signUp->grdDocument_DblClick();
}

void frmReservation::cmdPrint_Click()
{
    m_signUp->cmdPrint_Click();
}

QVariant frmReservation::signUpPrintValue(const QString& control) const
{
    return m_signUp->signUpPrintValue(control);
}
