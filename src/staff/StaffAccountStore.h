#pragma once

#include "StaffAccount.h"

#include <startup/StaffAccountsLock.h>

#include <QSqlError>
#include <QString>

#include <optional>

class Transaction;

// The staff accounts (Zedodidur) with their rights rows (VazuzedavUdar). Every change of an
// account runs in one transaction under kStaffAccountsLock, so the name checks, the numbers
// of language-only entries and the last-administrator test of one workstation always see the
// finished work of the others. Database failures show the failing procedure's error box after
// the transaction has ended; refusals come back silently for the window to explain.

enum class StaffResult {
    Done = 0,
    NoRecord = 3021,          // the account is not stored (any more)
    DuplicateInitials = 3022, // another account has these initials, letter case ignored
    DuplicateLogonName,       // another account has this logon name
    DuplicateName,            // another account has this display name
    OwnAccount,               // the logged-on user's own account is not deleted
    LastAdministrator,        // nor the last active administrator
    Changed,                  // changed at another workstation since it was read: nothing written
    Failed,                   // a database failure, shown in the procedure's error box
};

// What the user agreed to when an existing account was saved; carried out in the update's
// transaction, after the row update, so a refused update leaves all of it undone.
struct StaffFollowUps
{
    // The new display name and initials go into the logbook entries and messages of the old one.
    bool renameInLogbook = false;
    // The account became inactive: every message sent to it is deleted.
    bool deleteMessages = false;
    // The account became inactive: its logon password becomes its logon name again.
    bool resetPassword = false;
};

// Stores a new account and hands it back as stored: texts trimmed, initials upper-cased, the
// language-only rule applied (a language-only entry gets "z" and its next number as initials
// and logon name), both first passwords the stored form of the logon name, today as last logon
// and password change, and its new ConciergeID. An ordinary account gets its rights row with
// the creation masks in the same transaction.
StaffResult InsertConcierge(StaffAccount& account);

// Rewrites the account's row (not its passwords, dates, work schedule or category switches),
// texts trimmed, initials upper-cased, the language-only rule applied, while the row is still as
// the window read it (account.rowVersion, which moves on with the save; Changed otherwise); keeps
// its rights row in step with the stored flags (deleted when it becomes administrator or
// restricted, re-created with the re-creation masks when the last of them goes); then the agreed
// follow-ups.
StaffResult UpdateConcierge(StaffAccount& account, const StaffFollowUps& followUps = {});

// Entries and messages of the old display name take the new name (and the entries the new
// initials); archived entries and the senders of messages keep the old one.
bool UpdateConciergeLogBookName(Transaction& transaction, const QString& oldName, const QString& newName,
                                const QString& newInitials, QSqlError* error);

// Deletes the account and its rights row, and marks every message sent to its stored name as
// presented. Refuses the logged-on user's account (gConciergeID) and the last active
// administrator. Grants and languages stay.
StaffResult DeleteConcierge(qint32 conciergeId);

// The account as stored; nothing after the error box when it cannot be read or is not there.
std::optional<StaffAccount> GetConciergeInformation(qint32 conciergeId);

// The display name of another account (any id but 'conciergeId') that has this network user
// id, "another user" when that name is blank, "" when there is none. Nothing after the error
// box on a database failure.
std::optional<QString> CheckEUserID(qint32 conciergeId, const QString& eUserId);

// The next number of a language-only entry. Call it in a transaction that holds
// kStaffAccountsLock: it advances the counter of the "Support Profile" account when that
// account exists, and never hands out a number at or below the highest "z" number in use.
std::optional<qint32> GetNextOTID(Transaction& transaction, QSqlError* error);

// The initials and logon name of the language-only entry of that number: "z0042".
QString LanguageOnlyIdentity(qint32 number);
