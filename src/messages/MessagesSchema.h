#pragma once

#include <platform/db/Schema.h>

// The tables the message centre owns.
Schema::Part MessagesSchema();
