#include "SharedClock.h"

#include "Dialect.h"

#include <ctime>
#include <map>
#include <mutex>

namespace SharedClock {
namespace {

std::function<QDateTime()>& replacement()
{
    static std::function<QDateTime()> source;
    return source;
}

qint64 bootMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::function<qint64()>& elapsedClock()
{
    static std::function<qint64()> clock = &bootMilliseconds;
    return clock;
}

// A reading of a database's clock, and when it was made on the elapsed clock.
struct Reading
{
    qint64 utc = 0;
    qint64 at = 0;
};

// By the database a connection reaches: every connection to it (the desk's, one beside a window)
// shares its readings, the program's threads among them.
std::mutex g_readingsMutex;
std::map<QString, Reading> g_readings;

QString clockOf(const QSqlDatabase& db)
{
    return db.driverName() + QLatin1Char('|') + db.hostName() + QLatin1Char(':') + QString::number(db.port()) +
           QLatin1Char('|') + db.databaseName();
}

// Reads the database's clock, keeping the reading when it is the shared clock's own.
std::optional<qint64> read(const QSqlDatabase& db, QSqlError* error)
{
    const qint64 before = elapsedClock()();
    bool exact = false;
    const std::optional<qint64> utc = Dialect::of(db).sharedNowUtc(db, error, &exact);
    if (!utc || !exact)
        return utc;
    const qint64 after = elapsedClock()();
    // The clock was read somewhere within the round trip: its middle is at most half of it off.
    const Reading reading{*utc, before + (after - before) / 2};
    {
        const std::lock_guard lock(g_readingsMutex);
        g_readings[clockOf(db)] = reading;
    }
    return reading.utc + (after - reading.at);
}

} // namespace

std::optional<QDateTime> now(const QSqlDatabase& db, QSqlError* error)
{
    if (replacement())
        return replacement()();
    const std::optional<qint64> utc = read(db, error);
    if (!utc)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*utc);
}

std::optional<QDateTime> nowForStamp(const QSqlDatabase& db, QSqlError* error)
{
    if (replacement())
        return replacement()();
    {
        const std::lock_guard lock(g_readingsMutex);
        const auto kept = g_readings.find(clockOf(db));
        if (kept != g_readings.end()) {
            const qint64 age = elapsedClock()() - kept->second.at;
            if (age >= 0 && age < kReadAgainMs)
                return QDateTime::fromMSecsSinceEpoch(kept->second.utc + age);
        }
    }
    return now(db, error);
}

void setNow(std::function<QDateTime()> source)
{
    replacement() = std::move(source);
}

void setElapsedClock(std::function<qint64()> milliseconds)
{
    elapsedClock() = milliseconds ? std::move(milliseconds) : std::function<qint64()>(&bootMilliseconds);
    const std::lock_guard lock(g_readingsMutex);
    g_readings.clear();
}

} // namespace SharedClock
