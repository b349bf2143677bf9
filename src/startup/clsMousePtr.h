#pragma once

#include <QtGlobal>

// Busy-cursor guard: shows the hourglass while it lives and restores the pointer that
// was shown before. Nested guards restore in reverse order.
class clsMousePtr
{
public:
    clsMousePtr();
    ~clsMousePtr();
    clsMousePtr(const clsMousePtr&) = delete;
    clsMousePtr& operator=(const clsMousePtr&) = delete;

    // Sets the screen pointer (0 default, 11 hourglass) and lets the message loop run once.
    void setMousePointer(qint32 pointer);

private:
    int m_overrides = 0;
};
