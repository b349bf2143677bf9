#pragma once

#include "HttpTransport.h"
#include "OTService.h"

#include <QList>
#include <QString>

#include <memory>

// A new booking client for the logged-on user from the property's booking settings, or nothing
// after the box that names what is missing (the settings first, then the user's id). Without a
// transport the client talks over Qt Network.
std::unique_ptr<OTService> GetOpenTableService(std::unique_ptr<HttpTransport> transport = nullptr);

// One restaurant the booking window offers: a contact that carries a booking-service id.
struct OTRestaurant
{
    qint32 ContactID = 0;
    qint32 OTRestaurantID = 0;
    QString Contact;
    QString OTCuisine;
    QString OTNeighborhood;
    QString OTPrice;
    QString OTHost;
};

// The contacts linked to the booking service, by name, from the contacts' connection; a failure
// shows the error box and answers the rows read before it.
QList<OTRestaurant> GetOpenTables();
