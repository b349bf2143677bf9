#pragma once

#include <platform/db/Schema.h>

// The events' tables.
Schema::Part EventsSchema();
