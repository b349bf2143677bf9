#pragma once

#include <QString>

// The rights test of the logged-on user (gConciergeID): the character at 'position'
// (from 1) of the user's rights string of the area. "AddOns" names the Future1 string.
// Every failure (no rights row, a position beyond the string, an unknown area, a database
// error) is False, without a message.
bool GetUserRight(const QString& area, qint16 position);
