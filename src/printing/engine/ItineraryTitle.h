#pragma once

#include "PrintJob.h"

// Part 0, 1 or 2 of a guest itinerary's custom title as the site set it up (CustomItineraryType
// and CustomItineraryValue 0 to 2), read of the itinerary window the request was made from.
// Throws ReportError when the set-up or the window cannot give it.
QString ItineraryTitleText(const PrintRequest& request, qint16 part);
