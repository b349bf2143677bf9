#include "TaskStore.h"

#include <messages/MessageStore.h>
#include <platform/Prompt.h>
#include <startup/BuiltInAccounts.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

namespace {

const QString kModule = QStringLiteral("Module modDatabaseQV");

std::optional<qint32> countDayRows(const QString& day)
{
    QSqlError error;
    const auto count = Sql::scalar(
        Db::main(), QStringLiteral("SELECT COUNT(StatusID) FROM TaskStatus WHERE TaskDate = ?"), {day}, &error);
    if (!count || error.isValid())
        return std::nullopt;
    return count->toInt();
}

// Takes the claim while it is free (or already ours); true when this workstation holds it.
bool claimBuild(const QString& computerName)
{
    Transaction transaction(Db::main());
    QSqlQuery query = Sql::run(Db::main(),
                               QStringLiteral("UPDATE GlobalValues SET CheckTask = ? "
                                              "WHERE CheckTask IS NULL OR CheckTask = '' OR CheckTask = ?"),
                               {computerName, computerName});
    if (query.lastError().isValid())
        return false;
    const bool won = query.numRowsAffected() > 0;
    return transaction.commit() && won;
}

const QString kDayNames[] = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
                             QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};

// Deletes the day rows dated more than 31 days back. A one-time task's id is taken again once
// its days are gone, so its text goes with them.
bool purgeOldDays(const QSqlDatabase& db, const QDate& today, QSqlError* error)
{
    const QString oldest = Vb::dbDate(today.addDays(-31));
    return Sql::exec(db,
                     QStringLiteral("DELETE FROM EvConText WHERE EvConType = 'T' AND EvConKey < 0 AND EvConKey IN "
                                    "(SELECT TaskID FROM TaskStatus WHERE TaskDate < ?)"),
                     {oldest}, error) &&
           Sql::exec(db, QStringLiteral("DELETE FROM TaskStatus WHERE TaskDate < ?"), {oldest}, error);
}

} // namespace

qint32 CheckTodaysTasks(int mode, const QString& computerName, const QDate& today)
{
    const auto count = countDayRows(Vb::dbDate(today));
    if (!count)
        return 0;
    if (*count != 0)
        return *count;
    if (mode == 1)
        return claimBuild(computerName) ? 0 : kTaskClaimHeldElsewhere;
    const auto holder = Sql::scalar(Db::main(), QStringLiteral("SELECT CheckTask FROM GlobalValues"));
    if (!holder)
        return 0;
    return holder->toString() == computerName ? 0 : kTaskClaimHeldElsewhere;
}

qint32 PurgeOldTaskStatus(const QDate& today)
{
    Transaction transaction(Db::main());
    QSqlError error;
    if (!purgeOldDays(transaction.db(), today, &error) || !transaction.commit())
        return Db::errorNumber(error.isValid() ? error : transaction.db().lastError());
    return 0;
}

