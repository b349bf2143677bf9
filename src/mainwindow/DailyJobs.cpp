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

#include <QThread>

bool ClaimDailyRun(const QDate& today)
{
    const QString day = Vb::dbDate(today);
    Transaction transaction(Db::main());
    // A build claim still standing from an earlier day belongs to a run that never finished.
    QSqlQuery query = Sql::run(Db::main(),
                               QStringLiteral("UPDATE GlobalValues SET DailyDate = ?, CheckTask = '' "
                                              "WHERE DailyDate IS NULL OR DailyDate <> ?"),
                               {day, day});
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("UpdateDailyDate"),
                                   QStringLiteral("Module modDatabase"), query.lastError().text());
        return false;
    }
    const bool won = query.numRowsAffected() > 0;
    return transaction.commit() && won;
}

bool RunDailyJobs(const DailyJobsContext& context)
{
    if (GetDailyDate() == Vb::dbDate(context.today))
        return false;
    if (!ClaimDailyRun(context.today))
        return false;

    qint32 result = CheckTodaysTasks(1, context.computerName, context.today);
    if (result == 0) {
        if (context.claimWaitMs > 0)
            QThread::msleep(static_cast<unsigned long>(context.claimWaitMs));
        result = CheckTodaysTasks(2, context.computerName, context.today);
        if (result == 0) {
            PurgeOldTaskStatus(context.today);
            BuildTodaysTasks(context.today);
        }
    }
    DeleteTicklers(context.today);
    DeleteRowLimits(context.today);
    DeleteExpiredDocuments(context.today);
    if (context.inactivateNoLogon && context.inactivateStaff)
        context.inactivateStaff();
    if (context.maskedMode) {
        const QString program = context.networkPath + QStringLiteral("Departed.exe");
        if (FileExists(program)) {
            if (context.startProgram)
                context.startProgram(program);
        } else {
            ReleaseMainSplash();
            Prompt::msgBox(QStringLiteral("The following required file is missing:\r\n") + program
                               + QStringLiteral("\r\n\r\nPlease call Tolvane Technical Support"),
                           Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("Missing Required File"));
        }
    }
    UpdateCheckTask();
    return true;
}
