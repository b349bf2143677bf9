// "Schedule Service" and the availability calendar: the window's handlers hand over to the
// booking tab's part.
#include "frmTimedService.h"

#include "TSBookingPart.h"

#include <common/MSFlexGrid.h>

namespace {

// The back colours of the service information cells (&HC0FFFF light yellow, &HE0E0E0 light grey).
constexpr qint32 kBookedColour = 0xC0FFFF;
// Both values are OLE colours, with blue in the high byte and red in the low one: C0FFFF is full
// red and green with blue cut to C0, which gives yellow and not a pale cyan. The grey has three
// equal bytes and reads the same in either order.
constexpr qint32 kOtherProviderColour = 0xE0E0E0;

} // namespace

void frmTimedService::txtSelect_Change(int index)
{
    m_booking->txtSelect_Change(index);
}

void frmTimedService::cboCategorySS_Click()
{
    m_booking->cboCategorySS_Click();
}

void frmTimedService::cboServiceSS_Click()
{
    m_booking->cboServiceSS_Click();
}

void frmTimedService::cboProviderSS_Click()
{
    m_booking->cboProviderSS_Click();
}

void frmTimedService::grdSAvail_Click(int row)
{
    m_booking->grdSAvail_Click(row);
}

void frmTimedService::GetTimedServices()
{
    m_booking->GetTimedServices();
}

void frmTimedService::GetTimedServiceFromCal(qint32 timedServiceId, const QString& calendarDate)
{
    m_booking->GetTimedServiceFromCal(timedServiceId, calendarDate);
}

void frmTimedService::cmdBookSS_Click(int index)
{
    m_booking->cmdBookSS_Click(index);
}

void frmTimedService::cmdUseLG_Click()
{
    m_booking->cmdUseLG_Click();
}

void frmTimedService::imgLogbook_DblClick()
{
    m_booking->imgLogbook_DblClick();
}

void frmTimedService::imgProfile_DblClick()
{
    m_booking->imgProfile_DblClick();
}

void frmTimedService::txtGuest_Change()
{
    m_booking->txtGuest_Change();
}

void frmTimedService::TakePickedProfile(const QList<PickedValue>& values)
{
    m_booking->TakePickedProfile(values);
}

void frmTimedService::cmdCheckCal_Click()
{
    m_booking->cmdCheckCal_Click();
}

// From here down to openCalendarBooking the methods override the interface through which the
// availability calendar reads and sets the booking tab, the window standing in for the part.
QString frmTimedService::calendarDateText() const
{
    return m_booking->calendarDateText();
}

QList<NamedId> frmTimedService::calendarCategories(int* chosen) const
{
    return m_booking->calendarCategories(chosen);
}

QList<NamedId> frmTimedService::calendarServices(int* chosen) const
{
    return m_booking->calendarServices(chosen);
}

void frmTimedService::takeCalendarDate(const QString& dateText)
{
    m_booking->takeCalendarDate(dateText);
}

void frmTimedService::takeCalendarCategory(qint32 categoryId)
{
    m_booking->takeCalendarCategory(categoryId);
}

void frmTimedService::takeCalendarService(qint32 serviceId)
{
    m_booking->takeCalendarService(serviceId);
}

void frmTimedService::takeCalendarProvider(qint32 providerId)
{
    m_booking->takeCalendarProvider(providerId);
}

QString frmTimedService::calendarDurationText() const
{
    return m_booking->calendarDurationText();
}

QList<TimeRows::Row> frmTimedService::calendarDayRows() const
{
    return m_booking->calendarDayRows();
}

void frmTimedService::takeCalendarSlot(int gridRow)
{
    m_booking->takeCalendarSlot(gridRow);
}

// Goes through the window's own GetTimedServiceFromCal, so both names load a booking by the same
// path.
void frmTimedService::openCalendarBooking(qint32 timedServiceId, const QString& dateText)
{
    GetTimedServiceFromCal(timedServiceId, dateText);
}

// List entry r - 1 lands in grid row r, as row 0 is the heading: the third entry goes to row 3.
// Column 2 is not written here. The key goes to column 3, so the grid needs at least four columns.
void frmTimedService::fillRowGrid(MSFlexGrid* grid, const QList<TimeRows::Row>& rows)
{
    // The extra row is the heading, so an empty list leaves one row and the loop does not run.
    grid->setRows(int(rows.size()) + 1);
    const qint32 background = MSFlexGrid::toOleColor(grid->palette().color(QPalette::Base));
    for (int r = 1; r <= rows.size(); ++r) {
        const TimeRows::Row& row = rows.at(r - 1);
        grid->setTextMatrix(r, 0, row.time);
        grid->setTextMatrix(r, 1, row.info);
        grid->setTextMatrix(r, 3, row.key);
        // The plain background is set too, not skipped, so that a row shaded in an earlier filling
        // loses its colour.
        const qint32 back = row.shade == TimeRows::Shade::Booked  ? kBookedColour
                            : row.shade == TimeRows::Shade::Other ? kOtherProviderColour
                                                                  : background;
        // The call takes text and back colour together, so the present text colour is read and
        // passed back.
        grid->setCellColors(r, 1, grid->cellForeColorAt(r, 1), back);
    }
}
