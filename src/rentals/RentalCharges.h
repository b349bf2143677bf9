#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// The times and charges of check-out and return: the proposals the rental window makes and the
// re-charge of a moved return. Times are "hh:mm AM" texts in English whatever the locale.

// The check-out time: the time of day cut down to the ten-minute mark (10:37 AM is 10:30 AM).
QString CheckoutTimeText(const QTime& now);
// The sort key of a return time: "PM 02:30" for "02:30 PM"; empty for no time.
QString ReturnTimeSortKey(const QString& time);

// What an hourly check-out proposes: out at the current time cut to the ten minutes, back after
// the item's hours (the next day when that passes midnight), charged at the rate per hour.
struct HourlyProposal
{
    QString checkoutTime;
    QDate returnDate;
    QString returnTime;
    double charge = 0;
};
HourlyProposal ProposeHourly(const QDateTime& now, qint32 hours, double rate);

// The days from today to a daily item's return date; a charge is proposed only above 0.
qint64 DaysToReturn(const QDate& today, const QDate& returnDate);

// The units a moved return is charged for, counted from the check-out: for an hourly item the
// hours from the check-out date and time to the new return date and time, a begun hour counting
// whole; for a daily item the calendar days from the check-out date to the new return date.
// Nothing when a date or time cannot be read.
std::optional<qint64> RechargeUnits(bool hourly, const QString& checkoutDate, const QString& checkoutTime,
                                    const QDate& returnDate, const QString& returnTime);
