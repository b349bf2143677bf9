#pragma once

#include "KeyStoreStatus.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The two master lists of key control: the keys and the key employees, each number unique
// (kept by the unique indexes), and their deletes, which remove the rows that hang on them.

struct KeyRecord
{
    qint32 id = 0;
    QString group;
    QString number;
    QString description;
    qint32 duration = 0;
    QString unit;          // "Hours" or "Days"
    qint32 rowVersion = 0; // as the list read it (see RowVersion)
};

struct KeyEmployeeRecord
{
    qint32 id = 0;
    QString name;
    QString number;
    QString jobTitle;
    qint32 rowVersion = 0;
};

// A text and its row's id, for a selection box.
using KeyChoice = QPair<QString, qint32>;

enum class KeySaveOutcome {
    Saved,
    Duplicate, // the number is taken; nothing written
    Changed,   // changed at another workstation since the list read it: status; nothing written
    Failed,    // a database failure: status; nothing written
};

struct KeySave
{
    KeySaveOutcome outcome = KeySaveOutcome::Failed;
    qint32 id = 0;
    KeyStoreStatus status;
};

enum class KeyDeleteOutcome {
    Deleted,
    HasHistory, // a loan was written meanwhile; nothing deleted
    Failed,
};

struct KeyDelete
{
    KeyDeleteOutcome outcome = KeyDeleteOutcome::Failed;
    KeyStoreStatus status;
};

// Every key by group and number; 'procedure' names the caller's step in a failure.
QList<KeyRecord> KeyGetAllKeys(KeyStoreStatus* status = nullptr,
                               const QString& procedure = QStringLiteral("KeyGetAllKeys"));
// Every employee by name.
QList<KeyEmployeeRecord> KeyGetAllEmployees(KeyStoreStatus* status = nullptr);
// Whether the site has set up any key and any employee yet (a new site has neither), for the
// lists that stay empty until then.
struct KeyListsSetUp
{
    bool anyKey = false;
    bool anyEmployee = false;
};
KeyListsSetUp KeyGetListsSetUp(KeyStoreStatus* status = nullptr);
// "group: number: description" per key, and the name per employee, in the lists' order.
QList<KeyChoice> KeyGetAllKeysC(KeyStoreStatus* status = nullptr);
QList<KeyChoice> KeyGetAllEmployeesC(KeyStoreStatus* status = nullptr);

// A new key is in ('I'); its number stays as typed. The update keeps number and status, and
// writes only while the row still has the version the list read (Changed otherwise).
KeySave KeyInsertKey(const KeyRecord& key);
KeySave KeyUpdateKey(const KeyRecord& key);
KeySave KeyInsertEmployee(const KeyEmployeeRecord& employee);
KeySave KeyUpdateEmployee(const KeyEmployeeRecord& employee);

// The latest check-out time of the key or employee, the empty text without history; nothing
// when it could not be read.
std::optional<QString> KeyGetLastOutByKey(qint32 keyId, KeyStoreStatus* status = nullptr);
std::optional<QString> KeyGetLastOutByEmployee(qint32 employeeId, KeyStoreStatus* status = nullptr);

// Deletes the row with its assignments, in one transaction under the lock, only while it has
// no history.
KeyDelete KeyDeleteKey(qint32 keyId);
KeyDelete KeyDeleteEmployee(qint32 employeeId);
