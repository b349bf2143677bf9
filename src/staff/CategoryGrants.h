#pragma once

#include <QString>

// The categories granted to staff members who do not see them all: EvConText rows keyed by
// the member's ConciergeID, "U" for logbook categories, "R" for rental categories, the
// category's name in NoteField. Names compare trimmed and without regard to letter case, and
// the grants are read at every call.

// Whether the logged-on member (gConciergeID) holds the grant of the rental category. False
// on any failure, without a message.
bool GetCategoryByR(const QString& category);
