#include "EventRecord.h"

#include <platform/VbCompat.h>

QString EventStoredDate(const QString& boxText)
{
    if (boxText.trimmed().isEmpty())
        return QStringLiteral(" ");
    return Vb::Format(boxText.trimmed(), QStringLiteral("yyyy/mm/dd"));
}

QString EventBoxDate(const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return QString();
    return Vb::Format(stored, QStringLiteral("Short Date"));
}

QString EventPriceText(double price)
{
    return Vb::FormatNumber(price, QStringLiteral("###,###.00"));
}

double EventPriceValue(const QString& text)
{
    return Vb::CDbl(text.trimmed()).value_or(0.0);
}

QString EventUpdatedCaption(const EventRecord& event)
{
    if (event.luInitials.trimmed().isEmpty())
        return QString();
    return QStringLiteral("Updated: ") + event.updateDate + QStringLiteral("  By: ") + event.luInitials;
}

QString EventEnteredCaption(const EventRecord& event)
{
    const auto time = Vb::CDateTime(event.entryTime);
    return Vb::Format(event.entryDate, QStringLiteral("dddd,  mmmm dd, yyyy")) + QStringLiteral("   ") +
           (time ? Vb::Format(*time, QStringLiteral("hh:mm am/pm")) : event.entryTime);
}
