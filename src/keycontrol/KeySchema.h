#pragma once

#include <platform/db/Schema.h>

// The key control tables: the keys (KeyMaster), the key employees (KeyEmployee), the keys each
// employee may take (KeyAssignment) and one row per loan (KeyHistory). Key groups are the pick
// list "KeyGroup" of Other.
Schema::Part KeySchema();
