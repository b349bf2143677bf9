#pragma once

#include <printing/engine/PrintJob.h>

#include <QImage>

// The route map from the property to the contact of the contact window, made by the installed
// route provider. It may fill the contact window's proximity and directions boxes (through the
// window's print-context writer) and gives the map picture for the report to draw.

struct RouteMapResult
{
    bool ok = false; // a map was made: 'picture' holds it
    QImage picture;
};

// The contact window's name in the print context.
inline const QString kContactWindow = QStringLiteral("frmContactForm");

// The proximity text the rules take from a route's directions ("Summary:" up to the first "("
// after it); empty when a marker is missing or the span is negative.
QString ProximityFromDirections(const QString& directions);
// The written directions of a route: the directions up to the blank before "SUMMARY" (all of
// them without the marker); null when the directions begin with "SUMMARY".
QString DirectionsBeforeSummary(const QString& directions);

// The window's copy of the route map: the report window shows "We do NOT have an Ending
// address." for a contact without an address; the letterhead window says nothing. Neither asks
// the provider then, nor when no provider is installed. A failure the provider gives for the desk
// (an address refused, a service too slow, too large or cut short) is shown in a box by both.
RouteMapResult MapPointRoute(ReportJob& job);
