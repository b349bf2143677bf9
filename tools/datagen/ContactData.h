#pragma once

#include "GenContext.h"

// The contacts of a generated data set: restaurants, shops and services of the main language
// with a share in a second language, cities, areas, keyword sets, ranks, ratings, update dates,
// a few private, closed, colour-coded or bookable ones, so that every search of the Contacts
// tab finds rows.
struct ContactDataOptions
{
    qint64 contacts = 50000;
};

// False after a message on standard error; what was committed before stays.
bool GenerateContacts(GenContext& context, const ContactDataOptions& options);
