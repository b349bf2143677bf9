#pragma once

#include <platform/db/Schema.h>

// The tables of the guest profiles: the profiles (Profile), the indicator types (ProfileTS) and
// the profiles' indicators (ProfilePI), stored cards (ProfileCC), contact history (ProfileCH)
// and trips (ProfileTH). The group links (ProfileGL) are a common table.
Schema::Part ProfilesSchema();
