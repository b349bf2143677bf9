/*
 * Tests the viewing right first, so a refused user opens nothing and leaves no record; it then
 * takes one of the two routes and records the time that passed.
 */
#include "ShowWhiteboard.h"

#include "NewsBook.h"
#include "frmNewsNote.h"

#include <common/Clock.h>
#include <common/Files.h>
#include <platform/Prompt.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>
#include <startup/MessageCenterPage.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

#include <QDateTime>

#include <algorithm>
#include <limits>

void ShowWhiteboard(QWidget* owner, const UserRightTest& userRight)
{
    const QDateTime start = Clock::now();
    gLastActivity = Clock::now();
    if (!gAuthorized && !gRestricted && !(userRight && userRight(QStringLiteral("Globals"), 3))) {
        RefuseAtClick(QStringLiteral("You are not authorized to view the Whiteboard/Message Center."));
        return;
    }
    if (GetBooleanValue(BoolOption::kWhiteboard)) {
        ShellOpenDocument(GeneralMessagePagePath());
    } else {
        frmNewsNote whiteboard(owner);
        Prompt::showModal(&whiteboard);
    }
    if (gConciergeName != kGuestViewerName && gConciergeName != kSupportProfileName) {
        // Held at 0 or more in case the clock was set back meanwhile, and at the largest qint32 so
        // that the cast on the next line cannot overflow: 90 seconds stay 90, -5 become 0.
        const qint64 seconds = std::clamp<qint64>(start.secsTo(Clock::now()), 0, std::numeric_limits<qint32>::max());
        UpdateWhiteBoardCheck(gConciergeID, static_cast<qint32>(seconds), Clock::today());
    }
    gLastActivity = Clock::now();
}
