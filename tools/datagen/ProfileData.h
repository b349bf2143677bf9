#pragma once

#include "GenContext.h"

// The guest profiles of a generated data set: names, a home address, a profile type of the
// property's list (with its abbreviation, which the logbook lists show), so that the entries
// linked to a profile find it; notes for two in three and an arrival indicator for one in five.
struct ProfileDataOptions
{
    qint64 profiles = 100000;
};

// False after a message on standard error; what was committed before stays.
bool GenerateProfiles(GenContext& context, const ProfileDataOptions& options);
