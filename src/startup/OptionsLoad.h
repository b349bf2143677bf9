#pragma once

#include <QtGlobal>

// Brings the schema up by level and loads the site options into their globals.
// 0 on success; otherwise the error number (its own box has been shown).
qint32 GetGlobalValues();
