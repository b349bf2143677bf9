// The list tabs of the reservation window, handed over to their part.
#include "frmReservation.h"

// Each method below passes its arguments to m_lists unchanged, so m_lists must be set before one
// of them can run. A change to searching, sorting or printing belongs there; a changed signature
// has to be changed in both places.
void frmReservation::cmdSearch_Click(int index)
{
    m_lists->cmdSearch_Click(index);
}

void frmReservation::GetTheReservations(const ReportWriterFilter& filter)
{
    m_lists->GetTheReservations(filter);
}

void frmReservation::GetTheReservationsByName(const NameFilter& filter)
{
    m_lists->GetTheReservationsByName(filter);
}

void frmReservation::GetResUnAvail(const UnavailabilityFilter& filter)
{
    m_lists->GetResUnAvail(filter);
}

void frmReservation::grdSearch_Click()
{
    m_lists->grdSearch_Click();
}

// The result goes back untouched, so the order of two rows is decided entirely by m_lists and not
// by the window.
int frmReservation::grdSearch_Compare(int row1, int row2) const
{
    return m_lists->grdSearch_Compare(row1, row2);
}

void frmReservation::SetSortIndicators(int column)
{
    m_lists->SetSortIndicators(column);
}

void frmReservation::clearReportWriter()
{
    m_lists->clearReportWriter();
}

void frmReservation::cboCategory_Click()
{
    m_lists->cboCategory_Click();
}

void frmReservation::GetResScheduleRW(qint32 resTypeId)
{
    m_lists->GetResScheduleRW(resTypeId);
}

void frmReservation::cmdExport_Click()
{
    m_lists->cmdExport_Click();
}

void frmReservation::imgPrint_DblClick(int index)
{
    m_lists->imgPrint_DblClick(index);
}
