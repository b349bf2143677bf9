#pragma once

#include "GenContext.h"

// The timed services of a generated data set: providers with default weeks, a master schedule
// each and dated exceptions, services at the spa's locations, and a year of bookings up to the
// period's end (about a hundred a day) with special instructions on a share of them.
struct TimedServiceDataOptions
{
    int providers = 40;
    int services = 60;
    int locations = 15;
    int bookingsPerDay = 100; // on average: from 80 to 120 a day
    int days = 365;
};

// False after a message on standard error; what was committed before stays.
bool GenerateTimedServices(GenContext& context, const TimedServiceDataOptions& options);
