#pragma once

#include <platform/db/Schema.h>

// The timed services' tables: providers, services, provider schedules and bookings.
Schema::Part TimedServicesSchema();
