#include "LogbookWindows.h"

#include "FeatureWindows.h"
#include "MainWindowGlobals.h"

#include <logbook/EntryPermissions.h>
#include <contacts/frmContactDoc.h>
#include <contacts/frmGetContact.h>
#include <interfaces/frmOdsCodes.h>
#include <logbook/LogbookHandOff.h>
#include <logbook/LogbookOpening.h>
#include <logbook/ProfileEntrySource.h>
#include <logbook/frmLogbook.h>
#include <messages/frmSetMessager.h>
#include <options/frmAbout.h>
#include <platform/Prompt.h>
#include <profiles/ProfileWindow.h>
#include <profiles/frmProfileEdit.h>
#include <reservations/frmReservation.h>
#include <startup/Options.h>

#include <QDialog>

#include <memory>

void ShowLogbookFromReservation(QWidget* parent, int mainTab)
{
    LogbookOpening opening;
    opening.from = LogbookOpening::From::Reservation;
    opening.currentTab = mainTab;
    ShowLogbookEntry(opening, nullptr, parent);
}

bool ShowLogbookFromProfile(const ProfileEntrySource& source, QWidget* parent)
{
    // A modal window is shown once: the entry window that opened the profile window stays the one.
    if (LogbookEntryShown())
        return false;
    LogbookOpening opening = OpeningFromProfileWindow(source);
    opening.currentTab = gCurrentTab;
    ShowLogbookEntry(opening, nullptr, parent);
    return true;
}

qint32 PickLogbookContact(const LogbookWindowRequest& request, QWidget* parent)
{
    const int line = request.contactLine;
    const QString lineText =
        line >= 0 && line < request.panelLines.size() ? request.panelLines[line].second : QString();
    return PickContact(parent, lineText);
}

void OpenLogbookWindow(const LogbookWindowRequest& request, QWidget* parent)
{
    if (request.window == QLatin1String("frmSetMessager")) {
        frmSetMessager window(request.referenceDate, request.logId, parent);
        window.Form_Load();
        Prompt::showModal(&window);
        return;
    }
    if (request.window == QLatin1String("frmOdsCodes")) {
        // F10: the billing codes for reading, so the desk can type an id into the entry.
        frmOdsCodes window(frmOdsCodes::Mode::View, {}, parent);
        window.Form_Load();
        Prompt::showModal(&window);
        return;
    }
    if (request.window == QLatin1String("frmAbout")) {
        frmAbout window(parent);
        Prompt::showModal(&window);
        return;
    }
    if (request.window == QLatin1String("frmContactDoc")) {
        // The links are the entry's own, whichever tab the entry was opened from.
        OpenContactDoc(ContactDocOwner::LogbookEntry(request.logId, request.firstName, request.lastName), parent,
                       LogbookEntryRightAtClick);
        return;
    }
    if (request.window == QLatin1String("frmGetContact")) {
        PickLogbookContact(request, parent);
        return;
    }
    if (request.window == QLatin1String("frmProfileEdit")) {
        ProfileOpening opening;
        opening.profileId = request.profileId;
        if (request.namesForProfile)
            opening.fromLogbook = LogbookGuestNames{request.lastName, request.firstName};
        // The profile window counts as opened from the Logbook tab while it is shown.
        const int currentTab = gCurrentTab;
        gCurrentTab = 2;
        ShowProfileEdit(opening, parent);
        gCurrentTab = currentTab;
        return;
    }
    if (request.window == QLatin1String("frmReservation")) {
        ReservationOpening opening;
        opening.from = ReservationOpening::From::Logbook;
        opening.mainTab = gCurrentTab;
        opening.dateText = request.referenceDate;
        opening.category = request.category;
        opening.lastName = request.lastName;
        opening.firstName = request.firstName;
        for (const auto& [label, value] : request.panelLines)
            opening.panelLines.append({label, value});
        opening.firstLineShown = request.firstPanelLineShown;
        ShowReservation(opening, parent);
        return;
    }
    const std::unique_ptr<QDialog> window(CreatePlaceholderWindow(request.window));
    window->setParent(parent, window->windowFlags());
    Prompt::showModal(window.get());
}
