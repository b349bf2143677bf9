#include "RecurringContacts.h"

#include <cmath>

namespace {

// Sundays after 'start' up to and including 'through': the runtime's count of calendar weeks.
qint64 sundaysBetween(const QDate& start, const QDate& through)
{
    // Days back to the Sunday that begins each date's week (Qt: Monday 1 .. Sunday 7).
    const QDate startWeek = start.addDays(-(start.dayOfWeek() % 7));
    const QDate throughWeek = through.addDays(-(through.dayOfWeek() % 7));
    return startWeek.daysTo(throughWeek) / 7;
}

} // namespace

qint64 RecurrenceSteps(RecurrencePattern pattern, const QDate& start, const QDate& through)
{
    switch (pattern) {
    case RecurrencePattern::Daily:
        return start.daysTo(through);
    case RecurrencePattern::Weekly:
        return sundaysBetween(start, through);
    case RecurrencePattern::BiWeekly:
        return static_cast<qint64>(std::nearbyint(static_cast<double>(sundaysBetween(start, through)) / 2.0));
    case RecurrencePattern::Monthly:
        return (through.year() - start.year()) * 12LL + through.month() - start.month();
    }
    return 0;
}

QList<QDate> RecurringContactDates(RecurrencePattern pattern, const QDate& start, const QDate& through)
{
    QList<QDate> dates;
    const qint64 steps = RecurrenceSteps(pattern, start, through);
    for (qint64 i = 0; i <= steps; ++i) {
        switch (pattern) {
        case RecurrencePattern::Daily:
            dates.append(start.addDays(i));
            break;
        case RecurrencePattern::Weekly:
            dates.append(start.addDays(7 * i));
            break;
        case RecurrencePattern::BiWeekly:
            dates.append(start.addDays(14 * i));
            break;
        case RecurrencePattern::Monthly:
            dates.append(start.addMonths(static_cast<int>(i)));
            break;
        }
    }
    return dates;
}
