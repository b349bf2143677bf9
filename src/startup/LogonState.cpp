#include "LogonState.h"

#include <optional>

namespace {

// The site's purge rule while the guest viewer is logged on; the guest's stricter rule
// must not outlive the guest's session.
std::optional<bool> g_siteAuthorizePurge;

} // namespace

void ClearLogonState()
{
    gSession.clearLogon();
    if (g_siteAuthorizePurge) {
        gAuthorizePurge = *g_siteAuthorizePurge;
        g_siteAuthorizePurge.reset();
    }
}

void SetGuestLogonState()
{
    ClearLogonState();
    gConciergeName = kGuestViewerName;
    gUserProfile = QStringLiteral("Guest");
    gConciergeInitials = QStringLiteral("GV");
    gReadOnly = true;
    g_siteAuthorizePurge = gAuthorizePurge;
    gAuthorizePurge = true;
}
