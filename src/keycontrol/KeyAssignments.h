#pragma once

#include "KeyStoreStatus.h"

#include <QList>

class Transaction;

// The keys each employee may take (KeyAssignment).

// The ids of the keys assigned to the employee, in the order they were stored.
QList<qint32> KeyGetAssignedKeys(qint32 employeeId, KeyStoreStatus* status = nullptr);
bool KeyDeleteAssignments(Transaction& transaction, qint32 employeeId, QSqlError* error);
bool KeyInsertAssignment(Transaction& transaction, qint32 employeeId, qint32 keyId, QSqlError* error);
// Replaces the employee's assignments with the keys, in one transaction under the lock, so two
// desks saving one employee's keys leave one whole set.
KeyStoreStatus KeySaveAssignments(qint32 employeeId, const QList<qint32>& keyIds);
