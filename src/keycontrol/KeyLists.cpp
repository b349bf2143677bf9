#include "KeyLists.h"

#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/DuplicateKey.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

namespace {

const QString kListKeys =
    QStringLiteral("SELECT KeyMasterID, KeyGroupName, KeyNumber, Description, OutDuration, OutHoursDays, RowVersion "
                   "FROM KeyMaster ORDER BY KeyGroupName, KeyNumber, KeyMasterID");
const QString kListEmployees =
    QStringLiteral("SELECT KeyEmployeeID, EmployeeName, EmployeeNumber, JobTitle, RowVersion "
                   "FROM KeyEmployee ORDER BY EmployeeName, KeyEmployeeID");
const QString kListInsertKey =
    QStringLiteral("INSERT INTO KeyMaster (KeyNumber, KeyStatus, KeyGroupName, Description, OutDuration, OutHoursDays) "
                   "VALUES (?, 'I', ?, ?, ?, ?) RETURNING KeyMasterID");
// A loan (KeyMovements) changes none of the columns these write, so it leaves the version alone.
const QString kListUpdateKey =
    QStringLiteral("UPDATE KeyMaster SET KeyGroupName = ?, Description = ?, OutDuration = ?, OutHoursDays = ?, "
                   "RowVersion = RowVersion + 1 WHERE KeyMasterID = ? AND RowVersion = ?");
const QString kKeyStored = QStringLiteral("SELECT 1 FROM KeyMaster WHERE KeyMasterID = ?");
const QString kListInsertEmployee = QStringLiteral(
    "INSERT INTO KeyEmployee (EmployeeName, EmployeeNumber, JobTitle) VALUES (?, ?, ?) RETURNING KeyEmployeeID");
const QString kListUpdateEmployee =
    QStringLiteral("UPDATE KeyEmployee SET EmployeeName = ?, EmployeeNumber = ?, JobTitle = ?, "
                   "RowVersion = RowVersion + 1 WHERE KeyEmployeeID = ? AND RowVersion = ?");
const QString kEmployeeStored = QStringLiteral("SELECT 1 FROM KeyEmployee WHERE KeyEmployeeID = ?");
const QString kAnyKey = QStringLiteral("SELECT 1 FROM KeyMaster");
const QString kAnyEmployee = QStringLiteral("SELECT 1 FROM KeyEmployee");
const QString kListLastOutByKey = QStringLiteral("SELECT MAX(DateTimeOut) FROM KeyHistory WHERE KeyMasterID = ?");
const QString kListLastOutByEmployee =
    QStringLiteral("SELECT MAX(DateTimeOut) FROM KeyHistory WHERE KeyEmployeeID = ?");

// What deleting one row of a list takes: the history test, then the children and the row.
struct KeyListDelete
{
    QString procedure;
    QString lastOut;
    QStringList statements;
};

const KeyListDelete kListDeleteKey{QStringLiteral("KeyDeleteKey"),
                                   kListLastOutByKey,
                                   {QStringLiteral("DELETE FROM KeyAssignment WHERE KeyMasterID = ?"),
                                    QStringLiteral("DELETE FROM KeyHistory WHERE KeyMasterID = ?"),
                                    QStringLiteral("DELETE FROM KeyMaster WHERE KeyMasterID = ?")}};
const KeyListDelete kListDeleteEmployee{QStringLiteral("KeyDeleteEmployee"),
                                        kListLastOutByEmployee,
                                        {QStringLiteral("DELETE FROM KeyAssignment WHERE KeyEmployeeID = ?"),
                                         QStringLiteral("DELETE FROM KeyHistory WHERE KeyEmployeeID = ?"),
                                         QStringLiteral("DELETE FROM KeyEmployee WHERE KeyEmployeeID = ?")}};

KeyStoreStatus listStatus(const QString& procedure, const QSqlQuery& query)
{
    return query.lastError().isValid() ? KeyStoreStatus::failed(procedure, query.lastError()) : KeyStoreStatus{};
}

KeySave listSaveFailed(const QString& procedure, const QSqlError& error)
{
    if (Db::isDuplicateKey(error))
        return {KeySaveOutcome::Duplicate, 0, {}};
    return {KeySaveOutcome::Failed, 0, KeyStoreStatus::failed(procedure, error)};
}

KeySave listInsert(const QString& procedure, const QString& sql, const QVariantList& values)
{
    QSqlError error;
    const auto id = Sql::insertId(Db::main(), sql, values, &error);
    if (!id)
        return listSaveFailed(procedure, error);
    return {KeySaveOutcome::Saved, qint32(*id), {}};
}

// A row gone meanwhile changes nothing, as before.
KeySave listUpdate(const QString& procedure, const QString& sql, const QVariantList& values, const QString& stored,
                   qint32 id)
{
    QSqlError error;
    switch (RowVersion::update(Db::main(), sql, values, stored, id, &error)) {
    case RowVersion::Write::Saved:
    case RowVersion::Write::Gone:
        return {KeySaveOutcome::Saved, id, {}};
    case RowVersion::Write::Changed:
        return {KeySaveOutcome::Changed, id, KeyStoreStatus::failed(procedure, error)};
    case RowVersion::Write::Failed:
        break;
    }
    return listSaveFailed(procedure, error);
}

std::optional<QString> listLastOut(const QString& sql, qint32 id, const QString& procedure, KeyStoreStatus* status)
{
    QSqlError error;
    const auto last = Sql::scalar(Db::main(), sql, {id}, &error);
    if (error.isValid()) {
        SetKeyStoreStatus(status, KeyStoreStatus::failed(procedure, error));
        return std::nullopt;
    }
    SetKeyStoreStatus(status, {});
    return last && !Sql::isNull(*last) ? last->toString() : QString();
}

KeyDelete listDelete(const KeyListDelete& what, qint32 id)
{
    Transaction transaction(Db::main(), kKeyControlLock);
    if (!transaction.isActive())
        return {KeyDeleteOutcome::Failed, KeyStoreStatus::failed(what.procedure, KeyTransactionError())};
    KeyStoreStatus status;
    const auto last = listLastOut(what.lastOut, id, what.procedure, &status);
    if (!last)
        return {KeyDeleteOutcome::Failed, status};
    if (!last->trimmed().isEmpty())
        return {KeyDeleteOutcome::HasHistory, {}};
    for (const QString& statement : what.statements) {
        QSqlError error;
        if (!Sql::exec(transaction.db(), statement, {id}, &error))
            return {KeyDeleteOutcome::Failed, KeyStoreStatus::failed(what.procedure, error)};
    }
    if (!transaction.commit())
        return {KeyDeleteOutcome::Failed, KeyStoreStatus::failed(what.procedure, KeyTransactionError())};
    return {KeyDeleteOutcome::Deleted, {}};
}

} // namespace

