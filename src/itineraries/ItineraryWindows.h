#pragma once

#include <QString>

class QWidget;

// Shows the itinerary window modally: the single-guest window when the main window searches by
// guest id, else the guest window. 'searchText' is the main window's search text.
void ShowItineraryWindow(QWidget* owner, bool byGuestId, const QString& searchText);
// Shows the header and footer text window modally.
void ShowItineraryTextWindow(QWidget* owner);
// Plugs the header and footer text window into the print options window's button.
void InstallItineraryTextWindow();
