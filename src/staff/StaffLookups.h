#pragma once

#include <QString>

// Small lookups of staff accounts by their display name (Zedodidur).

// The ConciergeID of the staff member of that display name; 0 when there is none or on any
// failure, without a message.
qint32 GetConciergeID(const QString& name);
