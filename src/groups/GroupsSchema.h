#pragma once

#include <platform/db/Schema.h>

// The tables of the groups and conventions: the groups themselves (GroupName).
Schema::Part GroupsSchema();
