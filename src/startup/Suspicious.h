#pragma once

#include <QString>

// Records a card-like number the user chose to keep: one Suspicious row with this
// workstation, the user and the time. A failure shows its box and writes nothing; the
// caller carries on.
void InsertSuspcious(const QString& recordName, const QString& placeName, const QString& fieldName,
                     const QString& data);
