// "Check Calendar": the availability calendar reads the booking tab's choices and hands a free
// slot or a booking back to it.
#include "TSBookingPart.h"

#include "frmTimedService.h"

#include <common/ClickLabel.h>
#include <common/MSFlexGrid.h>
#include <platform/Prompt.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace {

QList<NamedId> comboEntries(const QComboBox* combo, int* chosen)
{
    QList<NamedId> entries;
    for (int i = 0; i < combo->count(); ++i)
        entries.append({combo->itemText(i), combo->itemData(i).toInt()});
    *chosen = combo->currentIndex();
    return entries;
}

void chooseById(QComboBox* combo, qint32 id)
{
    const int index = combo->findData(id);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

void TSBookingPart::cmdCheckCal_Click()
{
    frmTSCalendar calendar(w, &w);
    Prompt::showModal(&calendar);
    if (grdSAvail->Row() > 0 && !mShown.serviceTime.isEmpty())
        txtLastName->setFocus();
}

QString TSBookingPart::calendarDateText() const
{
    return w.txtSelect[11]->text();
}

QList<NamedId> TSBookingPart::calendarCategories(int* chosen) const
{
    return comboEntries(cboCategorySS, chosen);
}

QList<NamedId> TSBookingPart::calendarServices(int* chosen) const
{
    return comboEntries(cboServiceSS, chosen);
}

void TSBookingPart::takeCalendarDate(const QString& dateText)
{
    w.txtSelect[11]->setText(dateText);
}

void TSBookingPart::takeCalendarCategory(qint32 categoryId)
{
    chooseById(cboCategorySS, categoryId);
}

void TSBookingPart::takeCalendarService(qint32 serviceId)
{
    chooseById(cboServiceSS, serviceId);
}

void TSBookingPart::takeCalendarProvider(qint32 providerId)
{
    chooseById(cboProviderSS, providerId);
}

QString TSBookingPart::calendarDurationText() const
{
    return mShown.duration ? QString::number(*mShown.duration) : QString();
}

QList<TimeRows::Row> TSBookingPart::calendarDayRows() const
{
    return mDayRows;
}

void TSBookingPart::takeCalendarSlot(int gridRow)
{
    const TimeRows::Row& row = mDayRows.at(gridRow - 1);
    grdSAvail->setRow(gridRow);
    grdSAvail->setCol(1);
    grdSAvail->setRowSel(gridRow);
    grdSAvail->setColSel(grdSAvail->Cols() - 1);
    grdSAvail->scrollTo(grdSAvail->model()->index(gridRow, 0), QAbstractItemView::PositionAtTop);
    showServiceTime(row.time);
    if (row.key.toInt() > 0) {
        showTimedServiceId(row.key.toInt());
        loadBooking();
        imgLogbook->setVisible(mBookingLogID > 0);
    } else {
        showTimedServiceId(0);
        mBookingLogID = 0;
        for (QLineEdit* box : {txtLastName, txtFirstName, txtGratuity})
            box->clear();
        txtInstructions->clear();
    }
    imgProfile->setVisible(true);
    grdSAvail->setTextMatrix(gridRow, 1, QStringLiteral("Selected Time"));
    grdSAvail->setHighLight(true);
}
