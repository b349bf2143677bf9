#include "AllSchemas.h"

#include <cardview/CardViewSchema.h>
#include <common/CommonSchema.h>
#include <staff/StaffSchema.h>
#include <startup/StartupSchema.h>

QList<Schema::Part> QuorvelSchema()
{
    return {
        StartupSchema(),
        StaffSchema(),
        CommonSchema(),
        CardViewSchema(),
    };
}
