#include "OpenTableSetup.h"

#include "InterfaceLookups.h"
#include "InterfaceOptionsStore.h"

#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/LostConnection.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kOwner = QStringLiteral("Module modDatabase");

} // namespace

std::unique_ptr<OTService> GetOpenTableService(std::unique_ptr<HttpTransport> transport)
{
    const QString address = GetValueFromKey(QStringLiteral("OTServiceURL"), QString()).trimmed();
    const qint32 conciergeId = GetOpenTableConciergeID();
    QSqlQuery ids = Sql::run(Db::main(), QStringLiteral("SELECT OTHotelID, OTPartnerID, OTAreaID FROM GlobalValues"));
    const bool read = !ids.lastError().isValid() && ids.next();
    if (!read || ids.value(0).isNull() || ids.value(1).isNull() || ids.value(2).isNull()) {
        Prompt::errorBoxOccurredAt(read ? 94 : 3021, QStringLiteral("GetOpenTableService"), kOwner,
                                   ids.lastError().isValid() ? ids.lastError().text()
                                   : read                    ? QStringLiteral("Invalid use of Null")
                                                             : QStringLiteral("No current record."));
        return nullptr;
    }
    const qint32 hotelId = ids.value(0).toInt();
    const qint32 partnerId = ids.value(1).toInt();
    const qint32 areaId = ids.value(2).toInt();
    if (address.isEmpty() || hotelId == 0 || partnerId == 0 || areaId == 0) {
        Prompt::msgBox(QStringLiteral("Missing one or more OpenTable configuration elements. Please use the "
                                      "Configuration Options panel and ensure all elements have a value."));
        return nullptr;
    }
    if (conciergeId == 0) {
        Prompt::msgBox(QStringLiteral("Missing Open Table ID for logged in user. Please use the Zedodidur Staff "
                                      "panel to set the proper value."));
        return nullptr;
    }
    auto service = std::make_unique<OTService>(std::move(transport));
    service->Initialize(address, conciergeId, hotelId, partnerId, areaId);
    return service;
}

QList<OTRestaurant> GetOpenTables()
{
    QList<OTRestaurant> restaurants;
    const QString host = BookingServiceHost();
    QSqlQuery query(Db::mainOrCommon(gCommonContacts));
    query.setForwardOnly(true);
    const bool ran = Sql::execute(query, QStringLiteral("SELECT ContactID, ContactName, OTRestaurantID, OTCuisine, OTNeighborhood, "
                                               "OTPrice, OTHost FROM Contact WHERE OTRestaurantID > 0 "
                                               "ORDER BY ContactName"));
    if (ran) {
        while (query.next()) {
            OTRestaurant r;
            r.ContactID = query.value(0).toInt();
            r.Contact = query.value(1).toString();
            r.OTRestaurantID = query.value(2).toInt();
            r.OTCuisine = query.value(3).toString();
            r.OTNeighborhood = query.value(4).toString();
            r.OTPrice = query.value(5).toString();
            r.OTHost = query.value(6).isNull() ? host : query.value(6).toString();
            restaurants << r;
        }
    }
    if (!ran || query.lastError().isValid()) {
        const QSqlError error = LostConnection::listReadFailure(query.lastError());
        Prompt::errorBoxOccurredAt(error.nativeErrorCode().toInt(), QStringLiteral("GetOpenTables"), kOwner,
                                   error.text());
    }
    return restaurants;
}
