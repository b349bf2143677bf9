#pragma once

#include <QSqlError>
#include <QString>

// The outcome of a store step: success, or the failure with the procedure it stands for, which
// the window reports ("Occurred at:  <procedure> of Module modDatabase").
struct StoreStatus
{
    QString procedure; // empty on success
    QSqlError error;

    bool ok() const { return procedure.isEmpty(); }
    explicit operator bool() const { return ok(); }
    static StoreStatus failed(const QString& procedure, const QSqlError& error) { return {procedure, error}; }
};

// Gives a store's outcome to a caller that asked for it.
inline void SetStoreStatus(StoreStatus* status, const StoreStatus& value)
{
    if (status)
        *status = value;
}

// Shows the standard error box of a failed step; nothing for a success.
void ReportStoreFailure(const StoreStatus& status);
