#pragma once

#include "LogonRecords.h"

#include <QDate>
#include <QString>

#include <functional>

// The logon check: who the typed name and password are, and the logon state that follows.

// Why the password-change window is open, which decides what it asks.
enum class PasswordChangeReason {
    // The user asked for it (the logon window's change command): the old password is checked
    // again, as at a logon, and the window may be cancelled.
    Requested,
    // The logon has just checked the account and asks for a change (the password is still the
    // logon name, or it expires soon and the user agreed): no second check, no Cancel.
    AtLogon,
    // The password has expired: the old password is checked again, without holding its expiry
    // or a due change against it.
    Expired,
};

struct LogonAttempt
{
    // The boxes of the window that asks (the logon window or the password-change window); a
    // failed attempt is recorded, and counts, for this name.
    QString name;
    QString password;
    // Shows the password-change window for PasswordChangeReason::AtLogon when the password is
    // still the logon name.
    std::function<void()> showChangeWindow;
    // Whether a logon writes "Successful Logon" to the activity log; the password-change
    // window's second check of a logon already recorded does not.
    bool recordSuccess = true;
    // The check of the change window of an expired password: the expiry and a due change do
    // not refuse the old password.
    bool changingExpired = false;
};

// 0 logged on; kLogonPasswordExpiresSoon logged on, password expires within seven days;
// kLogonPasswordExpired; kLogonInactive (account inactive or guest logon disabled);
// kLogonLockedOut (the name's logons are refused for a while, see LockOutLogons); any
// other value is the number of the error that stopped the check (kNoMatchingAccount when
// the name and password match no account). Shows no message but a database failure's box.
// A failed attempt is recorded and counted for the name and, with the lock-out option, locks it
// out at the maximum in the same step (LogonNameStep); 'lockOut', when given, says what the
// failure made of it.
qint32 ValidateLogon(const LogonAttempt& attempt, LogonLockOut* lockOut = nullptr);

// The error number of a name and password that match no account.
inline constexpr qint32 kNoMatchingAccount = 3021;

// The support account's password of the given day.
QString SupportPasswordOfDay(const QDate& day);
