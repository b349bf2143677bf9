#pragma once

#include <platform/db/StoreStatus.h>

// The outcome of a reservation store step (StoreStatus).
using ResStoreStatus = StoreStatus;

inline void SetResStoreStatus(ResStoreStatus* status, const ResStoreStatus& value)
{
    SetStoreStatus(status, value);
}

inline void ReportResStoreFailure(const ResStoreStatus& status)
{
    ReportStoreFailure(status);
}
