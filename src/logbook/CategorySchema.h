#pragma once

#include <platform/db/Schema.h>

// The logbook categories (LogType) and their data-entry panel lines (DEDesign).
Schema::Part CategorySchema();
