#pragma once

#include <platform/db/Schema.h>

// The quick viewer's tables: the master task list, the day lists and the document links.
Schema::Part QuickViewerSchema();
