#include "LogonRecords.h"

#include "BuiltInAccounts.h"
#include "FailedLogonRows.h"
#include "Globals.h"
#include "LogonState.h"
#include "Options.h"
#include "PasswordHash.h"
#include "StaffAccountsLock.h"

#include <common/ActivityLog.h>
#include <common/Clock.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>
#include <functional>

namespace {

const QString kModule = QStringLiteral("Module modWhereDB");

QString nowStamp()
{
    return Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

void reportError(const QSqlError& error, const QString& procedure, const QString& module = kModule)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), procedure, module, error.text());
}

// The rows of a logon name are written and counted under a lock of that name taken by every
// program, each stamped by the shared clock after the name's rows before it, so a good logon, a
// lock-out or a lock ends exactly the failures before it, even within one millisecond. A stamp
// further ahead than the allowance is no row "before" anything: a clock that ran ahead once must
// not push the name's later rows, and its locks, into the future.
const QString kLogonRowsLock = QStringLiteral("FailedLogOns");
const QString kLastLogonRow = QStringLiteral(
    "SELECT MAX(LogUtc) FROM FailedLogOns WHERE LogonKey = ? AND MsgSource IN ('U', 'G', 'I', 'L') AND LogUtc <= ?");
// Failed logons ("U") after the name's last good logon ("G"), lock-out ("I") or lock ("L"). Rows
// written before LogUtc existed do not count: the program that wrote them counted only within one
// run, and counting them now would lock an account out at its first mistake.
const QString kFailedInARow = QStringLiteral(
    "SELECT COUNT(*) FROM FailedLogOns WHERE MsgSource = 'U' AND LogonKey = ? AND LogUtc <= ? AND LogUtc > "
    "COALESCE((SELECT MAX(LogUtc) FROM FailedLogOns WHERE LogonKey = ? AND MsgSource IN ('G', 'I', 'L') "
    "AND LogUtc <= ?), -1)");
const QString kLockInForce = QStringLiteral("SELECT 1 FROM FailedLogOns WHERE MsgSource = 'L' AND ") +
                             FailedLogonRows::kWithinCondition +
                             QStringLiteral(" AND (LogonKey = ? OR (LogUtc IS NULL AND UPPER(LogonName) = ?))");
const QString kInactivate = QStringLiteral(
    "UPDATE Zedodidur SET Password = ?, Status = 'I', RowVersion = RowVersion + 1 WHERE UserProfile = ?");

QString nameLock(const QString& logonName)
{
    return kLogonRowsLock + QLatin1Char(':') + FailedLogonRows::keyOf(logonName);
}

qint64 latestCounted(const QDateTime& now)
{
    return FailedLogonRows::utcOf(now) + FailedLogonRows::kAheadAllowanceMs;
}

std::optional<int> failedInARow(const QSqlDatabase& db, const QString& logonName, const QDateTime& now,
                                QSqlError* error)
{
    const QString key = FailedLogonRows::keyOf(logonName);
    const qint64 latest = latestCounted(now);
    const auto count = Sql::scalar(db, kFailedInARow, {key, latest, key, latest}, error);
    return count ? std::optional<int>(count->toInt()) : std::nullopt;
}

std::optional<bool> lockInForce(const QSqlDatabase& db, const QString& logonName, const QDateTime& now,
                                QSqlError* error)
{
    QVariantList values = FailedLogonRows::withinValues(now, kAdministratorLockMinutes);
    values << FailedLogonRows::keyOf(logonName) << FailedLogonRows::earlierRowNameOf(logonName);
    const auto found = Sql::scalar(db, kLockInForce, values, error);
    if (error->isValid())
        return std::nullopt;
    return found.has_value();
}

} // namespace

// The transaction of one name's rows, and the shared clock's now read once the lock was had.
struct LogonNameRows
{
    explicit LogonNameRows(const QString& name)
        : typedName(name), logonName(name.trimmed()), transaction(Db::main(), nameLock(logonName))
    {
        if (transaction.isActive())
            now = FailedLogonRows::sharedNow(transaction.db(), &error);
        if (!now && !error.isValid())
            error = transaction.db().lastError();
    }

    bool begun() const { return now.has_value(); }
    QSqlDatabase db() const { return transaction.db(); }

