#include "LogbookWindows.h"

#include "FeatureWindows.h"
#include "MainWindowGlobals.h"

#include <logbook/LogbookHandOff.h>
#include <messages/frmSetMessager.h>
#include <options/frmAbout.h>
#include <platform/Prompt.h>
#include <profiles/ProfileWindow.h>
#include <profiles/frmProfileEdit.h>

#include <QDialog>

#include <memory>

void OpenLogbookWindow(const LogbookWindowRequest& request, QWidget* parent)
{
    if (request.window == QLatin1String("frmSetMessager")) {
        frmSetMessager window(request.referenceDate, request.logId, parent);
        window.Form_Load();
        Prompt::showModal(&window);
        return;
    }
    if (request.window == QLatin1String("frmAbout")) {
        frmAbout window(parent);
        Prompt::showModal(&window);
        return;
    }
    if (request.window == QLatin1String("frmProfileEdit")) {
        ProfileOpening opening;
        opening.profileId = request.profileId;
        if (gFromLogbook)
            opening.fromLogbook = LogbookGuestNames{request.lastName, request.firstName};
        // The profile window counts as opened from the Logbook tab while it is shown.
        const int currentTab = gCurrentTab;
        gCurrentTab = 2;
        ShowProfileEdit(opening, parent);
        gCurrentTab = currentTab;
        return;
    }
    const std::unique_ptr<QDialog> window(CreatePlaceholderWindow(request.window));
    window->setParent(parent, window->windowFlags());
    Prompt::showModal(window.get());
}
