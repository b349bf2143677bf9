#pragma once

#include <QSqlError>
#include <QString>

// The outcome of a key control store step: success, or the failure with the procedure it stands
// for, which the window reports ("Occurred at:  <procedure> of Module modDatabaseKC").
struct KeyStoreStatus
{
    QString procedure; // empty on success
    QSqlError error;

    bool ok() const { return procedure.isEmpty(); }
    explicit operator bool() const { return ok(); }
    static KeyStoreStatus failed(const QString& procedure, const QSqlError& error) { return {procedure, error}; }
};

inline void SetKeyStoreStatus(KeyStoreStatus* status, const KeyStoreStatus& value)
{
    if (status)
        *status = value;
}

// The error of a transaction that could not begin or commit.
QSqlError KeyTransactionError();

// Shows the standard error box of a failed step; nothing for a success.
void ReportKeyStoreFailure(const KeyStoreStatus& status);

// Every change of the key tables runs under this lock, so two desks change them one after the other.
inline const QString kKeyControlLock = QStringLiteral("KeyControl");
