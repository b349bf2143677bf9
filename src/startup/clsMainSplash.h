#pragma once

class frmMainSplash;

// Owner of the splash window: releasing it closes the splash. The program holds one
// instance (gMainSplash) from the splash step of start-up until the main window has loaded
// or a start-up message box needs the screen.
class clsMainSplash
{
public:
    clsMainSplash();
    ~clsMainSplash();
    clsMainSplash(const clsMainSplash&) = delete;
    clsMainSplash& operator=(const clsMainSplash&) = delete;

    void Show();

    // gMainSplash: creates it when missing and shows it; release() drops it.
    static void showGlobal();
    static void release();
    static bool isShown();

private:
    frmMainSplash* m_window = nullptr;
};
