#include "TryLimits.h"

#include "FailedLogonRows.h"
#include "Globals.h"
#include "LogonRecords.h"

#include <common/ActivityLog.h>
#include <common/Clock.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QDateTime>

#include <optional>

namespace {

const QString kCountSiteRows =
    QStringLiteral("SELECT COUNT(*) FROM FailedLogOns WHERE MsgSource = ? AND ") + FailedLogonRows::kWithinCondition;
// A row written before LogonKey existed names the account in LogonName as it was stored.
const QString kCountAccountRows = kCountSiteRows + QStringLiteral(" AND (LogonKey = ? OR (LogUtc IS NULL AND "
                                                                  "UPPER(LogonName) = ?))");

// The rows of one source that count now: those of the lock time back from now, so the count of
// wrong tries starts afresh once a lock has passed (now by the shared clock).
std::optional<int> rowsSince(const QSqlDatabase& db, const TryLimit& limit, const char* source, const QDateTime& now,
                             QSqlError* error)
{
    QVariantList values{QLatin1String(source)};
    values << FailedLogonRows::withinValues(now, kAdministratorLockMinutes);
    const bool perAccount = limit.scope == TryScope::Account;
    if (perAccount)
        values << FailedLogonRows::keyOf(gUserProfile) << FailedLogonRows::earlierRowNameOf(gUserProfile);
    const auto count = Sql::scalar(db, perAccount ? kCountAccountRows : kCountSiteRows, values, error);
    return count ? std::optional<int>(count->toInt()) : std::nullopt;
}

bool insertRow(const QSqlDatabase& db, const char* source, const QDateTime& now, QSqlError* error)
{
    // The logged-on account's name, a name on record: kept whole.
    return FailedLogonRows::insert(db, now, FailedLogonRows::utcOf(now), QLatin1String(source), gUserProfile,
                                   gUserProfile, QString(), error);
}

void reportFailure(const TryLimit& limit, const QSqlError& error)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), QLatin1String(limit.procedure),
                               QStringLiteral("Module modCommon"), error.text());
}

} // namespace

QStringList TryLockSources()
{
    QStringList sources;
    for (const TryLimit* limit : kTryLimits)
        sources << QLatin1String(limit->lockSource);
    return sources;
}

bool TryLockedOut(const TryLimit& limit)
{
    QSqlError error;
    const std::optional<QDateTime> now = FailedLogonRows::sharedNow(Db::main(), &error);
    const std::optional<int> locks = now ? rowsSince(Db::main(), limit, limit.lockSource, *now, &error) : std::nullopt;
    if (!locks)
        reportFailure(limit, error);
    return locks.value_or(0) > 0;
}

TryOutcome LimitedTry(const TryLimit& limit, const std::function<bool()>& accepted)
{
    Transaction transaction(Db::main(), QLatin1String(limit.procedure));
    const QSqlDatabase db = transaction.db();
    QSqlError error;
    // Told once undone, so the box holds no lock of the other desks' tries.
    const auto failed = [&] {
        const QSqlError failure = error.isValid() ? error : db.lastError();
        transaction.rollback();
        reportFailure(limit, failure);
        return TryOutcome::Failed;
    };

    // Read once the lock was had, so a program that held it before never stamped later.
    const std::optional<QDateTime> shared =
        transaction.isActive() ? FailedLogonRows::sharedNow(db, &error) : std::nullopt;
    if (!shared)
        return failed();
    const QDateTime now = *shared;
    const std::optional<int> locks = rowsSince(db, limit, limit.lockSource, now, &error);
    if (!locks)
        return failed();
    if (*locks > 0)
        return TryOutcome::LockedOut;
    if (accepted())
        return TryOutcome::Accepted;

    if (limit.activity)
        WriteActivityLog(QStringLiteral("User: ") + gConciergeName + QLatin1String(limit.activity) +
                         QStringLiteral(" on: ") + Vb::auditDateText(Clock::now()) + QStringLiteral(" at PC Named: ") +
                         gComputerName);
    std::optional<int> wrongTries;
    if (insertRow(db, limit.wrongSource, now, &error))
        wrongTries = rowsSince(db, limit, limit.wrongSource, now, &error);
    if (!wrongTries)
        return failed();
    const bool lockNow = *wrongTries >= kWrongTries;
    if (lockNow && !insertRow(db, limit.lockSource, now, &error))
        return failed();
    if (!transaction.commit())
        return failed();
    return lockNow ? TryOutcome::LockedNow : TryOutcome::Wrong;
}
