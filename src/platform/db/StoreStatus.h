#pragma once

#include <QSqlError>
#include <QString>

#include <initializer_list>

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

// The runtime's "Type mismatch" (13): a value that is not of its column's kind.
QSqlError TypeMismatchError();
// Whether every amount of a row is a finite number. A store refuses a row with infinity or NaN
// (TypeMismatchError) before anything is written, whatever its window let through.
bool FiniteAmounts(std::initializer_list<double> amounts);
