#pragma once

#include <platform/db/Schema.h>

// Every area's tables, in the order they are created.
QList<Schema::Part> QuorvelSchema();
