#include "SharedClock.h"

#include "Dialect.h"

namespace SharedClock {
namespace {

std::function<QDateTime()>& replacement()
{
    static std::function<QDateTime()> source;
    return source;
}

} // namespace

std::optional<QDateTime> now(const QSqlDatabase& db, QSqlError* error)
{
    if (replacement())
        return replacement()();
    const std::optional<qint64> utc = Dialect::of(db).sharedNowUtc(db, error);
    if (!utc)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*utc);
}

void setNow(std::function<QDateTime()> source)
{
    replacement() = std::move(source);
}

} // namespace SharedClock