namespace {

// Copies the master tasks due on the day into its day list, on the transaction's connection.
bool copyDueTasks(const QSqlDatabase& db, const QDate& today, QSqlError* error)
{
    const int day = today.day();
    QString sql = QStringLiteral("SELECT MasterID, Sequence, Category, Description, Initials FROM TaskMaster "
                                 "WHERE TaskDoW LIKE ? OR (Recurrence = 'Monthly' AND TaskDay = ?) "
                                 "OR (TaskMonth = ? AND TaskDay = ?)");
    const QString dayName = QStringLiteral("%") + kDayNames[today.dayOfWeek() - 1] + QStringLiteral("%");
    const QVariantList params{dayName, day, today.month(), day};
    // 99 stands for the last day of every month.
    if (day == today.daysInMonth())
        sql += QStringLiteral(" OR TaskDay = 99");
    sql += QStringLiteral(" ORDER BY Category, Sequence");

    QSqlQuery due = Sql::run(db, sql, params);
    *error = due.lastError();
    while (!error->isValid() && due.next()) {
        Sql::exec(db,
                  QStringLiteral("INSERT INTO TaskStatus (TaskID, Sequence, Category, Description, TaskDate, Initials, "
                                 "Completed) VALUES (?, ?, ?, ?, ?, ?, 'No')"),
                  {due.value(0), due.value(1).toInt(), due.value(2).toString(), due.value(3).toString(),
                   Vb::dbDate(today), due.value(4).toString()},
                  error);
    }
    return !error->isValid();
}

QString text(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

// Queues a reminder for each due task that names a recipient, in the order of the day list;
// each reminder is created one minute after the one before, so copies stay told apart.
bool queueReminders(Transaction& transaction, const QDate& today, const QDateTime& now, QSqlError* error)
{
    const QString day = Vb::dbDate(today);
    QSqlQuery reminders = Sql::run(transaction.db(),
                                   QStringLiteral("SELECT m.MessageGroup, m.MessageTime, s.Description "
                                                  "FROM TaskStatus s JOIN TaskMaster m ON m.MasterID = s.TaskID "
                                                  "WHERE s.TaskDate = ? ORDER BY s.Category, s.Sequence, s.StatusID"),
                                   {day});
    *error = reminders.lastError();
    struct Reminder
    {
        QString recipient, time, description;
    };
    QList<Reminder> due;
    while (!error->isValid() && reminders.next()) {
        const QString recipient = text(reminders.value(0)).trimmed();
        if (!recipient.isEmpty())
            due.append({recipient, text(reminders.value(1)), text(reminders.value(2))});
    }
    if (error->isValid())
        return false;
    int k = 0;
    for (const Reminder& reminder : due) {
        ++k;
        if (!InsertTaskMessage(transaction, day + QLatin1Char(' ') + reminder.time, MessageTime(now.addSecs(60 * k)),
                               reminder.recipient, kTaskReminderLead + reminder.description, error))
            return false;
    }
    return true;
}

// Tells every user with tasks assigned today, once, to look at the task list.
bool noticeAssignedUsers(Transaction& transaction, const QDate& today, const QDateTime& now, QSqlError* error)
{
    QSqlQuery assigned = Sql::run(transaction.db(),
                                  QStringLiteral("SELECT DISTINCT z.Zedodidur FROM TaskStatus s "
                                                 "JOIN Zedodidur z ON UPPER(z.Initials) = UPPER(s.Initials) "
                                                 "WHERE s.TaskDate = ? AND TRIM(s.Initials) <> '' ORDER BY z.Zedodidur"),
                                  {Vb::dbDate(today)});
    *error = assigned.lastError();
    MessageCopies notice;
    notice.sentFrom = kTaskMessageSender;
    notice.deliveryTime = MessageTime(now);
    notice.createTime = notice.deliveryTime;
    notice.text = kTaskNoticeText;
    while (!error->isValid() && assigned.next()) {
        const QString name = text(assigned.value(0));
        if (!name.isEmpty() && !IsBuiltInAccount(name))
            notice.recipients << name;
    }
    return !error->isValid() && StoreMessageCopies(transaction, notice, error).has_value();
}

} // namespace

bool InsertTaskMessage(Transaction& transaction, const QString& msgDateTime, const QString& createDateTime,
                       const QString& recipient, const QString& text, QSqlError* error)
{
    MessageCopies copies;
    copies.deliveryTime = msgDateTime;
    copies.createTime = createDateTime;
    copies.text = text;
    if (recipient.startsWith(QLatin1Char('*'))) {
        copies.sentFrom = kTaskMessageSender + kGroupMark;
        // Only the exact entry means everybody; any other starred entry names a message group.
        const auto names = recipient == kAllUsersRecipient
                               ? MessageRecipients(recipient, error)
                               : MessageRecipients(recipient, error, GroupMembers::UnrestrictedOnly);
        if (!names)
            return false;
        copies.recipients = *names;
    } else {
        copies.sentFrom = kTaskMessageSender;
        copies.recipients = {recipient};
    }
    copies.recipients.removeIf([](const QString& name) { return IsBuiltInAccount(name); });
    return StoreMessageCopies(transaction, copies, error).has_value();
}

qint32 CountOpenTasksToday(const QDate& today)
{
    const auto count = Sql::scalar(
        Db::main(), QStringLiteral("SELECT COUNT(StatusID) FROM TaskStatus WHERE TaskDate = ? AND Completed = 'No'"),
        {Vb::dbDate(today)});
    return count ? count->toInt() : 0;
}

void BuildTodaysTasks(const QDate& today, const QDateTime& now)
{
    Transaction transaction(Db::main());
    QSqlError error;
    if (copyDueTasks(transaction.db(), today, &error) && queueReminders(transaction, today, now, &error) &&
        noticeAssignedUsers(transaction, today, now, &error) && transaction.commit())
        return;
    transaction.rollback();
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("BuildTodaysTasks"), kModule, error.text());
}

bool BuildTodaysTasksOnce(Transaction& transaction, const QDate& today, const QDateTime& now, QSqlError* error)
{
    const QSqlDatabase db = transaction.db();
    const auto rows = Sql::scalar(db, QStringLiteral("SELECT COUNT(StatusID) FROM TaskStatus WHERE TaskDate = ?"),
                                  {Vb::dbDate(today)}, error);
    if (!rows)
        return false;
    if (rows->toInt() > 0)
        return true;
    return purgeOldDays(db, today, error) && copyDueTasks(db, today, error) && queueReminders(transaction, today, now, error) &&
           noticeAssignedUsers(transaction, today, now, error);
}

void UpdateCheckTask()
{
    QSqlError error;
    if (!Sql::exec(Db::main(), QStringLiteral("UPDATE GlobalValues SET CheckTask = ''"), {}, &error))
        Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("UpdateCheckTask"), kModule, error.text());
}

void DeleteExpiredDocuments(const QDate& today)
{
    const QString day = Vb::dbDate(today);
    Transaction transaction(Db::main());
    if (Sql::exec(Db::main(),
                  QStringLiteral("DELETE FROM DocsRead WHERE DocumentID IN "
                                 "(SELECT DocumentID FROM Documents WHERE ExpirationDate <= ?)"),
                  {day}) &&
        Sql::exec(Db::main(), QStringLiteral("DELETE FROM Documents WHERE ExpirationDate <= ?"), {day}))
        transaction.commit();
}
