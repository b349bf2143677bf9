#include "TaskStore.h"

#include <platform/Prompt.h>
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
    QSqlError error;
    if (!Sql::exec(Db::main(), QStringLiteral("DELETE FROM TaskStatus WHERE TaskDate < ?"),
                   {Vb::dbDate(today.addDays(-31))}, &error))
        return Db::errorNumber(error);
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

} // namespace

void BuildTodaysTasks(const QDate& today)
{
    Transaction transaction(Db::main());
    QSqlError error;
    if (copyDueTasks(transaction.db(), today, &error) && transaction.commit())
        return;
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("BuildTodaysTasks"), kModule, error.text());
}

bool BuildTodaysTasksOnce(Transaction& transaction, const QDate& today, QSqlError* error)
{
    const QSqlDatabase db = transaction.db();
    const auto rows = Sql::scalar(db, QStringLiteral("SELECT COUNT(StatusID) FROM TaskStatus WHERE TaskDate = ?"),
                                  {Vb::dbDate(today)}, error);
    if (!rows)
        return false;
    if (rows->toInt() > 0)
        return true;
    return Sql::exec(db, QStringLiteral("DELETE FROM TaskStatus WHERE TaskDate < ?"), {Vb::dbDate(today.addDays(-31))},
                     error) &&
           copyDueTasks(db, today, error);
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
