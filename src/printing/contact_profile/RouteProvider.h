#pragma once

#include <QImage>
#include <QString>

#include <memory>

// The outside routing service behind the contact printouts' route map: a driving route from the
// property's address to a contact's address, answered as written directions and a map picture.

struct RouteAnswer
{
    bool answered = false;   // the exchange itself worked (false: no service, an error, no reply)
    bool startFound = false; // the service located the property's address
    bool endFound = false;   // the service located the contact's address
    QString directions;      // plain text; may hold the markers "Summary:", "(" and "SUMMARY"
    QImage map;              // the route's map; null when the service sent none
    // Why the service gave no usable answer, for the desk to hear (an address refused, too slow,
    // too large, cut short); empty otherwise, also for the failures that leave the printout
    // silently mapless.
    QString failure;
};

class RouteProvider
{
public:
    virtual ~RouteProvider() = default;
    // One route from one address text to another; each text is four parts joined by ", ".
    virtual RouteAnswer route(const QString& from, const QString& to) = 0;
};

// The process-wide provider (none until the program or a test installs one).
void SetRouteProvider(std::shared_ptr<RouteProvider> provider);
std::shared_ptr<RouteProvider> CurrentRouteProvider();
