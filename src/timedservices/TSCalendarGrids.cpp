#include "TSCalendarGrids.h"

#include "ScheduleStore.h"
#include "TSSheets.h"
#include "TimedServiceStore.h"

#include <algorithm>
#include <functional>

namespace {

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

void sortByName(QList<NamedId>& entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const NamedId& a, const NamedId& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

// The provider's hours and meal break over the column; times compare as times of day.
void markHours(QList<TimeRows::Row>& column, const DayHours& hours)
{
    const auto start = TimeRows::minuteOfDay(hours.workStart);
    const auto end = TimeRows::minuteOfDay(hours.workEnd);
    const auto mealStart = TimeRows::minuteOfDay(hours.mealStart);
    const auto mealEnd = TimeRows::minuteOfDay(hours.mealEnd);
    for (TimeRows::Row& row : column) {
        const auto time = TimeRows::minuteOfDay(row.time);
        if (!time)
            continue;
        row.offHours = !start || !end || *time < *start || *time > *end;
        if (mealStart && mealEnd && *mealStart <= *time && *time <= *mealEnd) {
            row.meal = true;
            row.info = TimeRows::kMealText;
            row.key = TimeRows::kMealKey;
        }
    }
}

// The columns over the span with the bookings that 'belongs' gives each.
template <typename Belongs>
CalendarGrid buildColumns(QList<NamedId> columns, const WorkSpan& span, const QList<TimeRows::Booking>& bookings,
                          Belongs belongs, const std::function<void(const NamedId&, QList<TimeRows::Row>&)>& mark)
{
    CalendarGrid grid;
    sortByName(columns);
    grid.columns = columns;
    const QList<TimeRows::Row> day =
        TimeRows::layOutDay(SheetHourText(span.start), SheetHourText(span.end), QString(), QString());
    for (const NamedId& column : grid.columns) {
        QList<TimeRows::Row> rows = day;
        if (mark)
            mark(column, rows);
        QList<TimeRows::Booking> own;
        std::copy_if(bookings.cbegin(), bookings.cend(), std::back_inserter(own),
                     [&](const TimeRows::Booking& booking) { return belongs(booking, column.id); });
        PaintSheet(rows, own);
        grid.cells.append(rows);
    }
    return grid;
}

} // namespace

CalendarGrid GetTimedServicesByLocation(const QList<NamedId>& locations, const QDate& date, TSStoreStatus* status)
{
    TSStoreStatus read;
    const WorkSpan span = GetTimedServiceHours(&read);
    if (read && !span.end.trimmed().isEmpty()) {
        const QList<TimeRows::Booking> bookings = GetBookingsOfDate(dateText(date), &read);
        if (read) {
            SetTSStoreStatus(status, read);
            return buildColumns(
                locations, span, bookings,
                [](const TimeRows::Booking& booking, qint32 id) { return booking.locationId == id; }, nullptr);
        }
    }
    SetTSStoreStatus(status, read);
    return {};
}

CalendarGrid BuildSelectedProviderGrid(const QDate& date, TSStoreStatus* status)
{
    TSStoreStatus read;
    const CalendarProviders working = GetProvidersForCalendar(date, &read);
    if (read && !working.span.end.trimmed().isEmpty()) {
        const QList<TimeRows::Booking> bookings = GetBookingsOfDate(dateText(date), &read);
        if (read) {
            SetTSStoreStatus(status, read);
            return buildColumns(
                working.providers, working.span, bookings,
                [](const TimeRows::Booking& booking, qint32 id) { return booking.providerId == id; },
                [&](const NamedId& provider, QList<TimeRows::Row>& rows) {
                    markHours(rows, GetProviderHoursForDate(provider.id, date).value_or(DayHours()));
                });
        }
    }
    SetTSStoreStatus(status, read);
    return {};
}
