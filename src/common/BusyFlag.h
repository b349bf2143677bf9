#pragma once

// Sets a command's busy flag for its lifetime and clears it on every way out, so a second
// click while the command still runs (under a modal window it opened) can be ignored.
class BusyFlag
{
public:
    explicit BusyFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyFlag() { m_flag = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& m_flag;
};
