#pragma once

#include <platform/db/Schema.h>

// The tables of the shared services: text chunks, pick lists and shared lookups.
Schema::Part CommonSchema();
