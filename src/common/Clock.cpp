#include "Clock.h"

#include <platform/VbCompat.h>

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
