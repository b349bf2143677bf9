#pragma once

#include <platform/db/Schema.h>

// The lost-and-found tables: the items (LostAndFound), the change history of found items, the
// site's own category lists and the one row of their five slots (LostAndFoundUdCats).
Schema::Part LostFoundSchema();
