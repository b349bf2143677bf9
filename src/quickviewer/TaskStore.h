#pragma once

#include <common/Clock.h>

#include <QDate>
#include <QSqlError>
#include <QString>

class Transaction;

// The daily task list of the quick viewer and the once-a-day claim of its build.

inline constexpr qint32 kTaskClaimHeldElsewhere = 999;

// Mode 1 claims today's build for this workstation, mode 2 confirms the claim. The number of
// today's day rows when there are any; 999 when another workstation holds the claim; 0 when
// this workstation may build. A failed count gives 0.
// The claim is taken only while nobody else holds it (one conditional update, checked by its
// row count), so two workstations never both build.
qint32 CheckTodaysTasks(int mode, const QString& computerName, const QDate& today = Clock::today());
// Deletes the day rows dated more than 31 days before today; 0 or the error number.
qint32 PurgeOldTaskStatus(const QDate& today = Clock::today());
// Copies the master tasks due today into today's day list (all or nothing).
void BuildTodaysTasks(const QDate& today = Clock::today());
// Inside the caller's transaction: when today has no day rows yet, deletes the rows older than
// 31 days and copies the master tasks due today. False with the failure in 'error'.
bool BuildTodaysTasksOnce(Transaction& transaction, const QDate& today, QSqlError* error);
// Releases the build claim.
void UpdateCheckTask();
// Deletes the document links whose expiration date is today or earlier, with their read confirmations.
void DeleteExpiredDocuments(const QDate& today = Clock::today());
