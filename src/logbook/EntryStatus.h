#pragma once

// The four status flags of an entry. None set means open ("incomplete" in the status colours).
struct EntryStatus
{
    bool complete = false;
    bool cancelled = false;
    bool onHold = false;
    bool pending = false;

    bool operator==(const EntryStatus&) const = default;
};

enum class StatusFlag { Complete, Cancelled, OnHold, Pending };

// The flags after the user ticks or unticks one box: Cancel also completes the entry and
// clears On Hold and Pending; On Hold and Pending clear Complete, Cancelled and each other;
// Complete clears On Hold and Pending. Unticking clears only that flag.
EntryStatus ApplyStatusTick(EntryStatus status, StatusFlag flag, bool ticked);

// The status a list shows and colours for the flags: cancelled before on hold, pending and
// complete; none of them is incomplete.
enum class ShownStatus { Cancelled, OnHold, Pending, Complete, Incomplete };
ShownStatus ShownStatusOf(const EntryStatus& status);
