// The main window's result grid and list handlers: each hands over to the results part.
#include "frmSearch.h"

// The bool is the results part's own answer, passed back unchanged. Like the other handlers here,
// this one uses m_results with no null check, so the results part must exist before the first
// call.
bool frmSearch::showLogbookEntry(qint32 logId, const QString& openedFrom)
{
    return m_results->showLogbookEntry(logId, openedFrom);
}

// The index goes on exactly as received; no range check happens at this level.
void frmSearch::cmdAdd_Click(int index)
{
    m_results->cmdAdd_Click(index);
}

void frmSearch::cmdPrintGL_Click(int index)
{
    m_results->cmdPrintGL_Click(index);
}

void frmSearch::pbNewLogEntry_Click()
{
    m_results->pbNewLogEntry_Click();
}

void frmSearch::pbNewContact_Click()
{
    m_results->pbNewContact_Click();
}

void frmSearch::showContactManager()
{
    m_results->showContactManager();
}

void frmSearch::showEventManager()
{
    m_results->showEventManager();
}

// The index is not checked here. In grdSearch the contacts grid is 0, events 1, the logbook 2 and
// the two message grids 3 and 4.
void frmSearch::grdSearch_DblClick(int index)
{
    m_results->grdSearch_DblClick(index);
}

void frmSearch::grdSearch_Click(int index)
{
    m_results->grdSearch_Click(index);
}

void frmSearch::grdSearch_MouseMove(int index)
{
    m_results->grdSearch_MouseMove(index);
}

// The button goes along with the index, so the results part can tell a right click from a left
// one; the move handler passes the index alone.
void frmSearch::grdSearch_MouseUp(int index, Qt::MouseButton button)
{
    m_results->grdSearch_MouseUp(index, button);
}

// QTextEdit has no clicked signal, and its mouse events arrive at the viewport, which is why
// buildHiddenControls installs the window's event filter there.
void frmSearch::txtLogBookMsg_Click()
{
    m_results->txtLogBookMsg_Click();
}

void frmSearch::txtOverlay_DblClick()
{
    m_results->txtOverlay_DblClick();
}

void frmSearch::mnuDialerCreateLogbook_Click()
{
    m_results->mnuDialerCreateLogbook_Click();
}

void frmSearch::showNewEntryForPickedContact(qint32 contactId)
{
    m_results->showNewEntryForPickedContact(contactId);
}

void frmSearch::mnuDialerWebSite_Click()
{
    m_results->mnuDialerWebSite_Click();
}

void frmSearch::pbNewEvent_Click()
{
    m_results->pbNewEvent_Click();
}

void frmSearch::cmdContactCSV_Click()
{
    m_results->cmdContactCSV_Click();
}

void frmSearch::optExtract_Click(int index)
{
    m_results->optExtract_Click(index);
}

void frmSearch::cmdExtract_Click()
{
    m_results->cmdExtract_Click();
}

void frmSearch::cmdImportC_Click()
{
    m_results->cmdImportC_Click();
}

void frmSearch::pbImport_Click()
{
    m_results->pbImport_Click();
}

void frmSearch::pbImportEvents_Click()
{
    m_results->pbImportEvents_Click();
}

void frmSearch::cmdPrintGLc_Click()
{
    m_results->cmdPrintGLc_Click();
}

void frmSearch::imgPrintConfirmations_DblClick()
{
    m_results->imgPrintConfirmations_DblClick();
}

void frmSearch::mnuContextPrintConfirmation_Click()
{
    m_results->mnuContextPrintConfirmation_Click();
}

void frmSearch::cmdItinerary_Click()
{
    m_results->cmdItinerary_Click();
}

// Asks m_results afresh on each call and keeps no copy in the window, so the answer cannot go
// stale here.
LogbookOpening frmSearch::logbookOpening() const
{
    return m_results->logbookOpening();
}
