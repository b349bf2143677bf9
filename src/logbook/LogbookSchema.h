#pragma once

#include <platform/db/Schema.h>

// The logbook entry tables: live entries and the archive.
Schema::Part LogbookSchema();
