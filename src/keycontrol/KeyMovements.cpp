#include "KeyMovements.h"

#include "KeyTimes.h"

#include <common/Clock.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

namespace {

const QString kMoveEmployeeByNumber =
    QStringLiteral("SELECT KeyEmployeeID, EmployeeName, JobTitle FROM KeyEmployee WHERE EmployeeNumber = ? "
                   "ORDER BY KeyEmployeeID");
const QString kMoveKeyByNumber = QStringLiteral(
    "SELECT KeyMasterID, KeyGroupName, Description, DateTimeOut, "
    "(SELECT COUNT(*) FROM KeyAssignment a WHERE a.KeyEmployeeID = ? AND a.KeyMasterID = KeyMaster.KeyMasterID) "
    "FROM KeyMaster WHERE KeyNumber = ? AND KeyStatus = ? ORDER BY KeyMasterID");
const QString kMoveAssigned = QStringLiteral(
    "SELECT m.KeyMasterID, m.KeyNumber, m.KeyGroupName, m.Description FROM KeyMaster m "
    "INNER JOIN KeyAssignment a ON m.KeyMasterID = a.KeyMasterID WHERE m.KeyStatus = ? AND a.KeyEmployeeID = ? "
    "ORDER BY m.KeyNumber, m.KeyMasterID");
const QString kMoveKeyRow =
    QStringLiteral("SELECT KeyStatus, OutDuration, OutHoursDays, DateTimeOut FROM KeyMaster WHERE KeyMasterID = ?");
const QString kMoveLend =
    QStringLiteral("UPDATE KeyMaster SET DateTimeOut = ?, DateTimeDue = ?, KeyEmployeeID = ?, KeyStatus = 'O' "
                   "WHERE KeyMasterID = ? AND KeyStatus = 'I' AND EXISTS "
                   "(SELECT 1 FROM KeyAssignment a WHERE a.KeyEmployeeID = ? AND a.KeyMasterID = ?)");
const QString kMoveOpenLoan =
    QStringLiteral("INSERT INTO KeyHistory (KeyEmployeeID, KeyMasterID, KeyStatus, DateTimeOut, DateTimeDue) "
                   "VALUES (?, ?, 'O', ?, ?)");
const QString kMoveFree =
    QStringLiteral("UPDATE KeyMaster SET DateTimeOut = '', DateTimeDue = '', KeyEmployeeID = 0, KeyStatus = 'I' "
                   "WHERE KeyMasterID = ? AND KeyStatus = 'O'");
// The key's open loan; of two begun in one minute the newest.
const QString kMoveFindLoan =
    QStringLiteral("SELECT KeyHistoryID, DateTimeDue FROM KeyHistory WHERE KeyMasterID = ? AND KeyStatus = 'O' "
                   "AND DateTimeOut = ? ORDER BY KeyHistoryID DESC");
const QString kMoveCloseLoan = QStringLiteral(
    "UPDATE KeyHistory SET DateTimeBack = ?, MinutesFromDue = ?, KeyStatus = 'I' WHERE KeyHistoryID = ?");
const QString kMoveOverdue = QStringLiteral(
    "SELECT h.KeyHistoryID, h.DateTimeDue, m.KeyGroupName, m.KeyNumber, m.Description, e.EmployeeName, e.JobTitle "
    "FROM KeyHistory h INNER JOIN KeyEmployee e ON h.KeyEmployeeID = e.KeyEmployeeID "
    "LEFT JOIN KeyMaster m ON h.KeyMasterID = m.KeyMasterID "
    "WHERE h.KeyStatus = 'O' AND h.DateTimeDue < ? ORDER BY h.DateTimeDue, h.KeyHistoryID");

KeyMove moveFailed(const QString& procedure, const QSqlError& error)
{
    return {KeyMoveOutcome::Failed, KeyStoreStatus::failed(procedure, error)};
}

QSqlError moveError(const QString& text)
{
    return QSqlError(QString(), text, QSqlError::UnknownError);
}

// The key's row as the lock holder sees it; 'stop' holds the outcome when the move ends here
// (the key is gone, or its status is not the one the move starts from).
struct MovingKey
{
    std::optional<KeyMove> stop;
    QVariant duration;
    QString unit;
    QString dateTimeOut;
};

MovingKey readMovingKey(const QSqlDatabase& db, qint32 keyId, const QString& fromStatus, KeyMoveOutcome otherStatus,
                        const QString& procedure)
{
    QSqlQuery key = Sql::run(db, kMoveKeyRow, {keyId});
    if (!key.next()) {
        if (key.lastError().isValid())
            return {moveFailed(procedure, key.lastError()), {}, {}, {}};
        return {KeyMove{KeyMoveOutcome::Gone, {}}, {}, {}, {}};
    }
    if (key.value(0).toString().compare(fromStatus, Qt::CaseInsensitive) != 0)
        return {KeyMove{otherStatus, {}}, {}, {}, {}};
    return {std::nullopt, key.value(1), key.value(2).toString(), key.value(3).toString()};
}

} // namespace

KeyEmployeeFound KeyCheckEmployeeNumber(const QString& number, KeyStoreStatus* status)
{
    QSqlQuery query = Sql::run(Db::main(), kMoveEmployeeByNumber, {number});
    KeyEmployeeFound found;
    if (query.next())
        found = {query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()};
    if (query.lastError().isValid()) {
        SetKeyStoreStatus(status, KeyStoreStatus::failed(QStringLiteral("KeyCheckEmployeeNumber"), query.lastError()));
        return {};
    }
    SetKeyStoreStatus(status, {});
    return found;
}

