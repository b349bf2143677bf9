#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Secrets typed at a workstation whose wrong tries are limited: the support console's access
// key, the logon's "database moved" pass code and the card-viewer password. kWrongTries wrong ones
// within the lock time (kAdministratorLockMinutes) lock further tries out for that time. Each wrong
// try and each lock is a FailedLogOns row of the limit's own source, with the workstation and the
// logged-on user's logon name but nothing of what was typed. The rows live in the database, so
// neither closing a window nor restarting the program lifts a lock, and every program at the
// workstation counts the same tries.

inline constexpr int kWrongTries = 3;

struct TryLimit
{
    const char* wrongSource; // MsgSource of a wrong try
    const char* lockSource;  // MsgSource of the lock the last allowed try starts
    bool perUser;            // counted for the logged-on user at the workstation, not the workstation alone
    const char* procedure;   // named by the box of a database failure, and the lock taken while counting
    const char* activity;    // the activity-log text of a wrong try after "User: " and the name; none when null
};

inline constexpr TryLimit kConsoleKeyLimit{"K", "C", false, "TryConsoleAccessKey",
                                           " typed a wrong pass code at the Master Control Center"};
inline constexpr TryLimit kDatabaseMovedLimit{"P", "D", false, "TryDatabaseMovedPasscode",
                                              " typed a wrong passcode for the moved database"};
// The card windows record their own view rows and activity lines.
inline constexpr TryLimit kCardViewerLimit{"V", "W", true, "TryCardViewerPassword", nullptr};

// The lock sources of every limit, which a purge of old logon attempts leaves in place while
// they still lock.
QStringList TryLockSources();

enum class TryOutcome {
    Accepted,
    Wrong,     // recorded; tries remain
    LockedNow, // recorded, and the last try the limit allows: the lock starts with it
    LockedOut, // a lock holds: refused untested, nothing recorded
    Failed,    // the database failed, shown in its box: not accepted, nothing to add
};

// True while a lock of the limit holds at this workstation (gComputerName), for the logged-on
// user (gUserProfile) when the limit counts per user. A failed look-up shows its box and is no
// lock: the try itself then fails as well, and nothing is tested.
bool TryLockedOut(const TryLimit& limit);

// Tests one typed secret with 'accepted' unless a lock holds. Counting, testing and recording run
// under one named lock, so that two programs at one workstation never both slip past the count.
TryOutcome LimitedTry(const TryLimit& limit, const std::function<bool()>& accepted);
