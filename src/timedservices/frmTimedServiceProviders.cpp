// "Maintain Providers": the window's handlers, and its side of the scheduling-exceptions window,
// hand over to the providers tab's part.
#include "frmTimedService.h"

#include "TSProvidersPart.h"

// Passes its calls on to m_providers unchanged and keeps no state, so a change of behaviour
// belongs in that object. It has to exist before any handler runs, since the pointer is not tested
// here. The schedule methods at the end give out the provider's id and name and take back the list
// of exceptions to show.
void frmTimedService::lstProvider_Click()
{
    m_providers->lstProvider_Click();
}

void frmTimedService::chkOnOff_Click(int index)
{
    m_providers->chkOnOff_Click(index);
}

void frmTimedService::cboTime_Click(int index)
{
    m_providers->cboTime_Click(index);
}

void frmTimedService::grdSchedule_Click()
{
    m_providers->grdSchedule_Click();
}

void frmTimedService::grdScheduleDates_Click()
{
    m_providers->grdScheduleDates_Click();
}

void frmTimedService::cmdSaveP_Click(int index)
{
    m_providers->cmdSaveP_Click(index);
}

void frmTimedService::cmdDeleteP_Click()
{
    m_providers->cmdDeleteP_Click();
}

qint32 frmTimedService::scheduleProviderId() const
{
    return m_providers->scheduleProviderId();
}

QString frmTimedService::scheduleProviderName() const
{
    return m_providers->scheduleProviderName();
}

void frmTimedService::showScheduleExceptions(const QList<ScheduleDates>& exceptions)
{
    m_providers->showScheduleExceptions(exceptions);
}
