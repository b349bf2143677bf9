#pragma once

#include "KeyStoreStatus.h"

#include <QList>
#include <QString>

// Lending and taking back keys: the look-ups of the numbers typed at the desk, the keys assigned
// to an employee, check-out, check-in and the overdue loans. Times are key time texts
// (KeyTimes.h) taken from the desk clock.

struct KeyEmployeeFound
{
    qint32 id = 0; // 0 when no employee has the number
    QString name;
    QString jobTitle;
};

struct KeyFound
{
    qint32 id = 0; // 0 when no key of the number has the status asked for
    QString group;
    QString description;
    QString dateTimeOut;
    bool assigned = false; // assigned to the employee asked about
};

// One key of an employee's lists.
struct AssignedKey
{
    qint32 keyId = 0;
    QString number;
    QString group;
    QString description;
};

struct OverdueLoan
{
    qint32 historyId = 0;
    QString due;
    QString group; // the key's columns are empty when its row is gone
    QString number;
    QString description;
    QString employeeName;
    QString jobTitle;
};

enum class KeyMoveOutcome {
    Done,
    TakenMeanwhile,    // check-out: another desk lent the key first; nothing written
    NotAssigned,       // check-out: the key is in but no longer assigned to the employee; nothing written
    ReturnedMeanwhile, // check-in: the key is in already; nothing written
    Gone,              // the key row is gone; nothing written
    Failed,            // a database failure: status; nothing written
};

struct KeyMove
{
    KeyMoveOutcome outcome = KeyMoveOutcome::Failed;
    KeyStoreStatus status;
};

// The employee of the number, compared as the database compares text.
KeyEmployeeFound KeyCheckEmployeeNumber(const QString& number, KeyStoreStatus* status = nullptr);
// The key of the number whose KeyStatus is 'status' ("I" or "O"), and whether it is assigned to
// the employee (0: none looked up yet).
KeyFound KeyCheckKeyNumber(const QString& number, const QString& status, qint32 employeeId,
                           KeyStoreStatus* storeStatus = nullptr);
// The keys assigned to the employee whose KeyStatus is 'status', by key number; a key that is out
// is listed for every employee it is assigned to, whoever took it.
QList<AssignedKey> KeyGetAssigned(const QString& status, qint32 employeeId, KeyStoreStatus* storeStatus = nullptr);
// Lends the key to the employee now, due after the key's duration. One transaction under the
// lock: the key changes only while it is in and assigned to the employee, then the loan opens.
KeyMove KeyCheckOut(qint32 keyId, qint32 employeeId);
// Takes the key back now: closes its open loan with the minutes from the due time and frees the
// key, in one transaction; a key already in is reported, not closed twice.
KeyMove KeyCheckIn(qint32 keyId);
// The open loans due before the current minute, the earliest first.
QList<OverdueLoan> KeyGetDueOverDue(KeyStoreStatus* status = nullptr);
