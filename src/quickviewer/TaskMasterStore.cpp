/*
 * Keeps the recurring tasks: lists them, inserts or updates one, renumbers them and deletes one
 * with its day rows. A long description lives in two places, its first part in the TaskMaster row
 * and the rest as chunks in EvConText, so saving and deleting change both within one transaction.
 * RowVersion goes up with each update here, which lets a save based on an older reading be
 * noticed. The cutting and continuation helpers also serve one-time tasks, whose ids share the
 * same EvConText key and kind.
 */
#include "TaskMasterStore.h"

#include <common/TextChunkStore.h>
#include <common/SqlText.h>
#include <common/TextFormat.h>
#include <platform/db/Db.h>
#include <platform/db/LostConnection.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/CardNumbers.h>

#include <QSqlQuery>

namespace {

// MasterID ahead of e.Sequence keeps a task's chunks adjacent and in order, which GetTaskMasters
// needs to join them. The LEFT JOIN keeps tasks that have no continuation.
const QString kSelectMasters =
    QStringLiteral("SELECT m.MasterID, m.Recurrence, m.Sequence, m.Category, m.Initials, m.Description, m.TaskDoW, "
                   "m.TaskMonth, m.TaskDay, m.MessageGroup, m.MessageTime, e.NoteField, m.RowVersion FROM TaskMaster m "
                   "LEFT JOIN EvConText e ON e.EvConKey = m.MasterID AND e.EvConType = ? "
                   "ORDER BY m.Recurrence, UPPER(m.Category), m.Sequence, UPPER(m.Description), m.TaskMonth, "
                   "m.TaskDay, m.MasterID, e.Sequence");
// The ten columns stand in the same order as in kUpdateMaster, so one list of values serves both
// statements; change the order in both and in SaveTaskMaster together.
const QString kInsertMaster =
    QStringLiteral("INSERT INTO TaskMaster (Recurrence, Category, Description, Initials, TaskDoW, TaskMonth, TaskDay, "
                   "Sequence, MessageGroup, MessageTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING MasterID");
// Matches no row once the version has moved on since the task was read, so a stale edit cannot
// overwrite a newer one.
const QString kUpdateMaster =
    QStringLiteral("UPDATE TaskMaster SET Recurrence = ?, Category = ?, Description = ?, Initials = ?, TaskDoW = ?, "
                   "TaskMonth = ?, TaskDay = ?, Sequence = ?, MessageGroup = ?, MessageTime = ?, "
                   "RowVersion = RowVersion + 1 WHERE MasterID = ? AND RowVersion = ?");
const QString kMasterStored = QStringLiteral("SELECT 1 FROM TaskMaster WHERE MasterID = ?");
const QString kDeleteTaskText = QStringLiteral("DELETE FROM EvConText WHERE EvConKey = ? AND EvConType = ?");

// Sunday comes first because the index is also the position in the week mask. The names are stored
// joined, as in "MonWed", so their spelling is part of the stored data.
const QString kDayNames[7] = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                              QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                              QStringLiteral("Sat")};

QString text(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

// Wraps a refusal as a QSqlError so that callers receive it the same way as a database failure.
StoreStatus failed(const QString& procedure, const QString& reason)
{
    return StoreStatus::failed(procedure, QSqlError(QString(), reason, QSqlError::StatementError));
}

// What the store refuses whatever the window let through: a task that would never be due, or
// that has no description or category.
QString refusal(const TaskMaster& task)
{
    if (TrimBlanks(task.description).isEmpty())
        return QStringLiteral("The task has no description.");
    if (TrimBlanks(task.category).isEmpty())
        return QStringLiteral("The task has no category.");
    const TaskRecurrence& when = task.when;
    // Daily tasks are checked too, because EncodeRecurrence writes all seven names for them. A
    // weekly mask with no day chosen ends up empty and is refused here.
    if (task.recurrence == kRecurDaily || task.recurrence == kRecurWeekly)
        return when.taskDoW.isEmpty() ? QStringLiteral("The task has no day of the week.") : QString();
    // kLastDayOfMonth is accepted besides 1 to 31 as a marker of its own.
    if (task.recurrence == kRecurMonthly)
        return (when.taskDay >= 1 && when.taskDay <= 31) || when.taskDay == kLastDayOfMonth
                   ? QString()
                   : QStringLiteral("The day of the month is out of range.");
    // 2000 is a leap year, so 29 February passes and 30 February does not. The month is checked
    // first, so DaysInMonth is asked only about months 1 to 12.
    if (task.recurrence == kRecurYearly)
        return when.taskMonth >= 1 && when.taskMonth <= 12 && when.taskDay >= 1 &&
                       when.taskDay <= DaysInMonth(when.taskMonth, 2000)
                   ? QString()
                   : QStringLiteral("The date of the task is out of range.");
    return QStringLiteral("The recurrence is unknown.");
}

} // namespace

