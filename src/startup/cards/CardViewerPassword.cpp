/*
 * Checks and replaces the card-viewer password of the logged-on user. Typed text is compared with
 * a stored form through VerifyPassword, and a new password goes through StorePassword before it is
 * written. The tests read the row by gConciergeName while the history and the update use
 * gUserProfile, so both globals must belong to the same account. Text typed as the current
 * password goes through the limited try, which wraps the plain check and counts toward the lock.
 */
#include "CardViewerPassword.h"

#include <common/ActivityLog.h>
#include <common/Clock.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/FactoryAccount.h>
#include <startup/Globals.h>
#include <startup/PasswordHash.h>

#include <QSqlQuery>

namespace {

const QString kSelectCCViewByName = QStringLiteral("SELECT CCViewPW FROM Zedodidur WHERE Zedodidur = ? ORDER BY ConciergeID");
const QString kSelectPasswordByName = QStringLiteral("SELECT Password FROM Zedodidur WHERE Zedodidur = ? ORDER BY ConciergeID");
const QString kSelectHistory = QStringLiteral(
    "SELECT ConciergeID, CCViewPW, PriorCPwd1, PriorCPwd2, PriorCPwd3, PriorCPwd4 FROM Zedodidur WHERE UserProfile = ?");
const QString kUpdate = QStringLiteral(
    "UPDATE Zedodidur SET CCViewPW = ?, PriorCPwd1 = ?, PriorCPwd2 = ?, PriorCPwd3 = ?, PriorCPwd4 = ? WHERE ConciergeID = ?");

const QString kOwner = QStringLiteral("Module modDatabase");

// Gives an empty string when the query yields no value. The statements sort by ConciergeID so that
// the choice stays the same if a name occurs twice.
QString storedFormByName(const QString& sql)
{
    const auto value = Sql::scalar(Db::main(), sql, {gConciergeName});
    return value ? value->toString() : QString();
}

void reportError(const QSqlError& error, const QString& procedure)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), procedure, kOwner, error.text());
}

} // namespace

bool CheckCCViewPW(const QString& typed) { return VerifyPassword(typed, storedFormByName(kSelectCCViewByName)); }

TryOutcome TryCardViewerPassword(const QString& typed)
{
    return LimitedTry(kCardViewerLimit, [&typed] { return CheckCCViewPW(typed); });
}

bool CardViewingLockedOut()
{
    return TryLockedOut(kCardViewerLimit);
}

QString FirstCCViewPassword()
{
    // Without this an empty logon name would itself be tried as a password.
    if (gUserProfile.isEmpty())
        return QString();
    const QString stored = storedFormByName(kSelectCCViewByName);
    // These checks call VerifyPassword directly and not the limited try, because the user typed
    // nothing and no try may be used up.
    if (VerifyPassword(gUserProfile, stored))
        return gUserProfile;
    if (gUserProfile.trimmed().toUpper() == kFactoryLogonName && VerifyPassword(FactoryPassword(), stored))
        return FactoryPassword();
    return QString();
}

bool IsLogonPassword(const QString& typed) { return VerifyPassword(typed, storedFormByName(kSelectPasswordByName)); }

bool CheckPreviousPasswordCC(const QString& newPassword)
{
    QSqlQuery query = Sql::run(Db::main(), kSelectHistory, {gUserProfile});
    if (query.lastError().isValid()) {
        reportError(query.lastError(), QStringLiteral("CheckPreviousPasswordCC"));
        return false;
    }
    if (!query.next())
        return false;
    // Columns 2 to 5 are the four earlier forms. Column 1, the password now in use, is left out;
    // the change window compares the new password with the typed current one itself.
    for (int column = 2; column <= 5; ++column) {
        if (VerifyPassword(newPassword, query.value(column).toString()))
            return true;
    }
    return false;
}

bool UpdatePasswordCC(const QString& newPassword)
{
    Transaction transaction(Db::main());
    QSqlQuery query = Sql::run(transaction.db(), kSelectHistory, {gUserProfile});
    if (query.lastError().isValid()) {
        // The error is copied before the cleanup, so that finishing the query and rolling back
        // cannot alter what the box reports.
        const QSqlError failure = query.lastError();
        query.finish();
        // Each box comes once the change is undone, so it holds no lock while it waits.
        transaction.rollback();
        reportError(failure, QStringLiteral("UpdatePasswordCC"));
        return false;
    }
    if (!query.next())
        return true;
    const QVariant id = query.value(0);
    // The replaced password becomes the latest of the history.
    const QVariantList values = {StorePassword(newPassword), query.value(1).toString(), query.value(2).toString(),
                                 query.value(3).toString(), query.value(4).toString(), id};
    // The values have been copied by now, so the read can be ended before the same connection
    // writes and commits.
    query.finish();
    QSqlError error;
    if (!Sql::exec(transaction.db(), kUpdate, values, &error) || !transaction.commit()) {
        // A failed statement fills error; when only the commit failed it is still empty and the
        // connection holds the cause.
        const QSqlError failure = error.isValid() ? error : transaction.db().lastError();
        transaction.rollback();
        reportError(failure, QStringLiteral("UpdatePasswordCC"));
        return false;
    }
    // Reached only after the commit, so the log never reports a change that was rolled back.
    WriteActivityLog(QStringLiteral("User: ") + gConciergeName +
                     QStringLiteral(" Updated the Credit Card viewing password.") + QStringLiteral(" on: ") +
                     Vb::auditDateText(Clock::now()) + QStringLiteral(" at PC Named: ") + gComputerName);
    return true;
}
