#pragma once

#include <platform/db/Schema.h>

// The rental service's tables: the items (Stuff), their rentals (StuffArch) and the
// confirmation texts of the rental categories (RentalCT).
Schema::Part RentalsSchema();
