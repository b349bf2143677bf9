#pragma once

#include "GenContext.h"

// The key control part of a generated data set: keys in groups, key employees each allowed a
// handful of keys, and years of loans ending at the generated period's end, a few of them
// still out and some of those overdue.
struct KeyControlDataOptions
{
    int keys = 500;
    int groups = 20;
    int employees = 300;
    int loansPerDay = 82; // about 150,000 loans over five years
};

// False after a message on standard error; what was committed before stays.
bool GenerateKeyControl(GenContext& context, const KeyControlDataOptions& options);
