/*
 * Checks, changes and resets the hashed passwords in the Zedodidur table, making each stored form
 * with StorePassword and testing typed text with VerifyPassword. CheckPreviousPassword and
 * UpdatePassword each find the account for themselves by logon name and old password, so the
 * history check has to run before the update, while the old password still finds the row. The
 * resets store the hash of the logon name and leave the history and the change-due mark alone.
 * Functions that take a Transaction leave the commit and the error box to their caller.
 */
#include "PasswordChange.h"

#include "BuiltInAccounts.h"
#include "Globals.h"
#include "LogonRecords.h"
#include "PasswordHash.h"

#include <common/ActivityLog.h>
#include <common/Clock.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QDateTime>
#include <QSqlQuery>

#include <optional>

namespace {

const QString kWhereModule = QStringLiteral("Module modWhereDB");
const QString kDatabaseModule = QStringLiteral("Module modDatabase");
const QString kResetLogonPassword = QStringLiteral("UPDATE Zedodidur SET Password = ? WHERE ConciergeID = ?");

void reportError(const QSqlError& error, const QString& procedure, const QString& module)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), procedure, module, error.text());
}

// One account's row as read: 'stored' later guards the update against a change made meanwhile, and
// 'prior' holds PriorPwd1 to PriorPwd4, newest first.
struct History
{
    qint64 id = 0;
    QString stored; // the current stored password
    QString prior[4];
};

// The account of the logon name whose password is 'password', with its history.
std::optional<History> findHistory(const QString& logonName, const QString& password, QSqlError* error)
{
    // A salted hash cannot be matched in SQL, so the query takes every row of the logon name and
    // the loop tests the password against each. Where accounts share both logon name and password,
    // the lowest ConciergeID wins.
    QSqlQuery rows = Sql::run(Db::main(),
                              QStringLiteral("SELECT ConciergeID, Password, PriorPwd1, PriorPwd2, PriorPwd3, PriorPwd4 "
                                             "FROM Zedodidur WHERE UserProfile = ? ORDER BY ConciergeID"),
                              {logonName.trimmed()});
    *error = rows.lastError();
    // A failed query skips the loop and also ends in an empty result, so callers must look at
    // 'error' before they read that result as a wrong password.
    while (!error->isValid() && rows.next()) {
        if (!VerifyPassword(password, rows.value(1).toString()))
            continue;
        History history;
        history.id = rows.value(0).toLongLong();
        history.stored = rows.value(1).toString();
        for (int i = 0; i < 4; ++i)
            history.prior[i] = rows.value(2 + i).toString();
        return history;
    }
    return std::nullopt;
}

} // namespace

