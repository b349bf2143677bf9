#pragma once

#include "GenContext.h"

// The events of a generated data set over the whole period: named events of a dozen types
// (one reserved) at the property's venues, with dates, prices, dark days and times; a share on
// the guest lists, a few on-going ones with a blank or a NULL starting date, notes of one to
// several chunks, schedule exceptions and document links, so that every search of the Events
// tab and every guest list finds rows.
struct EventDataOptions
{
    qint64 events = 30000;
};

// False after a message on standard error; what was committed before stays.
bool GenerateEvents(GenContext& context, const EventDataOptions& options);
