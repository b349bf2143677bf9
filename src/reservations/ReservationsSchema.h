#pragma once

#include <platform/db/Schema.h>

// The reservations' tables.
Schema::Part ReservationsSchema();