QString StrongPasswordBreach(const QString& newPassword, const QString& logonName)
{
    // Counted without outer blanks, because the hash drops them too: " abc123 " counts as 6 and is
    // refused.
    const qsizetype length = newPassword.trimmed().size();
    if (length < 7 || length > 10)
        return QStringLiteral("Your new password must contain from 7 to 10 \r"
                              "characters (at least one must be a numeric digit).");
    // Only the ASCII digits count; QChar::isDigit would also accept those of other scripts.
    if (!std::any_of(newPassword.begin(), newPassword.end(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return QStringLiteral("Your new password must contain at least one numeric digit.");
    // The digit test alone lets 1234567 through; this one stops it.
    if (Vb::IsNumeric(newPassword))
        return QStringLiteral("Your new password must contain at least one Alphabetic character.");
    // Every text contains the empty one, so without the first condition an empty logon name would
    // refuse every password. Case is ignored here: logon name ann refuses xANN1234.
    if (!logonName.isEmpty() && newPassword.toUpper().contains(logonName.toUpper()))
        return QStringLiteral("Your new password must not contain your Logon Name.");
    return QString();
}

PasswordRuleBreach CheckNewPasswordRules(const QString& logonName, const QString& currentPassword,
                                         const QString& newPassword, const QString& verify, bool strongPasswords)
{
    // The first breach ends the check, so the order of the tests decides which message the user
    // sees; the match with 'verify' comes last, once the password itself is acceptable.
    if (newPassword.trimmed().isEmpty() || verify.trimmed().isEmpty())
        return {QStringLiteral("Please enter your new password and verify it.")};
    if (newPassword == logonName)
        return {QStringLiteral("Your password may not be the same as your Logon Name.")};
    if (newPassword == currentPassword)
        return {QStringLiteral("Your new password may not be the same as your current password.")};
    if (newPassword.contains(QLatin1Char('&')) || newPassword.contains(QLatin1Char('|')))
        return {QStringLiteral("Your new password may not contain the following characters: & or |.")};
    // Either the strong rules or the plain limit applies, not both. The plain branch has no
    // minimum: a1 passes there but fails the strong minimum of 7. Only refusals from these two
    // branches ask for the verify box to be emptied.
    if (strongPasswords) {
        const QString breach = StrongPasswordBreach(newPassword, logonName);
        if (!breach.isEmpty())
            return {breach, true};
    } else if (newPassword.trimmed().size() > 10) {
        return {QStringLiteral("Your new password may not contain more than 10 characters"), true};
    }
    if (newPassword != verify)
        return {QStringLiteral("Your New Password does not match the password\r"
                               "keyed in the Verify Password field.\r\r"
                               "Please key your Passwords again and press\rOK.")};
    return {};
}

void UpdatePassword(const QString& logonName, const QString& oldPassword, const QString& newPassword)
{
    QSqlError error;
    const std::optional<History> history = findHistory(logonName, oldPassword, &error);
    if (error.isValid()) {
        reportError(error, QStringLiteral("UpdatePassword"), kWhereModule);
        return;
    }
    // An old password that matches no account ends the change without a box or a log line.
    if (!history)
        return;
    // Hashed once and written to both Password and PriorPwd1, so after a change the history begins
    // with the current password. With new password E over a history of A, B, C, D the slots become
    // E, A, B, C, and D is forgotten.
    const QString stored = StorePassword(newPassword);
    // Only while the password is still the one just checked: a change made meanwhile at
    // another workstation wins.
    QSqlQuery update = Sql::run(
        Db::main(),
        QStringLiteral("UPDATE Zedodidur SET Password = ?, PriorPwd1 = ?, PriorPwd2 = ?, PriorPwd3 = ?, "
                       "PriorPwd4 = ?, PWChangeDue = 0 WHERE ConciergeID = ? AND Password = ?"),
        {stored, stored, history->prior[0], history->prior[1], history->prior[2], history->id, history->stored});
    if (update.lastError().isValid()) {
        reportError(update.lastError(), QStringLiteral("UpdatePassword"), kWhereModule);
        return;
    }
    if (update.numRowsAffected() < 1)
        return; // nothing changed, so nothing to record
    WriteActivityLog(QStringLiteral("User: ") + logonName + QStringLiteral(" Password Change occurred. on: ") +
                     Vb::auditDateText(Clock::now()) + QStringLiteral(" at PC Named: ") + gComputerName);
}

bool CheckPreviousPassword(const QString& logonName, const QString& oldPassword, const QString& newPassword)
{
    QSqlError error;
    const std::optional<History> history = findHistory(logonName, oldPassword, &error);
    if (error.isValid()) {
        reportError(error, QStringLiteral("CheckPreviousPassword"), kWhereModule);
        return false;
    }
    if (!history)
        return false;
    // Each slot carries its own salt, so the new password is hashed again for each one. An empty
    // slot is not a stored form and never matches.
    return std::any_of(std::begin(history->prior), std::end(history->prior),
                       [&](const QString& stored) { return VerifyPassword(newPassword, stored); });
}

void UpdateLastPWDate()
{
    QSqlError error;
    if (!Sql::exec(Db::main(), QStringLiteral("UPDATE Zedodidur SET LastPWChange = ? WHERE ConciergeID = ?"),
                   {Vb::dbDate(Clock::today()), gConciergeID}, &error))
        reportError(error, QStringLiteral("UpdateLastPWDate"), kWhereModule);
}

bool VerifyAPassword(const QString& password)
{
    if (gConciergeName.isEmpty())
        return false;
    const auto stored =
        Sql::scalar(Db::main(), QStringLiteral("SELECT Password FROM Zedodidur WHERE ConciergeID = ?"), {gConciergeID});
    // The result is tested before it is dereferenced, so a missing value answers false.
    return stored && VerifyPassword(password, stored->toString());
}

void ResetAllPasswords()
{
    QSqlQuery rows = Sql::run(Db::main(), QStringLiteral("SELECT ConciergeID, Zedodidur, UserProfile FROM Zedodidur"));
    if (rows.lastError().isValid()) {
        reportError(rows.lastError(), QStringLiteral("ResetAllPasswords"), kDatabaseModule);
        return;
    }
    // The accounts are gathered and the query finished before the transaction starts, so no open
    // read stands in the way of the updates.
    QList<std::pair<qint64, QString>> accounts;
    while (rows.next()) {
        // The exemption goes by the Zedodidur column, while the new password comes from
        // UserProfile.
        if (!IsReservedAccountName(rows.value(1).toString()))
            accounts.append({rows.value(0).toLongLong(), rows.value(2).toString()});
    }
    rows.finish();
    // Every account or none: a failure half-way leaves the passwords as they were.
    Transaction transaction(Db::main());
    QSqlError error;
    for (const auto& [id, logonName] : accounts) {
        // The first failure leaves the loop with 'error' set, and the test below then skips the
        // commit.
        if (!Sql::exec(transaction.db(), QStringLiteral("UPDATE Zedodidur SET Password = ? WHERE ConciergeID = ?"),
                       {StorePassword(logonName), id}, &error))
            break;
    }
    if (error.isValid() || !transaction.commit()) {
        // Copied before the rollback, which may replace the connection's last error. When the
        // commit itself fails, 'error' is still empty and the connection holds the reason.
        const QSqlError failure = error.isValid() ? error : transaction.db().lastError();
        // Told once undone, so the box holds no lock.
        transaction.rollback();
        reportError(failure, QStringLiteral("ResetAllPasswords"), kDatabaseModule);
    }
}

bool MarkPasswordChangeDue(Transaction& transaction, QSqlError* error)
{
    // The built-in accounts keep their passwords: the names compare without regard to case.
    const QStringList& builtIn = BuiltInAccountNames();
    // A NULL name would make NOT IN yield unknown and leave the row unmarked; COALESCE turns it
    // into an empty text that can be compared. The number of placeholders must equal the number of
    // names bound below.
    const QString sql = QStringLiteral("UPDATE Zedodidur SET PWChangeDue = 1 WHERE COALESCE(UPPER(Zedodidur), '') NOT IN (") +
                        Sql::placeholders(builtIn.size()) + QLatin1Char(')');
    QVariantList names;
    for (const QString& name : builtIn)
        names << name;
    return Sql::exec(transaction.db(), sql, names, error);
}

bool PasswordChangeDue(const QString& logonName)
{
    // A NULL mark counts as not due, since NULL <> 0 is not true. Where accounts share the logon
    // name, one marked row is enough.
    const auto marked = Sql::scalar(
        Db::main(), QStringLiteral("SELECT COUNT(*) FROM Zedodidur WHERE UserProfile = ? AND PWChangeDue <> 0"),
        {logonName.trimmed()});
    return marked && marked->toInt() > 0;
}

void ResetPasswordL(const QString& logonName, qint64 conciergeId)
{
    QSqlError error;
    if (!Sql::exec(Db::main(), kResetLogonPassword, {StorePassword(logonName), conciergeId}, &error))
        reportError(error, QStringLiteral("ResetPasswordL"), kDatabaseModule);
}

bool ResetPasswordL(Transaction& transaction, const QString& logonName, qint64 conciergeId, QSqlError* error)
{
    // Runs on the caller's transaction, so the reset is kept or undone together with the caller's
    // other changes.
    return Sql::exec(transaction.db(), kResetLogonPassword, {StorePassword(logonName), conciergeId}, error);
}

void ResetPasswordC(const QString& logonName, qint64 conciergeId)
{
    QSqlError error;
    // Touches CCViewPW only; the logon password stays as it was.
    if (!Sql::exec(Db::main(), QStringLiteral("UPDATE Zedodidur SET CCViewPW = ? WHERE ConciergeID = ?"),
                   {StorePassword(logonName), conciergeId}, &error))
        reportError(error, QStringLiteral("ResetPasswordC"), kDatabaseModule);
}