// The two parts joined give back the trimmed text exactly. A cut at 5 turns "Check doors" into
// "Check" and " doors"; the blank at the start of the rest must stay, since readers join the parts
// without a separator.
TaskDescription CutTaskDescription(const QString& text)
{
    const QString whole = TrimBlanks(text);
    if (whole.size() <= kTaskDescriptionLength)
        return {whole, QString()};
    const qsizetype cut = WholeCharacterCut(whole, 0, kTaskDescriptionLength);
    return {whole.left(cut), whole.mid(cut)};
}

// The old chunks go even when there is no new rest, otherwise a shortened description would read
// back with its former ending. The caller commits, so this and the task's own row take effect
// together.
bool ReplaceTaskContinuation(Transaction& transaction, qint32 taskId, const QString& rest, QSqlError* error)
{
    return Sql::exec(transaction.db(), kDeleteTaskText, {taskId, kTaskTextKind}, error) &&
           (rest.isEmpty() || InsertECTAsCut(transaction, taskId, kTaskTextKind, rest, error));
}

// Sets only the fields the recurrence uses and leaves the others at their defaults, so switching a
// task from yearly to weekly carries no old date along. An unknown recurrence gets defaults
// throughout, and SaveTaskMaster refuses it.
TaskRecurrence EncodeRecurrence(const QString& recurrence, const QString& weekMask, int month, int day)
{
    TaskRecurrence when;
    if (recurrence == kRecurDaily) {
        for (const QString& name : kDayNames)
            when.taskDoW += name;
    } else if (recurrence == kRecurWeekly) {
        // "0101000" gives "MonWed". Positions missing from a short mask count as not chosen, and
        // those past the seventh are ignored.
        for (int i = 0; i < 7 && i < weekMask.size(); ++i) {
            if (weekMask.at(i) == QLatin1Char('1'))
                when.taskDoW += kDayNames[i];
        }
    } else if (recurrence == kRecurMonthly) {
        when.taskDay = day;
    } else if (recurrence == kRecurYearly) {
        when.taskMonth = month;
        when.taskDay = day;
    }
    return when;
}

std::optional<QList<TaskMaster>> GetTaskMasters(StoreStatus* status)
{
    QSqlQuery query(Db::main());
    query.setForwardOnly(true);
    if (!Sql::execute(query, kSelectMasters, {kTaskTextKind})) {
        SetStoreStatus(status, StoreStatus::failed(QStringLiteral("GetTaskMasters"), query.lastError()));
        return std::nullopt;
    }
    QList<TaskMaster> tasks;
    while (query.next()) {
        const qint32 id = query.value(0).toInt();
        // A task with a continuation of several chunks comes as one row per chunk.
        if (tasks.isEmpty() || tasks.last().masterId != id) {
            TaskMaster task;
            task.masterId = id;
            task.recurrence = text(query.value(1));
            task.sequence = query.value(2).toInt();
            task.category = text(query.value(3));
            task.initials = text(query.value(4));
            task.description = text(query.value(5));
            task.when = {text(query.value(6)), query.value(7).toInt(), query.value(8).toInt()};
            task.messageGroup = text(query.value(9));
            task.messageTime = text(query.value(10));
            // Must travel with the task back to SaveTaskMaster, which compares it with the stored
            // version.
            task.rowVersion = query.value(12).toInt();
            tasks.append(task);
        }
        // Outside the test above, so the first chunk is appended as well as the later ones.
        tasks.last().description += text(query.value(11));
    }
    // Read row by row, the list may also be cut on the way.
    if (query.lastError().isValid()) {
        // A list cut short is reported as a failure and its rows dropped, not returned as if
        // complete.
        SetStoreStatus(status, StoreStatus::failed(QStringLiteral("GetTaskMasters"),
                                                   LostConnection::listReadFailure(query.lastError())));
        return std::nullopt;
    }
    SetStoreStatus(status, StoreStatus());
    return tasks;
}

