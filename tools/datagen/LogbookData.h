#pragma once

#include "GenContext.h"

// The logbook part of a generated data set: the categories with their panel designs, the
// entries with their texts, statuses, cards, history and reminders, and the move of the
// older entries to the archive.
struct LogbookDataOptions
{
    qint64 entries = 1000000;
    int archiveAfterYears = 2; // entries whose reference date is older are archived; 0 = none
    // Ranges of the linked ids (the profile, contact and group generators fill those tables).
    int profiles = 100000;
    int contacts = 5000;
    int groups = 400;
};

// False after a message on standard error; what was committed before stays.
bool GenerateLogbook(GenContext& context, const LogbookDataOptions& options);
