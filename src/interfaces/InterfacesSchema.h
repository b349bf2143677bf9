#pragma once

#include <platform/db/Schema.h>

// The tables of the outside interfaces.
Schema::Part InterfacesSchema();
