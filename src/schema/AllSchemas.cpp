#include "AllSchemas.h"

#include <startup/StartupSchema.h>

QList<Schema::Part> QuorvelSchema()
{
    return {
        StartupSchema(),
    };
}
