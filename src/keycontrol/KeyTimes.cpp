#include "KeyTimes.h"

namespace {

const QString kKeyTimeFormat = QStringLiteral("yyyy/MM/dd HH:mm");

QDateTime keyTimeMinute(const QDateTime& moment)
{
    // The wall clock's reading, kept apart from any zone so that no offset change moves it.
    const QTime time = moment.time();
    return QDateTime(moment.date(), QTime(time.hour(), time.minute()), Qt::UTC);
}

} // namespace

QString KeyTimeText(const QDateTime& moment)
{
    return keyTimeMinute(moment).toString(kKeyTimeFormat);
}

QString KeyDueTime(const QDateTime& out, int duration, const QString& unit)
{
    const QDateTime start = keyTimeMinute(out);
    // Hours move the clock; days move the calendar and keep the clock time.
    if (unit == QLatin1String("Hours"))
        return start.addSecs(qint64(duration) * 3600).toString(kKeyTimeFormat);
    return start.addDays(duration).toString(kKeyTimeFormat);
}

std::optional<qint64> KeyMinutesFromDue(const QString& due, const QDateTime& back)
{
    QDateTime dueTime = QDateTime::fromString(due, kKeyTimeFormat);
    if (!dueTime.isValid())
        return std::nullopt;
    dueTime = keyTimeMinute(dueTime);
    return dueTime.secsTo(keyTimeMinute(back)) / 60;
}

QString RemovePrecedingZeros(const QString& text)
{
    qsizetype first = 0;
    while (first + 1 < text.size() && text.at(first) == QLatin1Char('0'))
        ++first;
    return text.mid(first);
}
