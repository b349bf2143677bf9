// "Maintain Services": the window's handlers hand over to the services tab's part.
#include "frmTimedService.h"

#include "TSServicesPart.h"

void frmTimedService::grdServices_Click()
{
    m_services->grdServices_Click();
}

void frmTimedService::cmdSaveS_Click()
{
    m_services->cmdSaveS_Click();
}

void frmTimedService::cmdDeleteS_Click()
{
    m_services->cmdDeleteS_Click();
}

void frmTimedService::cmdOther_Click(int index)
{
    m_services->cmdOther_Click(index);
}

void frmTimedService::GetServicesForEdit()
{
    m_services->GetServicesForEdit();
}