    // A row counted for 'name', keeping 'kept' of it (the name itself when it is on record).
    bool insertRow(const QString& source, const QString& name, const QString& kept, const QString& mask)
    {
        if (!begun() || error.isValid())
            return false;
        qint64 utc = FailedLogonRows::utcOf(*now);
        const QString key = FailedLogonRows::keyOf(name);
        if (!key.isEmpty()) {
            const auto last = Sql::scalar(db(), kLastLogonRow, {key, latestCounted(*now)}, &error);
            if (error.isValid())
                return false;
            if (last && !Sql::isNull(*last))
                utc = std::max(utc, last->toLongLong() + 1);
        }
        return FailedLogonRows::insert(db(), *now, utc, source, name, kept, mask, &error);
    }

    // A failed attempt, counted for the name as typed: of the password typed, often a real password
    // slightly mistyped, nothing reversible is kept (EncPW stays empty), and of the name only what
    // could be a name on record, as the activity log keeps it too.
    bool recordFailure(const QString& source, const QString& typedPassword)
    {
        const QString mask =
            typedPassword.trimmed().isEmpty() ? QString() : QString(typedPassword.size(), QLatin1Char('X'));
        if (!begun() || error.isValid())
            return false;
        const std::optional<QStringList> names = FailedLogonRows::namesOnRecord(db(), &error);
        if (!names)
            return false;
        keptName = FailedLogonRows::keptNameOf(typedName, *names);
        return insertRow(source, typedName, keptName, mask);
    }

    bool inactivate()
    {
        return Sql::exec(db(), kInactivate, {StorePassword(logonName), logonName}, &error) &&
               insertRow(QStringLiteral("I"), logonName, logonName, QString());
    }

    // Counts the name's failures and locks it out at the maximum; nothing when the count cannot be
    // had (the failure itself was not recorded either).
    std::optional<LogonLockOut> applyLockOut()
    {
        if (!gInactivateFailedLogons || logonName.isEmpty())
            return LogonLockOut::None;
        if (!begun() || error.isValid())
            return std::nullopt;
        const std::optional<int> failures = failedInARow(db(), logonName, *now, &error);
        if (!failures)
            return std::nullopt;
        const qint32 maximum = gMaxLogonAttempts;
        if (*failures < maximum)
            return *failures >= maximum - 1 ? LogonLockOut::NextLocks : LogonLockOut::None;
        if (!transaction.lock(kStaffAccountsLock, &error))
            return std::nullopt;
        if (IsLastActiveAdministrator(logonName))
            return insertRow(QStringLiteral("L"), logonName, logonName, QString())
                       ? std::optional(LogonLockOut::AdministratorLocked)
                       : std::nullopt;
        return inactivate() ? std::optional(LogonLockOut::Inactivated) : std::nullopt;
    }

    // Commits; a failure (of the step or the commit) shows its box after the rollback, once.
    bool finish(const QString& procedure)
    {
        if (finished)
            return false;
        finished = true;
        if (begun() && !error.isValid() && transaction.commit())
            return true;
        const QSqlError failure = error.isValid() ? error : db().lastError();
        transaction.rollback();
        reportError(failure, procedure);
        return false;
    }

    // The failure recorded, as its row keeps the name.
    void writeActivity(const QString& source) const
    {
        if (source != QLatin1String("S"))
            WriteActivityLog(QStringLiteral("User: ") + keptName + QStringLiteral("  Failed Logon attempt on: ") +
                             Vb::auditDateText(Clock::now()) + QStringLiteral(" at PC Named: ") + gComputerName);
    }

    const QString typedName;
    const QString logonName;
    // What the failure's row and log line keep of the name typed (recordFailure).
    QString keptName;
    Transaction transaction;
    std::optional<QDateTime> now;
    QSqlError error;
    bool finished = false;
};

LogonNameStep::LogonNameStep(const QString& typedName) : m_rows(std::make_unique<LogonNameRows>(typedName)) {}

LogonNameStep::~LogonNameStep() = default;

bool LogonNameStep::begun() const
{
    return m_rows->begun();
}

bool LogonNameStep::lockedOut()
{
    if (!m_rows->begun())
        return false;
    return lockInForce(m_rows->db(), m_rows->logonName, *m_rows->now, &m_rows->error).value_or(false);
}

LogonLockOut LogonNameStep::fail(const QString& source, const QString& typedPassword)
{
    std::optional<LogonLockOut> lockOut;
    if (m_rows->recordFailure(source, typedPassword))
        lockOut = m_rows->applyLockOut();
    if (!m_rows->finish(QStringLiteral("InsertFailedLogons")))
        return LogonLockOut::None;
    m_rows->writeActivity(source);
    return lockOut.value_or(LogonLockOut::None);
}

