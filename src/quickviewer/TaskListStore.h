#pragma once

#include <common/Clock.h>
#include <platform/db/StoreStatus.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The task list of one day: reading it, saving or resetting a task's state, adding a one-time task.

inline const QString kTaskListToday = QStringLiteral("Today");
inline const QString kTaskListAllCategories = QStringLiteral("All");
// Past days are kept this many days (the daily purge removes older ones).
inline constexpr int kTaskListKeptDays = 31;

struct TaskDayRow
{
    qint32 statusId = 0;
    qint32 taskId = 0;
    QString completed; // "Yes" or "No"
    QString category;
    QString description; // the whole text, continuation included
    QString initials;    // the assignee; may be empty
    QString completedBy;
    QString completionDateTime;
    QString notes;
};

// The day's tasks, open ones first, then by category, sequence and description; 'category'
// "All" lists every category. Nothing, with the failure in 'status', when the read fails.
std::optional<QList<TaskDayRow>> GetTheTasksByDate(const QDate& date, const QString& category,
                                                   StoreStatus* status = nullptr);
// Today's tasks for the day "Today", else yesterday's.
std::optional<QList<TaskDayRow>> GetTheTasks(const QString& day, const QString& category,
                                             StoreStatus* status = nullptr);

enum class TaskSave { Saved, TakenByOther, Failed };
// Saves a task's state for the user: done or not, the note as typed, the user's initials and the
// time. Written only while nobody else saved the task last (CompletedBy empty or the user's own);
// otherwise nothing is written and the answer is TakenByOther.
TaskSave UpdateTaskStatus(qint32 statusId, bool completed, const QString& notes, const QString& userInitials,
                          const QDateTime& now = Clock::now(), StoreStatus* status = nullptr);
// Takes the user's save back: not done, no initials, no note, the time stamped; under the same rule.
TaskSave ResetTaskStatus(qint32 statusId, const QString& userInitials, const QDateTime& now = Clock::now(),
                         StoreStatus* status = nullptr);

// Adds a task to today's list only, under a new negative id below every id of the list (-1 when
// none is below 1), with its continuation; two desks adding at once get two ids. The new id, or
// nothing with the failure in 'status'.
std::optional<qint32> InsertOneTimeTask(int sequence, const QString& category, const QString& description,
                                        const QString& initials, const QDate& today = Clock::today(),
                                        StoreStatus* status = nullptr);
