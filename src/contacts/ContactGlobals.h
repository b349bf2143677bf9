#pragma once

#include <QtGlobal>

// The contact picked in the contact picker or named by the window that opens another one
// for a contact; 0 when none.
inline qint32 gPickedContactID = 0;
