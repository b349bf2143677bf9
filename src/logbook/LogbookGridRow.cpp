#include "LogbookGridRow.h"

#include <common/GridColors.h>
#include <common/SqlText.h>

QString LogbookNameCell(const QString& profileMarker, const QString& lastName, bool cancelled)
{
    QString cell = profileMarker.isEmpty() ? lastName : profileMarker + QLatin1Char(' ') + lastName;
    if (cancelled)
        cell += kCancelledMark;
    return cell;
}

QString MessagesNameCell(const QString& firstName, const QString& lastName, bool cancelled)
{
    QString cell = TrimBlanks(firstName + QLatin1Char(' ') + lastName);
    if (cancelled)
        cell += kCancelledMark;
    return cell;
}

QStringList LogbookGridRow::cells() const
{
    QStringList cells(LogbookGrid::kColumnCount);
    using namespace LogbookGrid;
    cells[LastName] = LogbookNameCell(profileMarker, lastName, cancelled);
    cells[FirstName] = firstName;
    cells[Room] = roomNumber;
    cells[Category] = category;
    cells[Notify] = notify;
    cells[ReferDate] = referDate;
    cells[Time] = referTime;
    cells[Who] = who;
    cells[Description] = description;
    cells[LogId] = QString::number(logId);
    cells[SortDate] = referDate;
    cells[EnteredBy] = enteredBy;
    cells[Complete] = complete ? QStringLiteral("True") : QStringLiteral("False");
    cells[ArrivalDate] = arrivalDate;
    cells[SortReferDate] = referDate;
    cells[SortReferTime] = referTime;
    cells[ContactId] = QString::number(contactId);
    cells[ProfileMarker] = profileMarker;
    return cells;
}

qint32 LogbookGridRow::foreColor() const
{
    if (cancelled)
        return gCancelledForeColor;
    if (onHold)
        return gOnHoldForeColor;
    if (pending)
        return gPendingForeColor;
    if (complete)
        return gCompleteForeColor;
    return gIncompleteForeColor;
}

qint32 LogbookGridRow::statusBackColor() const
{
    if (cancelled)
        return gCancelledBackColor;
    if (onHold)
        return gOnHoldBackColor;
    if (pending)
        return gPendingBackColor;
    if (complete)
        return gCompleteBackColor;
    return gIncompleteBackColor;
}

qint32 LogbookGridRow::backColor(int gridRow) const
{
    if (gUseGridAltColor)
        return gridRow % 2 == 1 ? gGridAltColor2 : gGridAltColor1;
    return statusBackColor();
}

QString LogbookProfileMarker(qint32 profileId, const QString& typeAbbreviation)
{
    if (profileId <= 0)
        return {};
    if (typeAbbreviation.isEmpty())
        return kProfileMarker;
    return QLatin1Char('(') + typeAbbreviation + QLatin1Char(')');
}
