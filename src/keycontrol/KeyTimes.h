#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Key control keeps every time as text "yyyy/MM/dd hh:mm" (24-hour clock, seconds dropped), so
// that comparing the texts orders them in time.

// The moment as a key time text; the seconds are dropped, not rounded.
QString KeyTimeText(const QDateTime& moment);
// The due time of a loan begun at 'out': 'duration' hours when the unit is exactly "Hours",
// else 'duration' calendar days at the same clock time.
QString KeyDueTime(const QDateTime& out, int duration, const QString& unit);
// The signed minutes from the due time to the return, counting minute boundaries (the return cut
// to its minute); positive when late. Nothing when 'due' is not a key time text.
std::optional<qint64> KeyMinutesFromDue(const QString& due, const QDateTime& back);
// The employee number without its leading zeros while another character follows them (an
// all-zero number keeps one zero); a text that does not begin with a zero stays as it is.
QString RemovePrecedingZeros(const QString& text);
