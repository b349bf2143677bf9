#pragma once

#include <platform/db/Schema.h>

// The settings stores owned by start-up: GlobalValues, GlobalString and QrSettings.
Schema::Part StartupSchema();

// The schema level a new database starts at: the top of the update ladder.
inline constexpr double kTopDBUpdateLevel = 81065;
