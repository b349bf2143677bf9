#pragma once

#include <platform/db/Schema.h>

// The tables of the groups and conventions: the groups themselves (GroupName), their event and meeting
// schedules (GroupSchedule) and their logbook entry sets (GroupLog).
Schema::Part GroupsSchema();
