#include "MapLink.h"

#include <common/TextFormat.h>

namespace {

QString point(const MapAddress& address)
{
    const QString comma = QStringLiteral(",");
    return URLEncode(address.address) + comma + URLEncode(address.city) + comma + URLEncode(address.state) + comma +
           URLEncode(address.postalCode) + QStringLiteral(" (") + URLEncode(address.name.trimmed()) +
           QStringLiteral(")");
}

} // namespace

QString BuildMapLink(const QString& mapUrl, const MapAddress& from, const MapAddress& to, const QString& propertyId)
{
    return mapUrl + QStringLiteral("?from=") + point(from) + QStringLiteral("&to=") + point(to) +
           QStringLiteral("&ID=") + propertyId;
}
