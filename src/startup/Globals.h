#pragma once

#include <platform/ProgramState.h>
#include <printing/engine/PrintOptions.h>

#include <QString>

// The program-wide state of start-up: the shared part (folders, connection flags, logon)
// is in platform/ProgramState.h; this adds what only start-up and the areas above it read.

// Options state.
inline bool gGlobalsLoaded = false;
inline QString gSiteKey;
inline QString gTrueValue = QStringLiteral("1");
inline QString gFalseValue = QStringLiteral("0");
