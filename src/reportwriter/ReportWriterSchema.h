#pragma once

#include <platform/db/Schema.h>

// The tables of the report writer: its saved selections (RWDefaults).
Schema::Part ReportWriterSchema();
