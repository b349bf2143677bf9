#pragma once

#include <platform/db/Schema.h>

// The tables of the guest profiles built so far: the indicator types (ProfileTS).
Schema::Part ProfilesSchema();
