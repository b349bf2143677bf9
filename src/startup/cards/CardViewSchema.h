#pragma once

#include <platform/db/Schema.h>

// The card view records.
Schema::Part CardViewSchema();
