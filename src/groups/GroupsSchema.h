#pragma once

#include <platform/db/Schema.h>

// The tables of the groups and conventions: the groups themselves (GroupName) and their logbook
// entry sets (GroupLog).
Schema::Part GroupsSchema();
