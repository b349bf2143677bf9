#pragma once

#include <QtGlobal>

class frmSearch;
class MSFlexGrid;
class QString;
class QTimer;

// The main window's timers: the main timer's tick (the inactivity warning and log-off, then the
// message checks) and the resize timers that fit the result grids' columns to the window. The
// main window's handlers of the timers and of its resizing hand over to the part.
class SearchTimerPart
{
public:
    explicit SearchTimerPart(frmSearch& frame);

    void buildTimers();

    void tmrTimer_Timer();
    void FitGridColumns(MSFlexGrid* grid);
    void FitCurrentTabGrids();
    void Form_Resize();
    void tmrResize_Timer();
    void tmrResizeSlow_Timer();
    // Several resize events of one change run the handling once, after the toolkit has laid out.
    void queueResize();

    QTimer* tmrTimer = nullptr;
    QTimer* tmrResize = nullptr;
    QTimer* tmrResizeSlow = nullptr;

    // The idle log-off came while the window was minimized: the logon window opens once it is restored.
    bool mLogonOnRestore = false;
    bool mWasMaximized = false;
    // Message ticks since the last count step; stops counting once past 5.
    qint16 mTickCount = 0;
    bool mMsgBusy = false;

private:
    // The inactivity step tells whether it ended the tick.
    bool inactivityStep();
    void messageStep();
    void markCaptionWithMail(int count);
    void setFakeMsgBoxText(const QString& text);
    void restoreIfMinimized();

    frmSearch& w;
    bool m_resizeQueued = false;
};
