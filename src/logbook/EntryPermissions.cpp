#include "EntryPermissions.h"

#include <startup/UserRights.h>

bool ReadsOnly(const EntryPermissionInputs& in)
{
    return in.guestViewer || in.readOnlyUser || (!in.administrator && !in.restricted && !in.logbookRight);
}

EntryPermissions ComputeEntryPermissions(const EntryPermissionInputs& in)
{
    const bool reader = ReadsOnly(in);
    const bool current = !in.archiveView;
    const bool writer = current && !reader;
    const bool unlocked = !in.categoryReadOnly;

    EntryPermissions p;
    p.save = writer;
    p.saveAndRepeat = writer && unlocked;
    p.panelSave = writer && unlocked;
    p.archiveNote = in.archiveView && !reader;
    p.deleteShown = writer && unlocked;
    p.deleteEnabled = !in.newEntry && (in.author || in.administrator);
    p.clear = writer && unlocked;
    p.cloneLast = !reader;
    p.cloneEntry = !reader && !in.newEntry && unlocked;

    p.editProfile = writer && (!in.secureProfiles || in.administrator);
    p.documentLinks = !reader;
    p.messages = writer && !in.newEntry;
    p.showProfile = !reader;
    p.spellCheck = current;
    p.reminder = current;
    p.reservationCheck = current && !in.othersTab;
    p.correspondence = current;
    p.panelExport = unlocked;
    p.notificationList = !in.secureNotifications || in.administrator;

    p.messageNotes = current;
    p.fieldsEnabled = in.newEntry || in.loggedOn;
    p.lockFields = in.categoryReadOnly;
    return p;
}

bool LogbookEntryRightAtClick()
{
    return RightAtClick(QStringLiteral("Logbook"), 1, QStringLiteral("You are not authorized to Add Logbook Entries."));
}
