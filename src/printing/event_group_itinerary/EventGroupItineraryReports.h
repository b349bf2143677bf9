#pragma once

// Registers the event, group and itinerary printouts with the print windows.
void RegisterEventGroupItineraryReports();
