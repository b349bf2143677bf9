#include "ResTimeText.h"

#include <QStringList>

#include <cmath>

namespace {

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

int dayIndex(const QDate& date)
{
    return date.dayOfWeek() % 7; // Qt counts Monday 1 .. Sunday 7
}

} // namespace

namespace ResTime {

QString text(const QTime& time)
{
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

std::optional<QTime> parse(const QString& text)
{
    if (text.size() != 8 || text.at(2) != QLatin1Char(':') || text.at(5) != QLatin1Char(' '))
        return std::nullopt;
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = text.left(2).toInt(&hourOk);
    const int minute = text.mid(3, 2).toInt(&minuteOk);
    const QString half = text.right(2).toUpper();
    if (!hourOk || !minuteOk || hour < 1 || hour > 12 || minute < 0 || minute > 59 ||
        (half != QLatin1String("AM") && half != QLatin1String("PM")))
        return std::nullopt;
    return QTime(hour % 12 + (half == QLatin1String("PM") ? 12 : 0), minute);
}

int intervalMinutes(int code)
{
    static const int minutes[] = {6, 10, 15, 30, 60};
    return code >= 0 && code <= 4 ? minutes[code] : 0;
}

QStringList slots(const QString& first, const QString& last, int intervalCode)
{
    const int step = intervalMinutes(intervalCode);
    const auto from = parse(first);
    const auto through = parse(last);
    if (step == 0 || !from || !through)
        return {};
    // Rows from one interval before the first slot to the last, rounded half to even as the
    // row count always was; a span of whole intervals gives one row per slot.
    const double span = (from->secsTo(*through) / 60.0 + step) / step;
    const auto count = static_cast<int>(std::nearbyint(span));
    QStringList rows;
    for (int k = 0; k < count; ++k)
        rows << text(from->addSecs(k * step * 60));
    return rows;
}

QStringList calendarSlots(const QString& first, const QString& last, int intervalCode)
{
    const int step = intervalMinutes(intervalCode);
    const auto from = parse(first);
    const auto through = parse(last);
    if (step == 0 || !from || !through)
        return {};
    // The grid's rows, header included: the minutes from one interval before the first slot to
    // the last, in intervals, plus one, rounded half to even.
    const double rows = (from->secsTo(*through) / 60.0 + step) / step + 1;
    const auto count = static_cast<int>(std::nearbyint(rows)) - 1;
    QStringList labels;
    for (int k = 0; k < count; ++k)
        labels << text(from->addSecs(k * step * 60));
    return labels;
}

QString dayAbbreviation(const QDate& date)
{
    return QLatin1String(kDayNames[dayIndex(date)]).left(3);
}

QString dayName(const QDate& date)
{
    return QLatin1String(kDayNames[dayIndex(date)]);
}

} // namespace ResTime
