#pragma once

#include <platform/db/Schema.h>

// The logbook categories (LogType), their data-entry panel lines (DEDesign) and their custom
// forms (DEFormS with the printed lines DEFormD).
Schema::Part CategorySchema();