std::optional<qint32> SaveTaskMaster(const TaskMaster& task, StoreStatus* status)
{
    const QString procedure = QStringLiteral("SaveTaskMaster");
    // Checked before the transaction opens, so a refused task touches nothing in the database.
    if (const QString reason = refusal(task); !reason.isEmpty()) {
        SetStoreStatus(status, failed(procedure, reason));
        return std::nullopt;
    }
    // A card number typed into a task is never kept in the clear.
    const TaskDescription description = CutTaskDescription(MaskCardNumbers(task.description));
    const QVariantList values{task.recurrence,   task.category,       description.stored, task.initials,
                              task.when.taskDoW, task.when.taskMonth, task.when.taskDay,  task.sequence,
                              task.messageGroup, task.messageTime};
    Transaction transaction(Db::main());
    QSqlError error;
    qint32 id = task.masterId;
    bool stored = false;
    if (id == 0) {
        const auto newId = Sql::insertId(transaction.db(), kInsertMaster, values, &error);
        stored = newId.has_value();
        id = newId ? qint32(*newId) : 0;
    } else {
        // The id and the version read earlier are appended to the shared values to fill the WHERE
        // clause of kUpdateMaster.
        const RowVersion::Write written = RowVersion::update(
            transaction.db(), kUpdateMaster, QVariantList(values) << id << task.rowVersion, kMasterStored, id, &error);
        // Gone gets its own message here so that the user learns the task was deleted.
        if (written == RowVersion::Write::Gone)
            error = QSqlError(QString(), QStringLiteral("The task has been deleted by another user."),
                              QSqlError::StatementError);
        stored = written == RowVersion::Write::Saved;
    }
    // The continuation comes after the row because a new task has no id to file it under until the
    // insert has run. The commit is reached only when both steps succeeded.
    if (!stored || !ReplaceTaskContinuation(transaction, id, description.rest, &error) || !transaction.commit()) {
        if (!error.isValid())
            error = transaction.db().lastError();
        SetStoreStatus(status, StoreStatus::failed(procedure, error));
        return std::nullopt;
    }
    SetStoreStatus(status, StoreStatus());
    return id;
}

// Renumbers each group of the same category and recurrence in steps of ten, leaving room to place
// a task between two others. Sequences 5, 5, 12 become 10, 20, 30, the tie settled by MasterID.
// Each update raises RowVersion, so a task opened for editing before this must be read again
// before it can be saved.
bool ResequenceTasks(StoreStatus* status)
{
    const QString procedure = QStringLiteral("ResequenceTasks");
    Transaction transaction(Db::main());
    QSqlError error;
    QSqlQuery query =
        Sql::run(transaction.db(), QStringLiteral("SELECT MasterID, Category, Recurrence FROM TaskMaster "
                                                  "ORDER BY UPPER(Category), UPPER(Recurrence), Sequence, MasterID"));
    error = query.lastError();
    // The new numbers are collected first and written afterwards, so no update changes Sequence
    // while the query ordered by it is still being walked.
    QList<std::pair<qint32, int>> numbers;
    QString previous;
    int counter = 0;
    while (!error.isValid() && query.next()) {
        // Upper case matches the ORDER BY, so "Front" and "FRONT" count as one group. The line
        // feed keeps category "AB" with recurrence "C" apart from "A" with "BC".
        const QString group = text(query.value(1)).toUpper() + QLatin1Char('\n') + text(query.value(2)).toUpper();
        if (numbers.isEmpty() || group != previous)
            counter = 0;
        previous = group;
        counter += 10;
        numbers.append({query.value(0).toInt(), counter});
    }
    for (const auto& [id, number] : numbers) {
        // The first failed update ends the work; the commit below is then skipped, so the numbers
        // are not left half changed.
        if (error.isValid())
            break;
        Sql::exec(transaction.db(),
                  QStringLiteral("UPDATE TaskMaster SET Sequence = ?, RowVersion = RowVersion + 1 WHERE MasterID = ?"),
                  {number, id}, &error);
    }
    if (error.isValid() || !transaction.commit()) {
        SetStoreStatus(status, StoreStatus::failed(procedure, error.isValid() ? error : transaction.db().lastError()));
        return false;
    }
    SetStoreStatus(status, StoreStatus());
    return true;
}

// Removes the task from the day lists as well, past days included, since TaskStatus rows carry the
// master's id as TaskID. The steps stop at the first failure and only a full run is committed.
// RowVersion is not compared, so a change saved by someone else meanwhile does not hold the
// deletion back.
bool DeleteTaskMaster(qint32 masterId, StoreStatus* status)
{
    Transaction transaction(Db::main());
    QSqlError error;
    const QSqlDatabase db = transaction.db();
    if (Sql::exec(db, QStringLiteral("DELETE FROM TaskStatus WHERE TaskID = ?"), {masterId}, &error) &&
        Sql::exec(db, kDeleteTaskText, {masterId, kTaskTextKind}, &error) &&
        Sql::exec(db, QStringLiteral("DELETE FROM TaskMaster WHERE MasterID = ?"), {masterId}, &error) &&
        transaction.commit()) {
        SetStoreStatus(status, StoreStatus());
        return true;
    }
    SetStoreStatus(status, StoreStatus::failed(QStringLiteral("DeleteTaskMaster"),
                                               error.isValid() ? error : transaction.db().lastError()));
    return false;
}