void LogonNameStep::end()
{
    // A step that never began holds nothing to end, and its failure is no failure of the logon.
    if (m_rows->begun())
        m_rows->finish(QStringLiteral("ValidateLogon"));
}

bool IsReservedAccountName(const QString& displayName)
{
    return IsBuiltInAccount(displayName);
}

void InsertFailedLogons(const QString& source, const QString& typedName, const QString& typedPassword)
{
    LogonNameRows rows(typedName);
    rows.recordFailure(source, typedPassword);
    if (rows.finish(QStringLiteral("InsertFailedLogons")))
        rows.writeActivity(source);
}

void InactivateUser(const QString& logonName)
{
    LogonNameRows rows(logonName);
    rows.inactivate();
    rows.finish(QStringLiteral("InactivateUser"));
}

bool IsLastActiveAdministrator(const QString& logonName)
{
    const auto others = Sql::scalar(
        Db::main(),
        QStringLiteral("SELECT COUNT(*) FROM Zedodidur WHERE Authorized = 1 AND Status = 'A' AND UserProfile <> ? "
                       "AND UPPER(Zedodidur) NOT IN (?, ?)"),
        {logonName.trimmed(), SupportAccountNames().at(0), SupportAccountNames().at(1)});
    const auto self = Sql::scalar(
        Db::main(), QStringLiteral("SELECT 1 FROM Zedodidur WHERE Authorized = 1 AND Status = 'A' AND UserProfile = ?"),
        {logonName.trimmed()});
    return self && others && others->toInt() == 0;
}

// A lock is a failed-logon row of source "L", stamped when the limit was reached.
void LockOutLogons(const QString& logonName)
{
    LogonNameRows rows(logonName);
    rows.insertRow(QStringLiteral("L"), rows.logonName, rows.logonName, QString());
    rows.finish(QStringLiteral("LockOutLogons"));
}

bool IsLogonLockedOut(const QString& logonName)
{
    QSqlError error;
    const std::optional<QDateTime> now = FailedLogonRows::sharedNow(Db::main(), &error);
    return now && lockInForce(Db::main(), logonName, *now, &error).value_or(false);
}

std::optional<int> FailedLogonsInARow(const QString& logonName)
{
    QSqlError error;
    const std::optional<QDateTime> now = FailedLogonRows::sharedNow(Db::main(), &error);
    if (!now)
        return std::nullopt;
    return failedInARow(Db::main(), logonName, *now, &error);
}

void EndFailedLogons(const QString& logonName)
{
    LogonNameRows rows(logonName);
    if (rows.begun()) {
        const std::optional<int> failures = failedInARow(rows.db(), rows.logonName, *rows.now, &rows.error);
        if (failures && *failures > 0)
            rows.insertRow(QStringLiteral("G"), rows.logonName, rows.logonName, QString());
    }
    rows.finish(QStringLiteral("EndFailedLogons"));
}

LogonLockOut ApplyLogonLockOut(const QString& logonName)
{
    if (!gInactivateFailedLogons)
        return LogonLockOut::None;
    LogonNameRows rows(logonName);
    // A count the database cannot give locks nothing: the failure itself was not recorded either.
    const std::optional<LogonLockOut> lockOut = rows.applyLockOut();
    if (!rows.finish(QStringLiteral("ApplyLogonLockOut")))
        return LogonLockOut::None;
    return lockOut.value_or(LogonLockOut::None);
}

QString LogonLockOutMessage(LogonLockOut outcome)
{
    switch (outcome) {
    case LogonLockOut::NextLocks:
        return kNextLocksMessage;
    case LogonLockOut::Inactivated:
        return kInactivatedMessage;
    case LogonLockOut::AdministratorLocked:
        return kAdministratorLockedMessage;
    case LogonLockOut::None:
        break;
    }
    return QString();
}

