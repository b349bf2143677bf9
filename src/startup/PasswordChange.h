#pragma once

#include <QSqlError>
#include <QString>

class Transaction;

// The logon password of an account: the rules a new one must meet, the change with its
// history, and the resets administrators trigger.

// The first rule a new password breaks: its message, and whether the verify box is to be
// emptied. An empty message means every rule is met. Comparisons with the logon name and
// the current password are exact, case included.
struct PasswordRuleBreach
{
    QString message;
    bool clearVerify = false;
    bool ok() const { return message.isEmpty(); }
};
PasswordRuleBreach CheckNewPasswordRules(const QString& logonName, const QString& currentPassword,
                                         const QString& newPassword, const QString& verify, bool strongPasswords);
// The message of the first strong-password rule the new password breaks (7 to 10 characters,
// a digit, a letter, not containing the logon name), or an empty text. Shared by the logon and
// the card-viewer password.
QString StrongPasswordBreach(const QString& newPassword, const QString& logonName);

// Stores the new password of the account with this logon name whose password is the old
// one, and moves the history on (PriorPwd1 the new one, PriorPwd2..4 the three before).
void UpdatePassword(const QString& logonName, const QString& oldPassword, const QString& newPassword);
// True when the new password is one of the four in the history of that account.
bool CheckPreviousPassword(const QString& logonName, const QString& oldPassword, const QString& newPassword);
// Today as the logged-on user's last password change.
void UpdateLastPWDate();
// True when the text is the logged-on user's logon password; False for no account or any error.
bool VerifyAPassword(const QString& password);

// Every ordinary account's password becomes its logon name (a change is then forced).
void ResetAllPasswords();
// Marks every account but the built-in ones for a change of password under the strong rules at
// its next logon, as part of the caller's change; the next change of the password clears the
// mark. False with the failure in 'error'.
bool MarkPasswordChangeDue(Transaction& transaction, QSqlError* error);
// True while the account of the logon name carries that mark; false for no account or an error.
bool PasswordChangeDue(const QString& logonName);
// One account's logon password (L) or card-viewer password (C) becomes its logon name.
void ResetPasswordL(const QString& logonName, qint64 conciergeId);
void ResetPasswordC(const QString& logonName, qint64 conciergeId);
// The logon password reset as part of the caller's change of the account; no box.
bool ResetPasswordL(Transaction& transaction, const QString& logonName, qint64 conciergeId, QSqlError* error);
