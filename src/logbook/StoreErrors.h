#pragma once

#include <QSqlError>
#include <QString>

class Transaction;

// How the logbook store reports a failure: the error box of the procedure, shown after the
// transaction has ended so that no other workstation waits on it.

inline const QString kStoreModule = QStringLiteral("Module modDatabase");

// "Error: n" / "Occurred at:  procedure of Module modDatabase" / "Description:text".
void ShowStoreError(const QSqlError& error, const QString& procedure);
// The failure of a write that found its entry no longer stored.
QSqlError EntryGoneError();
// The failure of a new entry's statement that ran but stored nothing.
QSqlError NewEntryNotStoredError();
// The failure of a transaction that did not start or commit.
QSqlError TransactionError(const Transaction& transaction);
