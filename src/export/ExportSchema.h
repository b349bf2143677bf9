#pragma once

#include <platform/db/Schema.h>

// The tables of the export window: its named export definitions (LogbookExportDefs).
Schema::Part ExportSchema();