KeyFound KeyCheckKeyNumber(const QString& number, const QString& status, qint32 employeeId, KeyStoreStatus* storeStatus)
{
    QSqlQuery query = Sql::run(Db::main(), kMoveKeyByNumber, {employeeId, number, status});
    KeyFound found;
    if (query.next())
        found = {query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                 query.value(3).toString(), query.value(4).toInt() > 0};
    if (query.lastError().isValid()) {
        SetKeyStoreStatus(storeStatus, KeyStoreStatus::failed(QStringLiteral("KeyCheckKeyNumber"), query.lastError()));
        return {};
    }
    SetKeyStoreStatus(storeStatus, {});
    return found;
}

QList<AssignedKey> KeyGetAssigned(const QString& status, qint32 employeeId, KeyStoreStatus* storeStatus)
{
    QSqlQuery query = Sql::run(Db::main(), kMoveAssigned, {status, employeeId});
    QList<AssignedKey> keys;
    while (query.next())
        keys.append(
            {query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(), query.value(3).toString()});
    SetKeyStoreStatus(storeStatus, query.lastError().isValid()
                                       ? KeyStoreStatus::failed(QStringLiteral("KeyGetAssigned"), query.lastError())
                                       : KeyStoreStatus{});
    return keys;
}

KeyMove KeyCheckOut(qint32 keyId, qint32 employeeId)
{
    const QString procedure = QStringLiteral("KeyCheckOut");
    const QDateTime now = Clock::now();
    Transaction transaction(Db::main(), kKeyControlLock);
    if (!transaction.isActive())
        return moveFailed(procedure, KeyTransactionError());
    const QSqlDatabase db = transaction.db();
    const MovingKey key = readMovingKey(db, keyId, QStringLiteral("I"), KeyMoveOutcome::TakenMeanwhile, procedure);
    if (key.stop)
        return *key.stop;
    bool isNumber = false;
    const int duration = key.duration.toInt(&isNumber);
    if (!isNumber)
        return moveFailed(procedure, moveError(QStringLiteral("The key's checkout duration is not a number.")));
    const QString out = KeyTimeText(now);
    const QString due = KeyDueTime(now, duration, key.unit);
    QSqlQuery lend = Sql::run(db, kMoveLend, {out, due, employeeId, keyId, employeeId, keyId});
    if (lend.lastError().isValid())
        return moveFailed(procedure, lend.lastError());
    if (lend.numRowsAffected() != 1)
        return {KeyMoveOutcome::NotAssigned, {}};
    QSqlError error;
    if (!Sql::exec(db, kMoveOpenLoan, {employeeId, keyId, out, due}, &error))
        return moveFailed(procedure, error);
    if (!transaction.commit())
        return moveFailed(procedure, KeyTransactionError());
    return {KeyMoveOutcome::Done, {}};
}

KeyMove KeyCheckIn(qint32 keyId)
{
    const QString procedure = QStringLiteral("KeyCheckIn");
    const QDateTime now = Clock::now();
    Transaction transaction(Db::main(), kKeyControlLock);
    if (!transaction.isActive())
        return moveFailed(procedure, KeyTransactionError());
    const QSqlDatabase db = transaction.db();
    const MovingKey key = readMovingKey(db, keyId, QStringLiteral("O"), KeyMoveOutcome::ReturnedMeanwhile, procedure);
    if (key.stop)
        return *key.stop;
    QSqlQuery loan = Sql::run(db, kMoveFindLoan, {keyId, key.dateTimeOut});
    std::optional<qint32> loanId;
    std::optional<qint64> minutes;
    if (loan.next()) {
        loanId = loan.value(0).toInt();
        minutes = KeyMinutesFromDue(loan.value(1).toString(), now);
        if (!minutes)
            return moveFailed(procedure, moveError(QStringLiteral("The loan's due time is not a time.")));
    }
    if (loan.lastError().isValid())
        return moveFailed(procedure, loan.lastError());
    loan.finish();
    QSqlQuery free = Sql::run(db, kMoveFree, {keyId});
    if (free.lastError().isValid())
        return moveFailed(procedure, free.lastError());
    if (free.numRowsAffected() != 1)
        return {KeyMoveOutcome::ReturnedMeanwhile, {}};
    QSqlError error;
    // A key whose loan row was never written is freed all the same.
    if (loanId && !Sql::exec(db, kMoveCloseLoan, {KeyTimeText(now), *minutes, *loanId}, &error))
        return moveFailed(procedure, error);
    if (!transaction.commit())
        return moveFailed(procedure, KeyTransactionError());
    return {KeyMoveOutcome::Done, {}};
}

QList<OverdueLoan> KeyGetDueOverDue(KeyStoreStatus* status)
{
    QSqlQuery query = Sql::run(Db::main(), kMoveOverdue, {KeyTimeText(Clock::now())});
    QList<OverdueLoan> loans;
    while (query.next())
        loans.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                      query.value(6).toString()});
    SetKeyStoreStatus(status, query.lastError().isValid()
                                  ? KeyStoreStatus::failed(QStringLiteral("KeyGetDueOverDue"), query.lastError())
                                  : KeyStoreStatus{});
    return loans;
}
