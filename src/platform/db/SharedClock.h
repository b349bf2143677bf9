#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>

#include <functional>
#include <optional>

// The clock every workstation of a database shares (Dialect::sharedNowUtc), for stamps that one
// desk writes and another compares: a lock or a count of tries must not last longer, or end
// sooner, because a desk's own clock is set wrong.
namespace SharedClock {

// Now, as an instant; nothing, with 'error' set, when the database could not tell.
std::optional<QDateTime> now(const QSqlDatabase& db, QSqlError* error);

// For tests: replaces the shared clock, as Clock::setNow replaces the desk's; an empty function
// restores it.
void setNow(std::function<QDateTime()> source);

} // namespace SharedClock
