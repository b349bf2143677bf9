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

QString LogbookLastNameOfCell(const QString& cell, const QString& profileMarker)
{
    QString name = cell;
    if (name.endsWith(kCancelledMark))
        name.chop(kCancelledMark.size());
    const QString lead = profileMarker + QLatin1Char(' ');
    if (!profileMarker.isEmpty() && name.startsWith(lead))
        name.remove(0, lead.size());
    return name.trimmed();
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
    switch (status()) {
    case ShownStatus::Cancelled:
        return gCancelledForeColor;
    case ShownStatus::OnHold:
        return gOnHoldForeColor;
    case ShownStatus::Pending:
        return gPendingForeColor;
    case ShownStatus::Complete:
        return gCompleteForeColor;
    case ShownStatus::Incomplete:
        break;
    }
    return gIncompleteForeColor;
}

qint32 LogbookGridRow::statusBackColor() const
{
    switch (status()) {
    case ShownStatus::Cancelled:
        return gCancelledBackColor;
    case ShownStatus::OnHold:
        return gOnHoldBackColor;
    case ShownStatus::Pending:
        return gPendingBackColor;
    case ShownStatus::Complete:
        return gCompleteBackColor;
    case ShownStatus::Incomplete:
        break;
    }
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
