#include "EntryStatus.h"

EntryStatus ApplyStatusTick(EntryStatus status, StatusFlag flag, bool ticked)
{
    if (!ticked) {
        switch (flag) {
        case StatusFlag::Complete:
            status.complete = false;
            break;
        case StatusFlag::Cancelled:
            status.cancelled = false;
            break;
        case StatusFlag::OnHold:
            status.onHold = false;
            break;
        case StatusFlag::Pending:
            status.pending = false;
            break;
        }
        return status;
    }
    switch (flag) {
    case StatusFlag::Complete:
        return {true, status.cancelled, false, false};
    case StatusFlag::Cancelled:
        return {true, true, false, false};
    case StatusFlag::OnHold:
        return {false, false, true, false};
    case StatusFlag::Pending:
        return {false, false, false, true};
    }
    return status;
}

ShownStatus ShownStatusOf(const EntryStatus& status)
{
    if (status.cancelled)
        return ShownStatus::Cancelled;
    if (status.onHold)
        return ShownStatus::OnHold;
    if (status.pending)
        return ShownStatus::Pending;
    return status.complete ? ShownStatus::Complete : ShownStatus::Incomplete;
}
