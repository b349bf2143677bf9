#include "LogonValidation.h"

#include "Globals.h"
#include "LogonRecords.h"
#include "LogonSettings.h"
#include "LogonState.h"
#include "OptionNames.h"
#include "OptionReaders.h"
#include "PasswordChange.h"
#include "PasswordHash.h"

#include <common/ActivityLog.h>
#include <common/Clock.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QDateTime>
#include <QSqlQuery>

#include <optional>

namespace {

struct Account
{
    qint64 id = 0;
    QString displayName;
    QString logonName;
    QString initials;
    QString telephone;
    QString status;
    QString lastPasswordChange;
    bool authorized = false;
    bool restricted = false;
    bool readOnly = false;
};

const QString kAccountColumns = QStringLiteral(
    "SELECT ConciergeID, Zedodidur, UserProfile, Initials, Telephone, Status, LastPWChange, Authorized, Restricted, "
    "ReadOnly, Password FROM Zedodidur WHERE UserProfile = ? ORDER BY ConciergeID");

Account readAccount(const QSqlQuery& row)
{
    Account account;
    account.id = row.value(0).toLongLong();
    account.displayName = row.value(1).toString();
    account.logonName = row.value(2).toString();
    account.initials = row.value(3).toString();
    account.telephone = row.value(4).toString();
    account.status = row.value(5).toString();
    account.lastPasswordChange = row.value(6).toString();
    account.authorized = row.value(7).toInt() != 0;
    account.restricted = row.value(8).toInt() != 0;
    account.readOnly = row.value(9).toInt() != 0;
    return account;
}

// The account of the name whose stored password matches, or nothing; 'error' tells a
// database failure apart from no match.
std::optional<Account> findAccount(const QString& logonName, const QString& password, QSqlError* error)
{
    QSqlQuery rows = Sql::run(Db::main(), kAccountColumns, {logonName});
    *error = rows.lastError();
    while (!error->isValid() && rows.next()) {
        if (VerifyPassword(password, rows.value(10).toString()))
            return readAccount(rows);
    }
    return std::nullopt;
}

// The support account logs on with the password of the day and is set active again when
// it was locked out.
std::optional<Account> findSupportAccount(const QString& logonName, const QString& password, QSqlError* error)
{
    if (password != SupportPasswordOfDay(Clock::today()))
        return std::nullopt;
    QSqlQuery rows = Sql::run(Db::main(), kAccountColumns, {logonName});
    *error = rows.lastError();
    if (error->isValid() || !rows.next())
        return std::nullopt;
    Account account = readAccount(rows);
    rows.finish();
    if (account.status == QLatin1String("I")) {
        if (!Sql::exec(
                Db::main(),
                QStringLiteral("UPDATE Zedodidur SET Status = 'A', RowVersion = RowVersion + 1 WHERE ConciergeID = ?"),
                {account.id}, error))
            return std::nullopt;
        account.status = QStringLiteral("A");
    }
    return account;
}

void fillLogonState(const Account& account)
{
    ClearLogonState();
    gConciergeName = account.displayName;
    gUserProfile = account.logonName;
    gConciergeInitials = account.initials;
    gConciergeID = static_cast<int>(account.id);
    gConciergeTelephone = account.telephone;
    gAuthorized = account.authorized;
    gRestricted = account.restricted;
    gReadOnly = account.readOnly;
}

qint32 passwordAgeing(const Account& account, bool support, bool changingExpired)
{
    if (!gPasswordExpiry || support)
        return 0;
    const auto lastChange = Vb::CDate(account.lastPasswordChange);
    if (!lastChange)
        return 0;
    const qint64 age = lastChange->daysTo(Clock::today());
    if (age > gPasswordDays) {
        if (changingExpired)
            return 0;
        ClearLogonState();
        return kLogonPasswordExpired;
    }
    return age > gPasswordDays - 7 ? kLogonPasswordExpiresSoon : 0;
}

} // namespace

QString SupportPasswordOfDay(const QDate& day)
{
    const qint64 sum = day.month() + day.day() + day.year();
    QString digits = QString::number(sum * SupportCodeFactor());
    if (digits.size() > 1) {
        const QChar first = digits.front();
        digits.front() = digits.back();
        digits.back() = first;
    }
    return digits;
}

qint32 ValidateLogon(const LogonAttempt& attempt, LogonLockOut* lockOut)
{
    if (lockOut)
        *lockOut = LogonLockOut::None;
    const QString upperName = attempt.name.toUpper();
    if (upperName == QLatin1String("GUEST")) {
        if (GetBooleanValue(BoolOption::kGuestDisabled))
            return kLogonInactive;
        SetGuestLogonState();
        return 0;
    }

    const bool support = upperName == QLatin1String("SUPPORT");
    const QString logonName = attempt.name.trimmed();
    // The lock, the test and the count of a failure are one step for the name: programs trying it
    // at once take turns, so none tests a password after the count has locked the name out.
    LogonNameStep step(attempt.name);
    if (!support && step.lockedOut()) {
        step.end();
        return kLogonLockedOut;
    }
    QSqlError error;
    const std::optional<Account> account = support ? findSupportAccount(logonName, attempt.password, &error)
                                                   : findAccount(logonName, attempt.password, &error);
    if (!account) {
        const qint32 result = error.isValid() ? Db::errorNumber(error) : kNoMatchingAccount;
        const LogonLockOut outcome =
            step.fail(logonName.isEmpty() ? QStringLiteral("S") : QStringLiteral("U"), attempt.password);
        if (lockOut)
            *lockOut = outcome;
        ClearLogonState();
        return result;
    }
    step.end();

    qint32 result = 0;
    if (account->status == QLatin1String("A")) {
        fillLogonState(*account);
        if (attempt.password.trimmed().toUpper() == account->logonName.trimmed().toUpper() &&
            attempt.showChangeWindow) {
            attempt.showChangeWindow();
        }
        result = passwordAgeing(*account, support, attempt.changingExpired);
        // An account marked when the strong rules were switched on changes its password
        // first, whatever the expiry option says (read now: the change above clears it).
        if (result != kLogonPasswordExpired && !support && !attempt.changingExpired &&
            PasswordChangeDue(account->logonName)) {
            ClearLogonState();
            result = kLogonPasswordExpired;
        }
    } else {
        ClearLogonState();
        result = kLogonInactive;
    }
    if (attempt.recordSuccess)
        WriteActivityLog(QStringLiteral("User: ") + logonName + QStringLiteral(" Successful Logon. User Status: '") +
                         account->status + QStringLiteral("' on: ") + Vb::auditDateText(Clock::now()) +
                         QStringLiteral(" at PC Named: ") + gComputerName);
    return result;
}
