#pragma once

#include <platform/db/Schema.h>

// The tables of the exports: the export window's named definitions (LogbookExportDefs) and the
// marks of the clean-ups' record files (RecordMarks).
Schema::Part ExportSchema();
