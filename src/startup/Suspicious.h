#pragma once

#include <QString>

// Records a card-like number the user chose to keep: one Suspicious row with this
// workstation, the user and the time. The text and the record name are stored with every
// card number in them masked (MaskCardNumbers), so no number is kept in the clear and the
// reviewer still finds the record by form, field and record name. A failure shows its box
// and writes nothing; the caller carries on.
void InsertSuspcious(const QString& recordName, const QString& placeName, const QString& fieldName,
                     const QString& data);
