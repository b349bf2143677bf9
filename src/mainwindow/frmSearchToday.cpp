// The main window's one-click list handlers of the Logbook page: each hands over to the today part.
#include "frmSearch.h"

void frmSearch::lblToday_Click()
{
    m_today->lblToday_Click();
}

void frmSearch::lblUpToday_Click()
{
    m_today->lblUpToday_Click();
}

void frmSearch::cmdGetToday_Click()
{
    m_today->cmdGetToday_Click();
}
