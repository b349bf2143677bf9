#include "DailyJobs.h"

#include <common/Files.h>
#include <contacts/TicklerStore.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <quickviewer/TaskStore.h>
#include <reservations/RowLimitStore.h>
#include <startup/OptionReaders.h>
#include <startup/modWhereDB.h>

namespace {

QString stamp(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

// Finishes the day's run: today's tasks, unless they exist already, and the mark that the run
// finished, in one transaction under the daily lock, so a run that dies before leaves neither
// and two runs never build the list twice.
void completeDailyRun(const QDate& today, const QDateTime& now)
{
    const QString day = Vb::dbDate(today);
    Transaction transaction(Db::main(), QStringLiteral("DailyJobs"));
    QSqlError error;
    if (transaction.isActive() && BuildTodaysTasksOnce(transaction, today, now, &error) &&
        Sql::exec(Db::main(), QStringLiteral("UPDATE GlobalValues SET DailyDone = ?, CheckTask = ''"), {day}, &error) &&
        transaction.commit())
        return;
    if (!error.isValid())
        error = Db::main().lastError();
    // Told once undone: the box holds no lock of the other desks' daily run.
    transaction.rollback();
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("BuildTodaysTasks"),
                               QStringLiteral("Module modDatabaseQV"), error.text());
}

} // namespace

bool ClaimDailyRun(const QDate& today, const QString& computerName, const QDateTime& now)
{
    const QString day = Vb::dbDate(today);
    Transaction transaction(Db::main());
    // Text times in this form compare in time order.
    QSqlQuery query =
        Sql::run(Db::main(),
                 QStringLiteral("UPDATE GlobalValues SET DailyDate = ?, CheckTask = ?, CheckTaskTime = ? "
                                "WHERE DailyDate IS NULL OR DailyDate <> ? "
                                "OR ((DailyDone IS NULL OR DailyDone <> ?) "
                                "AND (CheckTaskTime IS NULL OR CheckTaskTime < ?))"),
                 {day, computerName.left(50), stamp(now), day, day, stamp(now.addSecs(-60 * kStaleDailyClaimMinutes))});
    if (query.lastError().isValid()) {
        const QSqlError error = query.lastError();
        query.finish();
        transaction.rollback();
        Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("UpdateDailyDate"),
                                   QStringLiteral("Module modDatabase"), error.text());
        return false;
    }
    const bool won = query.numRowsAffected() > 0;
    return transaction.commit() && won;
}

bool RunDailyJobs(const DailyJobsContext& context)
{
    if (!ClaimDailyRun(context.today, context.computerName, context.now))
        return false;
    // Each job below may run again when a crash leaves the day unfinished: all of them only
    // remove what has expired or switch off what is due.
    DeleteTicklers(context.today);
    DeleteRowLimits(context.today);
    DeleteExpiredDocuments(context.today);
    if (context.inactivateNoLogon && context.inactivateStaff)
        context.inactivateStaff();
    if (context.maskedMode) {
        const QString program = context.networkPath + QStringLiteral("Departed");
        if (FileExists(program)) {
            if (context.startProgram)
                context.startProgram(program);
        } else {
            ReleaseMainSplash();
            Prompt::msgBox(QStringLiteral("The following required file is missing:\r\n") + program +
                               QStringLiteral("\r\n\r\nPlease call Tolvane Technical Support"),
                           Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("Missing Required File"));
        }
    }
    completeDailyRun(context.today, Clock::now());
    return true;
}
