#pragma once

#include "Globals.h"
#include "Options.h"

#include <QString>

// The result codes of ValidateLogon. The logon state itself (gConciergeName, gAuthorized,
// gSuppressLogon ...) is the session in platform/ProgramState.h.

// Result codes of ValidateLogon besides 0 (logged on) and error numbers.
inline constexpr qint32 kLogonPasswordExpired = 99997;
inline constexpr qint32 kLogonPasswordExpiresSoon = 99998;
inline constexpr qint32 kLogonInactive = 99999;
// The last active administrator after too many failed logons, for the time of its lock.
inline constexpr qint32 kLogonLockedOut = 99996;
// The messages of that lock: when it is set, and when a logon meets it.
inline const QString kAdministratorLockedMessage =
    QStringLiteral("This User Profile is the last active administrator, so it is not flagged as INACTIVE.\r"
                   "Its logons are refused for the next 15 minutes.");
inline const QString kLogonLockedOutMessage =
    QStringLiteral("Too many invalid logon attempts: logons of this User Profile are refused\r"
                   "for 15 minutes from the last one.  Please try again later.");

// The messages of the failed-logon lock-out: when it flags the account inactive, and at the
// failure before.
inline const QString kInactivatedMessage = QStringLiteral("Your User Profile has been flagged as INACTIVE.");
inline const QString kNextLocksMessage =
    QStringLiteral("One more invalid logon attempt and User Profile will be flagged as INACTIVE.");

// The special logons.
inline const QString kGuestViewerName = QStringLiteral("Guest Viewer");
inline const QString kSupportProfileName = QStringLiteral("Support Profile");

// Empties the whole logon state: nobody is logged on and no flag of the last user remains.
void ClearLogonState();
// Fills the guest viewer's logon state.
void SetGuestLogonState();
