#pragma once

#include <QSqlError>
#include <QString>

class Transaction;

// The categories granted one by one to staff members: EvConText rows keyed by the member's
// ConciergeID, Sequence 1, the category's name in NoteField; "U" a logbook category, "R" a
// rental category (a value of the pick list "Category"). A grant names its category by the
// rule of the category lists: trimmed, letter case ignored.

inline const QString kLogbookGrant = QStringLiteral("U");
inline const QString kRentalGrant = QStringLiteral("R");

bool SameCategoryName(const QString& a, const QString& b);

// The grants of 'oldName' take 'newName'; a member who holds both keeps one row of the new name.
bool RenameCategoryGrants(Transaction& transaction, const QString& type, const QString& oldName, const QString& newName,
                          QSqlError* error);
// Every member's grant of the category goes.
bool DeleteCategoryGrants(Transaction& transaction, const QString& type, const QString& name, QSqlError* error);
