#pragma once

#include <platform/db/Schema.h>

// The contacts' tables and the dated status messages.
Schema::Part ContactsSchema();
