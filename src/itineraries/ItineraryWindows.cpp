/*
 * Opens the itinerary and text windows modally, each as a local object that is loaded before it is
 * shown and destroyed when the function returns. The text window is also registered as a function
 * pointer, so the print options can open it through that pointer.
 */
#include "ItineraryWindows.h"

#include "frmItinText.h"
#include "frmItinerary.h"
#include "frmItineraryGI.h"

#include <options/frmPrintOpt.h>
#include <platform/Prompt.h>

void ShowItineraryWindow(QWidget* owner, bool byGuestId, const QString& searchText)
{
    if (byGuestId) {
        frmItineraryGI window(owner);
        window.Form_Load(searchText);
        window.Form_Activate();
        Prompt::showModal(&window);
        return;
    }
    frmItinerary window(owner);
    window.Form_Load(searchText);
    window.Form_Activate();
    Prompt::showModal(&window);
}

void ShowItineraryTextWindow(QWidget* owner)
{
    frmItinText window(owner);
    window.Form_Load();
    Prompt::showModal(&window);
}

void InstallItineraryTextWindow()
{
    SetItineraryTextOpener(&ShowItineraryTextWindow);
}