void UpdateLogonDate()
{
    // The workstation's row is looked up and written under one lock, so two logons at one
    // workstation name never leave two rows; the account's date goes with it.
    Transaction transaction(Db::main(), QStringLiteral("LoggedOn"));
    const QSqlDatabase db = transaction.db();
    QSqlError error;
    bool ok = transaction.isActive() &&
              Sql::exec(db, QStringLiteral("UPDATE Zedodidur SET LastLogon = ? WHERE ConciergeID = ?"),
                        {Vb::dbDate(Clock::today()), gConciergeID}, &error);
    std::optional<QVariant> id;
    if (ok) {
        id = Sql::scalar(db, QStringLiteral("SELECT LoggedOnID FROM LoggedOn WHERE Workstation = ?"), {gComputerName},
                         &error);
        ok = !error.isValid();
    }
    if (ok && !id) {
        ok = Sql::exec(
            db,
            QStringLiteral("INSERT INTO LoggedOn (Workstation, Zedodidur, LogDateTime, Telephone) VALUES (?, ?, ?, ?)"),
            {gComputerName, gConciergeName, nowStamp(), gConciergeTelephone}, &error);
    } else if (ok) {
        ok = Sql::exec(
            db,
            QStringLiteral("UPDATE LoggedOn SET Zedodidur = ?, LogDateTime = ?, OffDateTime = '', Telephone = ? "
                           "WHERE LoggedOnID = ?"),
            {gConciergeName, nowStamp(), gConciergeTelephone, *id}, &error);
    }
    if (!ok || !transaction.commit()) {
        const QSqlError failure = error.isValid() ? error : db.lastError();
        // Told once undone: the box holds no other desk's logon.
        transaction.rollback();
        reportError(failure, QStringLiteral("UpdateLogonDate"));
    }
}

void UpdateLogoffDate()
{
    const QSqlDatabase db = Db::main();
    const auto id =
        Sql::scalar(db, QStringLiteral("SELECT LoggedOnID FROM LoggedOn WHERE Workstation = ?"), {gComputerName});
    if (!id)
        return;
    Sql::exec(db, QStringLiteral("UPDATE LoggedOn SET OffDateTime = ? WHERE LoggedOnID = ?"), {nowStamp(), *id});
}

bool UpdateLogonDateAll(Transaction& transaction, QSqlError* error)
{
    return Sql::exec(transaction.db(), QStringLiteral("UPDATE Zedodidur SET LastLogon = ?"),
                     {Vb::dbDate(Clock::today())}, error);
}

void UpdateLogonDateAll()
{
    Transaction transaction(Db::main());
    QSqlError error;
    if (!UpdateLogonDateAll(transaction, &error) || !transaction.commit()) {
        const QSqlError failure = error.isValid() ? error : Db::main().lastError();
        transaction.rollback();
        reportError(failure, QStringLiteral("UpdateLogonDateAll"));
    }
}

void InactivateInactiveStaff()
{
    const QString procedure = QStringLiteral("InactivateInactiveStaff");
    const QString module = QStringLiteral("Module modDatabase");
    const QSqlDatabase db = Db::main();
    QSqlQuery rows =
        Sql::run(db, QStringLiteral("SELECT ConciergeID, Zedodidur, UserProfile, LastLogon FROM Zedodidur"));
    if (rows.lastError().isValid()) {
        reportError(rows.lastError(), procedure, module);
        return;
    }
    struct Stale
    {
        qint64 id;
        QString logonName;
    };
    QList<Stale> stale;
    const QDate today = Clock::today();
    while (rows.next()) {
        if (Sql::isNull(rows.value(3)) || IsReservedAccountName(rows.value(1).toString()))
            continue;
        const auto lastLogon = Vb::CDate(rows.value(3).toString());
        if (lastLogon && lastLogon->daysTo(today) > gLogonDays)
            stale.append({rows.value(0).toLongLong(), rows.value(2).toString()});
    }
    rows.finish();

    // The whole sweep or nothing of it.
    Transaction transaction(db);
    QSqlError error;
    for (const Stale& account : stale) {
        if (!Sql::exec(db,
                       QStringLiteral("UPDATE Zedodidur SET Password = ?, Status = 'I', RowVersion = RowVersion + 1 "
                                      "WHERE ConciergeID = ?"),
                       {StorePassword(account.logonName), account.id}, &error))
            break;
    }
    for (const QString& name : BuiltInAccountNames()) {
        if (error.isValid() ||
            !Sql::exec(
                db,
                QStringLiteral("UPDATE Zedodidur SET Status = 'A', RowVersion = RowVersion + 1 WHERE Zedodidur = ?"),
                {name}, &error))
            break;
    }
    if (error.isValid() || !transaction.commit()) {
        const QSqlError failure = error.isValid() ? error : db.lastError();
        transaction.rollback();
        reportError(failure, procedure, module);
    }
}
