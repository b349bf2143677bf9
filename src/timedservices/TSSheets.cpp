#include "TSSheets.h"

#include "ScheduleStore.h"
#include "TimedServiceStore.h"

#include <common/ResTimeText.h>

#include <algorithm>

namespace {

const QString kNoTime = QStringLiteral("     ");

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace

QString SheetHourText(const QString& twentyFour)
{
    const QTime time = QTime::fromString(twentyFour.trimmed(), QStringLiteral("HH:mm"));
    return time.isValid() ? ResTime::text(time) : kNoTime;
}

void PaintSheet(QList<TimeRows::Row>& rows, const QList<TimeRows::Booking>& bookings)
{
    for (const TimeRows::Booking& booking : bookings) {
        const auto first = std::find_if(rows.cbegin(), rows.cend(),
                                        [&](const TimeRows::Row& row) { return row.time == booking.referTime; });
        if (first == rows.cend())
            continue;
        const int j = int(first - rows.cbegin());
        const int covered = TimeRows::rowsCovered(booking.duration);
        for (int k = 0; k < covered && j + k < rows.size(); ++k) {
            TimeRows::Row& row = rows[j + k];
            row.info = k < booking.lines.size() ? booking.lines.at(k) : QString();
            row.key = QString::number(booking.id);
            row.shade = TimeRows::Shade::Booked;
            row.meal = false;
            row.offHours = false;
        }
    }
}

SheetGrid GetTimedServicesP(qint32 providerId, const QDate& date, TSStoreStatus* status)
{
    SheetGrid sheet;
    const auto hours = GetProviderHoursForDate(providerId, date);
    if (!hours) {
        SetTSStoreStatus(status, TSStoreStatus::refused(QStringLiteral("GetTimedServicesP"), 0,
                                                        QStringLiteral("The provider's hours could not be read.")));
        return sheet;
    }
    sheet.workStart = hours->workStart;
    sheet.workEnd = hours->workEnd;
    sheet.mealStart = hours->mealStart;
    sheet.mealEnd = hours->mealEnd;
    SetTSStoreStatus(status, {});
    if (hours->workStart.trimmed().isEmpty())
        return sheet;
    sheet.rows = TimeRows::layOutDay(hours->workStart, hours->workEnd, hours->mealStart, hours->mealEnd);
    PaintSheet(sheet.rows, GetProviderSheetBookings(providerId, dateText(date), status));
    return sheet;
}

SheetGrid GetTimedServicesL(qint32 locationId, const QDate& date, TSStoreStatus* status)
{
    SheetGrid sheet;
    TSStoreStatus read;
    const WorkSpan span = GetTimedServiceHours(&read);
    SetTSStoreStatus(status, read);
    if (!read)
        return sheet;
    sheet.workStart = SheetHourText(span.start);
    sheet.workEnd = SheetHourText(span.end);
    sheet.mealStart = kNoTime;
    sheet.mealEnd = kNoTime;
    sheet.rows = TimeRows::layOutDay(sheet.workStart, sheet.workEnd, QString(), QString());
    if (sheet.rows.isEmpty())
        return sheet;
    PaintSheet(sheet.rows, GetLocationSheetBookings(locationId, dateText(date), status));
    return sheet;
}
