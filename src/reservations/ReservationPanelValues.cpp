// The values the reservation window keeps, and the hidden labels and captions that show them.
#include "ReservationPanelValues.h"

#include "frmReservation.h"

#include <platform/VbCompat.h>

#include <QLabel>
#include <QPushButton>

void ReservationPanelValues::setCategory(const ResTypeRecord& type, const QString& price)
{
    m_category = type;
    m_unitCost = Vb::toNumber(price);
    w.lblCost->setText(price);
    w.lblColumnHeader->setText(type.columnHeader);
    w.lblTypeOfList->setText(QString::number(type.typeOfList));
    w.lblMinuteInterval->setText(QString::number(type.minuteInterval));
    w.lblStart->setText(type.availableFrom);
    w.lblEnd->setText(type.availableThrough);
    for (int i = 0; i < 5; ++i)
        w.lblOption[size_t(i)]->setText(type.options[size_t(i)] ? QStringLiteral("Y") : QStringLiteral("N"));
}

QString ReservationPanelValues::columnHeader() const
{
    // Before a category is read the column is headed as the window was designed.
    return m_category ? m_category->columnHeader : QStringLiteral("ColumnHeader");
}

void ReservationPanelValues::setReservationId(qint32 reservationId)
{
    m_reservationId = reservationId;
    w.lblReservationID->setText(QString::number(reservationId));
}

void ReservationPanelValues::setCreatorId(qint32 conciergeId)
{
    m_creatorId = conciergeId;
    w.lblConciergeID->setText(QString::number(conciergeId));
}

void ReservationPanelValues::setWaitListId(qint32 waitListId)
{
    m_waitListId = waitListId;
    w.lblWaitListID->setText(QString::number(waitListId));
}

void ReservationPanelValues::setRowFigures(qint64 maximum, qint64 booked)
{
    m_rowMaximum = maximum;
    m_rowBooked = booked;
    w.lblCaption[17]->setText(QString::number(maximum));
    w.lblCaption[19]->setText(QString::number(booked));
    w.lblCaption[21]->setText(QString::number(maximum - booked));
}

void ReservationPanelValues::setUnbooks(bool unbooks)
{
    m_unbooks = unbooks;
    w.cmdBook->setText(unbooks ? QStringLiteral("UnBook") : QStringLiteral("Book"));
}

void ReservationPanelValues::setTypeId(qint32 typeId)
{
    m_typeId = typeId;
    w.lblResTypeID->setText(QString::number(typeId));
}

void ReservationPanelValues::setItemId(qint32 itemId)
{
    m_itemId = itemId;
    w.lblResItemID->setText(QString::number(itemId));
}

void ReservationPanelValues::setWorkSchedule(const QString& mask)
{
    m_workSchedule = mask;
    w.lblWorkSchedule->setText(mask);
}

void ReservationPanelValues::setAvailableTime(bool start, const QString& time)
{
    (start ? m_startTime : m_endTime) = time;
    (start ? w.lblStartTime : w.lblEndTime)->setText(time);
}
