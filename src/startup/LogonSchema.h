#pragma once

#include <platform/db/Schema.h>

// The security records of logging on: FailedLogOns and LoggedOn.
Schema::Part LogonSchema();
