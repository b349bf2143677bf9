#include "Clock.h"

#include <platform/VbCompat.h>
#include <platform/db/SharedClock.h>

namespace Clock {
namespace {

std::function<QDateTime()>& source()
{
    static std::function<QDateTime()> current;
    return current;
}

} // namespace

QDateTime now()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

QDateTime sharedNow(const QSqlDatabase& db)
{
    QSqlError error;
    const std::optional<QDateTime> shared = SharedClock::nowForStamp(db, &error);
    return shared ? shared->toLocalTime() : now();
}

void setNow(std::function<QDateTime()> newSource)
{
    source() = std::move(newSource);
    // Dates typed without a year complete with the desk's year too.
    if (source())
        Vb::setTodaySource([] { return today(); });
    else
        Vb::setTodaySource({});
}

} // namespace Clock
