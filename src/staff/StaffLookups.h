#pragma once

#include <QString>

// Small lookups of one staff account, for the lists and printouts of other windows. None of
// them shows a message.

// The ConciergeID of the staff member of that display name; 0 when there is none or on any
// failure.
qint32 GetConciergeID(const QString& name);

// The display name of the staff member with these initials (letter case ignored); "~~ Name not
// found for " and the initials when there is none or on any failure, which callers show as it is.
QString GetConciergeName(const QString& initials);
