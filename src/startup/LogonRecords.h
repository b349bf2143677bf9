#pragma once

#include <QSqlError>
#include <QString>

#include <memory>
#include <optional>

class Transaction;
struct LogonNameRows;

// The security records of logging on and off, and the two lock-out rules.

// Records a failed attempt: source "U" when a logon name was tried, "S" when the name was
// empty; the name and password are those tried. The password is kept only as one "X" per typed
// character. The row counts toward the name's failed logons in a row (FailedLogonsInARow).
void InsertFailedLogons(const QString& source, const QString& typedName, const QString& typedPassword);
// Locks the account with this logon name (trimmed) out: Status "I", password reset to the
// logon name, so an administrator must set it active and the user must choose a new one. The
// name's failed logons in a row end with it (a FailedLogOns row of source "I").
void InactivateUser(const QString& logonName);
// Records a good logon of the logged-on user: the account's last logon day and this
// workstation's LoggedOn row.
void UpdateLogonDate();
// Stamps the log-off time of this workstation's LoggedOn row; never reports.
void UpdateLogoffDate();
// Gives every account today as its last logon day.
void UpdateLogonDateAll();
// The same as part of the caller's change; false with the failure in 'error'.
bool UpdateLogonDateAll(Transaction& transaction, QSqlError* error);
// Locks out every account without a logon for more than gLogonDays days, except the
// reserved accounts, which it sets active again.
void InactivateInactiveStaff();

// The last active administrator is never flagged inactive by failed logons: its logons are
// refused for this many minutes instead, so a site always keeps a way in.
inline constexpr int kAdministratorLockMinutes = 15;
// True when the account of this logon name is active, an administrator (Authorized), and no
// other active account but the support ones is.
bool IsLastActiveAdministrator(const QString& logonName);
// Records in the database that the logons of this name are refused for
// kAdministratorLockMinutes from now, so a restart does not end it. The name's failed logons in
// a row end with it.
void LockOutLogons(const QString& logonName);
// True while a lock recorded by LockOutLogons for this name is in force.
bool IsLogonLockedOut(const QString& logonName);

// The failed logons of this name (trimmed, any letter case) since its last good logon through the
// logon window, its last lock-out or its last lock, at every workstation and across restarts;
// nothing when the database cannot tell.
std::optional<int> FailedLogonsInARow(const QString& logonName);
// A good logon of this name ends its failed logons in a row (a row of source "G", written only
// when there were any).
void EndFailedLogons(const QString& logonName);

// What the lock-out option makes of a failed logon just recorded (InsertFailedLogons).
enum class LogonLockOut {
    None,                // the option is off, or tries remain beyond the next
    NextLocks,           // the next failure of this name locks it out
    Inactivated,         // the account of this name is flagged inactive now
    AdministratorLocked, // the last active administrator: its logons are refused for a while
};
// Counts the name's failed logons in a row and, at gMaxLogonAttempts with gInactivateFailedLogons
// on, locks out the account of that name, never another: InactivateUser, or LockOutLogons for the
// last active administrator (tested under the staff accounts' lock, so two administrators locked
// out at once never leave the site without one).
LogonLockOut ApplyLogonLockOut(const QString& logonName);

// One logon attempt of a name, made as one step under the name's lock, so that programs trying the
// same name at once take turns and none tests a password the count has already ruled out: the
// lock check (LockOutLogons), the password test, the record of a failure, its count and the
// lock-out it brings. The step holds the lock from its construction to fail() or end(); nothing
// that waits for the desk (a window, a box) runs inside it.
class LogonNameStep
{
public:
    explicit LogonNameStep(const QString& typedName);
    ~LogonNameStep();
    LogonNameStep(const LogonNameStep&) = delete;
    LogonNameStep& operator=(const LogonNameStep&) = delete;

    // False when the step could not begin (the database failed): then nothing is locked or
    // counted, and fail() shows the failure.
    bool begun() const;
    // True while a lock recorded by LockOutLogons for the name is in force.
    bool lockedOut();
    // Records the failed attempt (InsertFailedLogons) and applies the lock-out (ApplyLogonLockOut);
    // ends the step. A database failure shows its box and locks nothing.
    LogonLockOut fail(const QString& source, const QString& typedPassword);
    // Ends the step without a record of its own, keeping what the password test wrote (the support
    // account set active again).
    void end();

private:
    std::unique_ptr<LogonNameRows> m_rows;
};
// The message of a lock-out outcome other than None.
QString LogonLockOutMessage(LogonLockOut outcome);

// The display names of the reserved accounts, upper case.
bool IsReservedAccountName(const QString& displayName);
