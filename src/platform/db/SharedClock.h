#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>

#include <functional>
#include <optional>

// The clock every workstation of a database shares (Dialect::sharedNowUtc), for stamps that one
// desk writes and another compares: a lock or a count of tries must not last longer, or end
// sooner, because a desk's own clock is set wrong, and records every desk reads (a logbook entry's
// creation, its notes) must not interleave by the desks' clocks.
namespace SharedClock {

// Now, as an instant, read from the database at this call; nothing, with 'error' set, when the
// database could not tell. For a stamp that is ordered against another program's under a lock it
// waited for.
std::optional<QDateTime> now(const QSqlDatabase& db, QSqlError* error);

// Now for the stamps of saves: the last reading of the database's clock (by now() or here), moved
// on by this machine's boot clock (which nobody sets and which counts a suspended machine's time),
// and read again once kReadAgainMs old. As near to now() as a reading is (half its round trip, a
// few milliseconds at most) and as cheap as the desk's own clock between readings: no round trip,
// and on the embedded database no file made beside it. Where the shared clock can only be guessed
// (a folder where no file can be made) it is read at each call.
std::optional<QDateTime> nowForStamp(const QSqlDatabase& db, QSqlError* error);
inline constexpr qint64 kReadAgainMs = 60 * 1000;

// For tests: replaces the shared clock, as Clock::setNow replaces the desk's; an empty function
// restores it.
void setNow(std::function<QDateTime()> source);
// For tests: replaces the boot clock nowForStamp moves its readings on by (milliseconds), and
// forgets the readings; an empty function restores it.
void setElapsedClock(std::function<qint64()> milliseconds);

} // namespace SharedClock
