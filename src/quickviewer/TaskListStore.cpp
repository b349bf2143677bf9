/*
 * Reads one day's tasks and writes their state through the main database. Joined rows that repeat
 * a task for each text chunk are folded into one TaskDayRow as they arrive, which works only
 * because the query keeps a task's rows together. Saving and resetting share one guarded UPDATE,
 * so who may overwrite a task is decided in SQL at the moment of writing. A one-time task gets its
 * id, continuation and row inside a single transaction.
 */
#include "TaskListStore.h"

#include "TaskMasterStore.h"

#include <common/SqlText.h>
#include <common/TextFormat.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/LostConnection.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/CardNumbers.h>

#include <QSqlQuery>

namespace {

// The day's rows with their continuations in one read: a row whose text has several chunks
// comes once per chunk, in chunk order.
const QString kSelectDay =
    QStringLiteral("SELECT s.StatusID, s.TaskID, s.Completed, s.Category, s.Description, s.Initials, s.CompletedBy, "
                   "s.CompletionDateTime, s.TaskNotes, e.NoteField FROM TaskStatus s "
                   "LEFT JOIN EvConText e ON e.EvConKey = s.TaskID AND e.EvConType = ? WHERE s.TaskDate = ?");
// 'No' sorts before 'Yes', which puts open tasks first. StatusID must stay ahead of e.Sequence: it
// keeps the chunks of one task adjacent even when two tasks share category, sequence and
// description.
const QString kOrderDay = QStringLiteral(" ORDER BY s.Completed, UPPER(s.Category), s.Sequence, UPPER(s.Description), "
                                         "s.StatusID, e.Sequence");
// The state is written only while nobody else saved the task last.
const QString kUpdateState =
    QStringLiteral("UPDATE TaskStatus SET Completed = ?, CompletedBy = ?, CompletionDateTime = ?, TaskNotes = ? "
                   "WHERE StatusID = ? AND (CompletedBy IS NULL OR TRIM(CompletedBy) = '' "
                   "OR UPPER(TRIM(CompletedBy)) = UPPER(?))");

// A NULL column becomes an empty string, so a task without a continuation simply appends nothing
// to its description.
QString text(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

// The two initials differ in role: 'initials' is what gets stored in CompletedBy, 'userInitials'
// is who the guard compares with the stored value. A reset passes empty initials but still has to
// prove who is asking.
TaskSave writeState(qint32 statusId, bool completed, const QString& initials, const QString& notes,
                    const QString& userInitials, const QDateTime& now, StoreStatus* status)
{
    // The values follow the placeholders of kUpdateState in order. userInitials is trimmed here
    // because the SQL trims only the stored side.
    QSqlQuery update = Sql::run(Db::main(), kUpdateState,
                                {completed ? QStringLiteral("Yes") : QStringLiteral("No"), initials,
                                 Vb::Format(now, QStringLiteral("yyyy/mm/dd hh:mm")), MaskCardNumbers(notes), statusId,
                                 TrimBlanks(userInitials)});
    if (update.lastError().isValid()) {
        SetStoreStatus(status, StoreStatus::failed(QStringLiteral("UpdateTaskStatus"), update.lastError()));
        return TaskSave::Failed;
    }
    SetStoreStatus(status, StoreStatus());
    // No row changed means the guard held the write back, or no row has this StatusID; both answer
    // TakenByOther, with a status that reports no failure.
    return update.numRowsAffected() > 0 ? TaskSave::Saved : TaskSave::TakenByOther;
}

} // namespace

std::optional<QList<TaskDayRow>> GetTheTasksByDate(const QDate& date, const QString& category, StoreStatus* status)
{
    QString sql = kSelectDay;
    // The text kind comes first because its placeholder sits in the JOIN, ahead of the date in the
    // WHERE clause; a category is added last.
    QVariantList values{kTaskTextKind, Vb::dbDate(date)};
    if (category != kTaskListAllCategories) {
        sql += QStringLiteral(" AND UPPER(s.Category) = UPPER(?)");
        values << category;
    }
    QSqlQuery query(Db::main());
    query.setForwardOnly(true);
    if (!Sql::execute(query, sql + kOrderDay, values)) {
        SetStoreStatus(status, StoreStatus::failed(QStringLiteral("GetTheTasks"), query.lastError()));
        return std::nullopt;
    }
    QList<TaskDayRow> rows;
    while (query.next()) {
        const qint32 id = query.value(0).toInt();
        // A new id starts a new task. Rows 12, 12, 13 give two entries, the first with both
        // chunks.
        if (rows.isEmpty() || rows.last().statusId != id) {
            TaskDayRow row;
            row.statusId = id;
            row.taskId = query.value(1).toInt();
            row.completed = text(query.value(2));
            row.category = text(query.value(3));
            row.description = text(query.value(4));
            row.initials = text(query.value(5));
            row.completedBy = text(query.value(6));
            row.completionDateTime = text(query.value(7));
            row.notes = text(query.value(8));
            rows.append(row);
        }
        // Done for each row, the first one included, since that row already carries chunk one. No
        // separator goes in because CutTaskDescription splits the text without dropping anything.
        rows.last().description += text(query.value(9));
    }
    // Read row by row, the list may also be cut on the way.
    if (query.lastError().isValid()) {
        // The rows read so far are discarded, so a caller can't take part of a list for the whole
        // day; an empty list means the day has no matching tasks.
        SetStoreStatus(status, StoreStatus::failed(QStringLiteral("GetTheTasks"),
                                                   LostConnection::listReadFailure(query.lastError())));
        return std::nullopt;
    }
    SetStoreStatus(status, StoreStatus());
    return rows;
}

std::optional<QList<TaskDayRow>> GetTheTasks(const QString& day, const QString& category, StoreStatus* status)
{
    const QDate today = Clock::today();
    // Only the exact word "Today" selects today. On 1 March 2024 anything else reads 29 February
    // 2024.
    return GetTheTasksByDate(day == kTaskListToday ? today : today.addDays(-1), category, status);
}

// The user's initials are stored even when 'completed' is false, so an open task with a saved note
// also belongs to that user until it is reset.
TaskSave UpdateTaskStatus(qint32 statusId, bool completed, const QString& notes, const QString& userInitials,
                          const QDateTime& now, StoreStatus* status)
{
    return writeState(statusId, completed, userInitials, notes, userInitials, now, status);
}

// Emptying CompletedBy opens the task to everyone again, as the guard accepts both NULL and blank.
TaskSave ResetTaskStatus(qint32 statusId, const QString& userInitials, const QDateTime& now, StoreStatus* status)
{
    return writeState(statusId, false, QString(), QString(), userInitials, now, status);
}

std::optional<qint32> InsertOneTimeTask(int sequence, const QString& category, const QString& description,
                                        const QString& initials, const QDate& today, StoreStatus* status)
{
    const QString procedure = QStringLiteral("InsertOneTimeTask");
    // Masking comes before the cut, so a card number lying across the cut is still seen whole.
    const TaskDescription cut = CutTaskDescription(MaskCardNumbers(description));
    if (cut.stored.isEmpty() || TrimBlanks(category).isEmpty()) {
        SetStoreStatus(status, StoreStatus::failed(procedure, QSqlError(QString(), QStringLiteral("The task is incomplete."),
                                                                        QSqlError::StatementError)));
        return std::nullopt;
    }
    // The lock keeps a second desk from taking the same id between the read and the insert.
    Transaction transaction(Db::main(), QStringLiteral("TaskStatus"));
    QSqlError error;
    qint32 id = 0;
    bool stored = false;
    if (transaction.isActive()) {
        const auto lowest =
            Sql::scalar(transaction.db(), QStringLiteral("SELECT MIN(TaskID) FROM TaskStatus"), {}, &error);
        if (lowest) {
            // MIN over an empty table yields NULL, taken as 0. Lowest 5, 0 or NULL gives -1;
            // lowest -3 gives -4.
            const qint32 m = Sql::isNull(*lowest) ? 0 : lowest->toInt();
            id = m < 1 ? m - 1 : -1;
            // An id comes back once its days are purged; what an old task left under it goes.
            stored = ReplaceTaskContinuation(transaction, id, cut.rest, &error) &&
                     Sql::exec(transaction.db(),
                               QStringLiteral("INSERT INTO TaskStatus (TaskID, Sequence, Category, Description, "
                                              "TaskDate, Initials, Completed) VALUES (?, ?, ?, ?, ?, ?, 'No')"),
                               {id, sequence, category, cut.stored, Vb::dbDate(today), initials}, &error) &&
                     transaction.commit();
        }
    }
    // 'error' stays empty when the transaction did not start, and may do so when the commit fails;
    // the connection's own last error is reported then.
    if (!stored) {
        SetStoreStatus(status, StoreStatus::failed(procedure, error.isValid() ? error : transaction.db().lastError()));
        return std::nullopt;
    }
    SetStoreStatus(status, StoreStatus());
    return id;
}
