/*
 * Works out rental times and the units to charge: checkout times drop to the ten-minute step
 * below, and recharge units come back empty when a date or time they need is unreadable.
 */
#include "RentalCharges.h"

#include <platform/VbCompat.h>
#include <common/ResTimeText.h>

#include <QDateTime>

QString CheckoutTimeText(const QTime& now)
{
    return ResTime::text(QTime(now.hour(), now.minute() / 10 * 10));
}

QString ReturnTimeSortKey(const QString& time)
{
    if (time.trimmed().isEmpty())
        return QStringLiteral("");
    // Moves the two characters at position 6 to the front, so "02:30 PM" gives "PM 02:30".
    return time.mid(6, 2) + QLatin1Char(' ') + time.left(5);
}

HourlyProposal ProposeHourly(const QDateTime& now, qint32 hours, double rate)
{
    const QTime out(now.time().hour(), now.time().minute() / 10 * 10);
    // Counted on the wall clock, as the desk reads the due time.
    const QDateTime start(now.date(), out);
    // Counted from midnight of the checkout day: 23:40 plus 3 hours is 1600, so one day on at
    // 02:40.
    const qint64 minutes = qint64(out.hour()) * 60 + out.minute() + qint64(hours) * 60;
    const QDate returnDate = start.date().addDays(minutes / (24 * 60));
    const QTime returnTime = QTime(0, 0).addSecs(int(minutes % (24 * 60)) * 60);
    return {ResTime::text(out), returnDate, ResTime::text(returnTime), rate * double(hours)};
}

qint64 DaysToReturn(const QDate& today, const QDate& returnDate)
{
    // Negative once the return date has passed.
    return today.daysTo(returnDate);
}

std::optional<qint64> RechargeUnits(bool hourly, const QString& checkoutDate, const QString& checkoutTime,
                                    const QDate& returnDate, const QString& returnTime)
{
    const auto outDate = Vb::CDate(checkoutDate);
    if (!outDate || !returnDate.isValid())
        return std::nullopt;
    if (!hourly)
        return outDate->daysTo(returnDate);
    const auto outTime = ResTime::parse(checkoutTime.trimmed());
    const auto backTime = ResTime::parse(returnTime.trimmed());
    if (!outTime || !backTime)
        return std::nullopt;
    // An earlier return clock time makes secsTo negative: 22:00 to 01:00 next day is 1440 - 1260 =
    // 180.
    const qint64 minutes = (outDate->daysTo(returnDate) * 24 * 60) + (outTime->secsTo(*backTime) / 60);
    if (minutes <= 0)
        return minutes / 60;
    // A started hour counts whole: 61 minutes give 2.
    return (minutes + 59) / 60;
}