QList<KeyRecord> KeyGetAllKeys(KeyStoreStatus* status, const QString& procedure)
{
    QSqlQuery query = Sql::run(Db::main(), kListKeys);
    QList<KeyRecord> keys;
    while (query.next())
        keys.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                     query.value(3).toString(), query.value(4).toInt(), query.value(5).toString(),
                     query.value(6).toInt()});
    SetKeyStoreStatus(status, listStatus(procedure, query));
    return keys;
}

QList<KeyEmployeeRecord> KeyGetAllEmployees(KeyStoreStatus* status)
{
    QSqlQuery query = Sql::run(Db::main(), kListEmployees);
    QList<KeyEmployeeRecord> employees;
    while (query.next())
        employees.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                          query.value(3).toString(), query.value(4).toInt()});
    SetKeyStoreStatus(status, listStatus(QStringLiteral("KeyGetAllEmployees"), query));
    return employees;
}

KeyListsSetUp KeyGetListsSetUp(KeyStoreStatus* status)
{
    const QSqlDatabase db = Db::main();
    const QString limit = Dialect::of(db).limit(1);
    QSqlError error;
    KeyListsSetUp setUp;
    setUp.anyKey = Sql::scalar(db, kAnyKey + limit, {}, &error).has_value();
    if (!error.isValid())
        setUp.anyEmployee = Sql::scalar(db, kAnyEmployee + limit, {}, &error).has_value();
    SetKeyStoreStatus(status, error.isValid() ? KeyStoreStatus::failed(QStringLiteral("KeyGetListsSetUp"), error)
                                              : KeyStoreStatus{});
    return setUp;
}

QList<KeyChoice> KeyGetAllKeysC(KeyStoreStatus* status)
{
    QList<KeyChoice> choices;
    const QString separator = QStringLiteral(": ");
    for (const KeyRecord& key : KeyGetAllKeys(status, QStringLiteral("KeyGetAllKeysC")))
        choices.append({key.group + separator + key.number + separator + key.description, key.id});
    return choices;
}

QList<KeyChoice> KeyGetAllEmployeesC(KeyStoreStatus* status)
{
    QSqlQuery query = Sql::run(Db::main(), kListEmployees);
    QList<KeyChoice> choices;
    while (query.next())
        choices.append({query.value(1).toString(), query.value(0).toInt()});
    SetKeyStoreStatus(status, listStatus(QStringLiteral("KeyGetAllEmployeesC"), query));
    return choices;
}

KeySave KeyInsertKey(const KeyRecord& key)
{
    return listInsert(QStringLiteral("KeyInsertKey"), kListInsertKey,
                      {key.number, key.group, key.description, key.duration, key.unit});
}

KeySave KeyUpdateKey(const KeyRecord& key)
{
    return listUpdate(QStringLiteral("KeyUpdateKey"), kListUpdateKey,
                      {key.group, key.description, key.duration, key.unit, key.id, key.rowVersion}, kKeyStored, key.id);
}

KeySave KeyInsertEmployee(const KeyEmployeeRecord& employee)
{
    return listInsert(QStringLiteral("KeyInsertEmployee"), kListInsertEmployee,
                      {employee.name, employee.number, employee.jobTitle});
}

KeySave KeyUpdateEmployee(const KeyEmployeeRecord& employee)
{
    return listUpdate(QStringLiteral("KeyUpdateEmployee"), kListUpdateEmployee,
                      {employee.name, employee.number, employee.jobTitle, employee.id, employee.rowVersion},
                      kEmployeeStored, employee.id);
}

std::optional<QString> KeyGetLastOutByKey(qint32 keyId, KeyStoreStatus* status)
{
    return listLastOut(kListLastOutByKey, keyId, QStringLiteral("KeyGetLastOutByKey"), status);
}

std::optional<QString> KeyGetLastOutByEmployee(qint32 employeeId, KeyStoreStatus* status)
{
    return listLastOut(kListLastOutByEmployee, employeeId, QStringLiteral("KeyGetLastOutByEmployee"), status);
}

KeyDelete KeyDeleteKey(qint32 keyId)
{
    return listDelete(kListDeleteKey, keyId);
}

KeyDelete KeyDeleteEmployee(qint32 employeeId)
{
    return listDelete(kListDeleteEmployee, employeeId);
}
