#pragma once

#include <QSqlError>
#include <QString>

class Transaction;

// The look-ups and the built-in type of the indicator types (ProfileTS) that the options
// window uses; the maintenance of the types is in IndicatorTypeStore.

// The display sequence a type gets when none was typed, and what an unknown type answers.
inline constexpr qint32 kNoPreferenceSequence = 1000;

// The type's display sequence; 1000 when there is no such type, it has none or the read
// failed (no box).
qint32 GetPrefTypeSequenceNo(const QString& name);
// Adds the type with an empty hint and e-mail address and display sequence 0, unless a type of
// that name exists (then nothing changes). Two workstations adding it at once add it once.
// False after the error box.
bool InsertProfleTypeGI(const QString& name);
// The same insert as part of the caller's change; false with the failure in 'error'.
bool InsertProfleTypeGI(Transaction& transaction, const QString& name, QSqlError* error);
