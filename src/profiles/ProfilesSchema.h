#pragma once

#include <platform/db/Schema.h>

// The tables of the guest profiles built so far: the profiles (Profile), the indicator types
// (ProfileTS) and the indicators of the profiles (ProfilePI).
Schema::Part ProfilesSchema();
