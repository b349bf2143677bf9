#pragma once

#include <platform/db/Schema.h>

// The staff accounts (Zedodidur) and their rights strings (VazuzedavUdar). A new
// database gets the factory manager account, so that someone can log on at all.
Schema::Part StaffSchema();
