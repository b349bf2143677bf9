#pragma once

#include "UpdateLadder.h"

#include <QtGlobal>

#include <optional>

// Loads the site options into their globals, from a database the start has brought up to this
// program's level (SchemaUpgrade). 0 on success; otherwise the error number (its own box has been
// shown).
qint32 GetGlobalValues();

// The schema level the GlobalValues row holds, read as the options' pass reads its row: nothing
// when the row cannot be read or its level, or its words for true and false, are not usable, the
// pass recording why.
std::optional<qint32> ReadStoredUpdateLevel(GlobalValuesPass& pass);

// The pass's error box for a failure the pass recorded; returns its error number.
qint32 EndGlobalValuesPass(const GlobalValuesPass& pass);
