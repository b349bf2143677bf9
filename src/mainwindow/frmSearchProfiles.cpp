// The main window's Profiles page handlers: each hands over to the profiles part.
#include "frmSearch.h"

// Events of the Profiles page, its refill request and the building of the page itself are passed
// to m_profiles, which holds the behaviour. No method tests the pointer, so the part must exist
// before the page is built or a signal fires.
void frmSearch::optPISelect_Click(int index)
{
    m_profiles->optPISelect_Click(index);
}

void frmSearch::cboSelectPI_Click()
{
    m_profiles->cboSelectPI_Click();
}

// The key code travels by reference through both calls, so a change the profiles part makes to it
// reaches the code that raised the key press; a by-value parameter here would lose it.
void frmSearch::cboSelectPI_KeyPress(int& keyAscii)
{
    m_profiles->cboSelectPI_KeyPress(keyAscii);
}

void frmSearch::txtSelectPI_Change()
{
    m_profiles->txtSelectPI_Change();
}

void frmSearch::txtSelectPIC_Change()
{
    m_profiles->txtSelectPIC_Change();
}

void frmSearch::cboProfileType_Click()
{
    m_profiles->cboProfileType_Click();
}

void frmSearch::cboProfileFilter_Click()
{
    m_profiles->cboProfileFilter_Click();
}

void frmSearch::cboProfileSort_Click()
{
    m_profiles->cboProfileSort_Click();
}

void frmSearch::datepickProfiles_Change(int index)
{
    m_profiles->datepickProfiles_Change(index);
}

void frmSearch::pbAddProfile_Click()
{
    m_profiles->pbAddProfile_Click();
}

void frmSearch::grdProfiler_DblClick()
{
    m_profiles->grdProfiler_DblClick();
}

void frmSearch::grdProfiler_Click()
{
    m_profiles->grdProfiler_Click();
}

void frmSearch::grdProfiler_MouseMove()
{
    m_profiles->grdProfiler_MouseMove();
}

void frmSearch::grdProfiler_MouseUp(Qt::MouseButton button)
{
    m_profiles->grdProfiler_MouseUp(button);
}

void frmSearch::mnuProfilePhotograph_Click()
{
    m_profiles->mnuProfilePhotograph_Click();
}

void frmSearch::RefillProfileFilter()
{
    m_profiles->RefillProfileFilter();
}

QWidget* frmSearch::buildProfilesTab()
{
    return m_profiles->buildProfilesTab();
}
