#include "EventRights.h"

#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <startup/Options.h>
#include <startup/UserRights.h>

namespace {
const QString kArea = QStringLiteral("Events");
const QString kGuestViewer = QStringLiteral("Guest Viewer");
} // namespace

bool EventMaintenanceOpen()
{
    return LoggedOnAtClick().administrator || !gSecureEvents;
}

bool EventStoreAllowed()
{
    const LogonAtClick logon = LoggedOnAtClick();
    if (!logon.writes())
        return false;
    if (logon.administrator)
        return true;
    return !logon.restricted && gConciergeName != kGuestViewer && !gSecureEvents &&
           GetUserRight(kArea, static_cast<qint16>(EventRight::Maintain));
}

bool EventStoreRightAtClick()
{
    if (EventStoreAllowed())
        return true;
    RefuseAtClick(kEventStoreRefusal);
    return false;
}

bool EventLinksRightAtClick()
{
    const LogonAtClick logon = LoggedOnAtClick();
    if (logon.writes() &&
        (logon.administrator || (!logon.restricted && gConciergeName != kGuestViewer && !gSecureEvents &&
                                 GetUserRight(kArea, static_cast<qint16>(EventRight::Notes)))))
        return true;
    RefuseAtClick(QStringLiteral("You are not authorized to work with Linked Documents."));
    return false;
}

bool EventRightGranted(int position, RightUse use)
{
    return HoldsRightAtClick(kArea, static_cast<qint16>(position), RightHolders::AdministratorsAndRestricted, use);
}
