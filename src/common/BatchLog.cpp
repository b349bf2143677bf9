#include "BatchLog.h"

#include "ActivityLog.h"
#include "Clock.h"

#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/Transaction.h>

QString AuditLine(const QString& action)
{
    return QStringLiteral("User: ") + gConciergeName + action + QStringLiteral(" on: ") +
           Vb::auditDateText(Clock::now()) + QStringLiteral(" at PC Named: ") + gComputerName;
}

BatchLines AuditBatchLines(const QString& doing, const QString& done, const QString& what)
{
    return {AuditLine(doing + what + QStringLiteral(", about to commit")), AuditLine(done + what),
            AuditLine(doing + what + QStringLiteral(", not committed: nothing of it changed"))};
}

bool CommitBetweenLines(const BatchLines& lines, const std::function<bool()>& commit)
{
    WriteActivityLog(lines.committing);
    const bool committed = commit();
    WriteActivityLog(committed ? lines.committed : lines.notCommitted);
    return committed;
}

bool CommitBetweenLines(const BatchLines& lines, Transaction& transaction)
{
    return CommitBetweenLines(lines, [&transaction] { return transaction.commit(); });
}
