#pragma once

#include <QSqlError>
#include <QString>

class Transaction;

// The security records of logging on and off, and the two lock-out rules.

// Records a failed attempt: source "U" when a logon name was typed, "S" when the name box
// was empty; the name and password are those typed in the logon window. The password is
// kept only as one "X" per typed character.
void InsertFailedLogons(const QString& source, const QString& typedName, const QString& typedPassword);
// Locks the account with this logon name (trimmed) out: Status "I", password reset to the
// logon name, so an administrator must set it active and the user must choose a new one.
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
// kAdministratorLockMinutes from now, so a restart does not end it.
void LockOutLogons(const QString& logonName);
// True while a lock recorded by LockOutLogons for this name is in force.
bool IsLogonLockedOut(const QString& logonName);

// The display names of the reserved accounts, upper case.
bool IsReservedAccountName(const QString& displayName);
