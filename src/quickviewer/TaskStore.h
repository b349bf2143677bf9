#pragma once

#include <common/Clock.h>

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QString>

class Transaction;

// The daily task list of the quick viewer and the once-a-day claim of its build.

inline constexpr qint32 kTaskClaimHeldElsewhere = 999;
// The sender of the task reminders and notices; copies to a group or to everybody carry the group mark.
inline const QString kTaskMessageSender = QStringLiteral("Quick Viewer");
// A reminder is this lead followed by the task's description.
inline const QString kTaskReminderLead =
    QStringLiteral("Quick Viewer Message - Please handle the following task: \r\n");
inline const QString kTaskNoticeText =
    QStringLiteral("Please check the Task List in Your Quick Viewer.  You have tasks assigned to you for today.");

// Mode 1 claims today's build for this workstation, mode 2 confirms the claim. The number of
// today's day rows when there are any; 999 when another workstation holds the claim; 0 when
// this workstation may build. A failed count gives 0.
// The claim is taken only while nobody else holds it (one conditional update, checked by its
// row count), so two workstations never both build.
qint32 CheckTodaysTasks(int mode, const QString& computerName, const QDate& today = Clock::today());
// Deletes the day rows dated more than 31 days before today; 0 or the error number.
qint32 PurgeOldTaskStatus(const QDate& today = Clock::today());
// Copies the master tasks due today into today's day list, queues their reminders and tells the
// assigned users (all or nothing).
void BuildTodaysTasks(const QDate& today = Clock::today(), const QDateTime& now = Clock::now());
// Inside the caller's transaction: when today has no day rows yet, deletes the rows older than
// 31 days, copies the master tasks due today, queues a reminder for each that names a recipient
// (created 'now' plus one minute per reminder) and sends each assigned user one notice, due at
// 'now'. False with the failure in 'error'.
bool BuildTodaysTasksOnce(Transaction& transaction, const QDate& today, const QDateTime& now, QSqlError* error);
// Inside the caller's transaction: one reminder copy for each user the recipient stands for: a
// user's name as it is; "*All QR Users" the active, unrestricted users not kept out of it; "*"
// and a group the active, unrestricted members of that group. Built-in accounts get none.
bool InsertTaskMessage(Transaction& transaction, const QString& msgDateTime, const QString& createDateTime,
                       const QString& recipient, const QString& text, QSqlError* error);
// The number of today's tasks not yet done, of all users; 0 when the count fails.
qint32 CountOpenTasksToday(const QDate& today = Clock::today());
// Releases the build claim.
void UpdateCheckTask();
// Deletes the document links whose expiration date is today or earlier, with their read confirmations.
void DeleteExpiredDocuments(const QDate& today = Clock::today());
