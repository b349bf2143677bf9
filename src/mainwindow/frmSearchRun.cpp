// The main window's search page handlers: each hands over to the search pages part.
#include "frmSearch.h"

#include <logbook/LogbookQuery.h>

// Search requests, changes of criteria and the building of the Contacts, Events and Logbook pages
// are passed to m_pages, which does the work. The main window's other code relies on these entry
// points too: for a start with today's entries it calls selectAccess and selectStatus, sets the
// dates and then calls RunSearch, so the criteria stand before the search reads them. No state is
// kept here, and m_pages must exist before the first call.
void frmSearch::RunSearch(int index)
{
    m_pages->RunSearch(index);
}

void frmSearch::SearchProfiles()
{
    m_pages->SearchProfiles();
}

void frmSearch::ResetSearchGrid()
{
    m_pages->ResetSearchGrid();
}

// The result may be empty, so a caller has to test it before handing the query to
// GetTheLogEntries, which takes a plain LogbookQuery and has no way to say that there is none.
std::optional<LogbookQuery> frmSearch::BuildSelectionString()
{
    return m_pages->BuildSelectionString();
}

void frmSearch::GetTheLogEntries(int sortCode, int timeFrame, const LogbookQuery& query)
{
    m_pages->GetTheLogEntries(sortCode, timeFrame, query);
}

void frmSearch::pbSearch_Click(int index)
{
    m_pages->pbSearch_Click(index);
}

// The reference is kept through both calls so that the key code, if the part changes it, comes
// back changed to the sender.
void frmSearch::txtLogSearch_KeyPress(int& keyAscii)
{
    m_pages->txtLogSearch_KeyPress(keyAscii);
}

void frmSearch::txtLogSearch_Change()
{
    m_pages->txtLogSearch_Change();
}

void frmSearch::cboCategory_Click()
{
    m_pages->cboCategory_Click();
}

void frmSearch::cboCityNames_Click()
{
    m_pages->cboCityNames_Click();
}

void frmSearch::cboSearchProfileTypes_Click()
{
    m_pages->cboSearchProfileTypes_Click();
}

void frmSearch::chkNoCancels_Click()
{
    m_pages->chkNoCancels_Click();
}

void frmSearch::chkStartWith_Click()
{
    m_pages->chkStartWith_Click();
}

void frmSearch::chkNoResults_Click()
{
    m_pages->chkNoResults_Click();
}

void frmSearch::optSelectDate_Click(int index)
{
    m_pages->optSelectDate_Click(index);
}

void frmSearch::optStatus_Click(int index)
{
    m_pages->optStatus_Click(index);
}

void frmSearch::cboContactSort_Click()
{
    m_pages->cboContactSort_Click();
}

void frmSearch::cboEventSort_Click()
{
    m_pages->cboEventSort_Click();
}

void frmSearch::cboLogSort_Click()
{
    m_pages->cboLogSort_Click();
}

void frmSearch::cmdWhich_Click()
{
    m_pages->cmdWhich_Click();
}

void frmSearch::setWhich(LogSource source)
{
    m_pages->setWhich(source);
}

void frmSearch::optAccess_Click(int index)
{
    m_pages->optAccess_Click(index);
}

void frmSearch::cboSelect_Click(int index)
{
    m_pages->cboSelect_Click(index);
}

void frmSearch::txtSelect_Change(int index)
{
    m_pages->txtSelect_Change(index);
}

void frmSearch::chkArea_Click()
{
    m_pages->chkArea_Click();
}

void frmSearch::chkElement_Click()
{
    m_pages->chkElement_Click();
}

void frmSearch::chkByDate_Click()
{
    m_pages->chkByDate_Click();
}

void frmSearch::imgClear_DblClick()
{
    m_pages->imgClear_DblClick();
}

void frmSearch::imgClearC_DblClick()
{
    m_pages->imgClearC_DblClick();
}

void frmSearch::imgClearEvent_DblClick()
{
    m_pages->imgClearEvent_DblClick();
}

void frmSearch::cmdAorD_Click()
{
    m_pages->cmdAorD_Click();
}

void frmSearch::cmdEorU_Click()
{
    m_pages->cmdEorU_Click();
}

void frmSearch::cmdCorP_Click()
{
    m_pages->cmdCorP_Click();
}

void frmSearch::datepickEventsFrom_Change()
{
    m_pages->datepickEventsFrom_Change();
}

void frmSearch::datepickEventsTo_Change()
{
    m_pages->datepickEventsTo_Change();
}

void frmSearch::datepickLogFrom_Change()
{
    m_pages->datepickLogFrom_Change();
}

void frmSearch::datepickLogTo_Change()
{
    m_pages->datepickLogTo_Change();
}

void frmSearch::pbThrough_Click(int index)
{
    m_pages->pbThrough_Click(index);
}

void frmSearch::selectAccess(int index)
{
    m_pages->selectAccess(index);
}

void frmSearch::selectStatus(int index)
{
    m_pages->selectStatus(index);
}

void frmSearch::selectDateOption(int index)
{
    m_pages->selectDateOption(index);
}

// This and the two builders below return the part's widget as it is; nothing here stores it or
// gives it a parent, so placing the page in the tab control is left to the caller.
QWidget* frmSearch::buildContactsTab()
{
    return m_pages->buildContactsTab();
}

QWidget* frmSearch::buildEventsTab()
{
    return m_pages->buildEventsTab();
}

QWidget* frmSearch::buildLogbookTab()
{
    return m_pages->buildLogbookTab();
}
