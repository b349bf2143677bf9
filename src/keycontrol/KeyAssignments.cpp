#include "KeyAssignments.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

namespace {

const QString kAssignSelect =
    QStringLiteral("SELECT KeyMasterID FROM KeyAssignment WHERE KeyEmployeeID = ? ORDER BY KeyMasterID");
const QString kAssignDelete = QStringLiteral("DELETE FROM KeyAssignment WHERE KeyEmployeeID = ?");
const QString kAssignInsert = QStringLiteral("INSERT INTO KeyAssignment (KeyEmployeeID, KeyMasterID) VALUES (?, ?)");

} // namespace

QList<qint32> KeyGetAssignedKeys(qint32 employeeId, KeyStoreStatus* status)
{
    QSqlQuery query = Sql::run(Db::main(), kAssignSelect, {employeeId});
    QList<qint32> keys;
    while (query.next())
        keys.append(query.value(0).toInt());
    SetKeyStoreStatus(status, query.lastError().isValid()
                                  ? KeyStoreStatus::failed(QStringLiteral("KeyGetAssignedKeys"), query.lastError())
                                  : KeyStoreStatus{});
    return keys;
}

bool KeyDeleteAssignments(Transaction& transaction, qint32 employeeId, QSqlError* error)
{
    return Sql::exec(transaction.db(), kAssignDelete, {employeeId}, error);
}

bool KeyInsertAssignment(Transaction& transaction, qint32 employeeId, qint32 keyId, QSqlError* error)
{
    return Sql::exec(transaction.db(), kAssignInsert, {employeeId, keyId}, error);
}

KeyStoreStatus KeySaveAssignments(qint32 employeeId, const QList<qint32>& keyIds)
{
    Transaction transaction(Db::main(), kKeyControlLock);
    if (!transaction.isActive())
        return KeyStoreStatus::failed(QStringLiteral("KeyDeleteAssignments"), KeyTransactionError());
    QSqlError error;
    if (!KeyDeleteAssignments(transaction, employeeId, &error))
        return KeyStoreStatus::failed(QStringLiteral("KeyDeleteAssignments"), error);
    QList<qint32> stored;
    for (const qint32 keyId : keyIds) {
        if (stored.contains(keyId))
            continue;
        if (!KeyInsertAssignment(transaction, employeeId, keyId, &error))
            return KeyStoreStatus::failed(QStringLiteral("KeyInsertAssignment"), error);
        stored.append(keyId);
    }
    if (!transaction.commit())
        return KeyStoreStatus::failed(QStringLiteral("KeyInsertAssignment"), KeyTransactionError());
    return {};
}
