#pragma once

#include <QSqlError>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

// The outcome of a store step: success, or the failure with the procedure it stands for, which
// the window reports ("Occurred at:  <procedure> of Module modDatabase").
struct StoreStatus
{
    QString procedure; // empty on success
    QSqlError error;
    // The store has shown the failure's own box already (a file that could not be written says
    // why): a report of the status shows nothing more.
    bool told = false;

    bool ok() const { return procedure.isEmpty(); }
    explicit operator bool() const { return ok(); }
    static StoreStatus failed(const QString& procedure, const QSqlError& error) { return {procedure, error}; }
    static StoreStatus toldFailure(const QString& procedure, const QSqlError& error)
    {
        return {procedure, error, true};
    }
};

// Gives a store's outcome to a caller that asked for it.
inline void SetStoreStatus(StoreStatus* status, const StoreStatus& value)
{
    if (status)
        *status = value;
}

// Shows the standard error box of a failed step; nothing for a success or a failure already told.
void ReportStoreFailure(const StoreStatus& status);

// The runtime's "Type mismatch" (13): a value that is not of its column's kind.
QSqlError TypeMismatchError();
// The box a window takes an amount in: the caption that names it, the most characters it holds
// (0 for a box without a length), and whether it holds a price or a rate (never negative).
struct AmountBox
{
    const char* caption;
    int length;
    bool priceOrRate = true;
};
// The most an amount box takes: what its length holds written plainly with cents ("9999999.99" in
// ten characters), so a value typed short ("1e18") is no way past the box.
double MostInAmountBox(const AmountBox& box);
// Why a store refuses the amounts of a row, the first refused: one that is not a finite number
// (TypeMismatchError), one below 0 in a box of a price or rate, or one beyond its box
// (MostInAmountBox), each named with its box and the bound it passed. Nothing when all may be
// written; a store asks before it writes anything.
std::optional<QSqlError> AmountsRefusal(std::initializer_list<std::pair<double, AmountBox>> amounts);
