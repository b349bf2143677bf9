#pragma once

#include <platform/ProgramState.h>
#include <printing/engine/PrintOptions.h>

// The program-wide state start-up reads and sets (the session, the options and the open
// database, with gGlobalsLoaded, gSiteKey, gTrueValue and gFalseValue) is in platform/ProgramState.h.
