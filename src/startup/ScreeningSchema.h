#pragma once

#include <platform/db/Schema.h>

// Suspicious: one row per card-like number a user chose to keep in free text.
Schema::Part ScreeningSchema();
