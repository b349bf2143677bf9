#pragma once

#include "DeskScreen.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <sys/types.h>

class QWidget;

// A real X display of the desk's screen, for what only a window manager shows: frames, title bars
// and where windows are placed. A private Xvfb of the screen's size (the desk's commonest, 1366x768,
// unless another is named) on a free display, the openbox window manager on it and a task bar of
// 40 pixels along the bottom, as at the desk; the program's windows then run on Qt's xcb platform.
// What it reports is read from the X server, as the window manager made it, not from Qt's idea of
// its windows.
class RealDesk
{
public:
    explicit RealDesk(const QSize& screen = kDeskScreenSize) : m_screen(screen) {}
    ~RealDesk();
    RealDesk(const RealDesk&) = delete;
    RealDesk& operator=(const RealDesk&) = delete;

    // Starts the server, the window manager and the task bar and points DISPLAY at the server.
    // The text of what failed, "" when the desk is ready; a missing window manager is a failure.
    QString start();

    // The work area the window manager leaves windows (_NET_WORKAREA): the screen above the task bar.
    QRect workArea() const;
    // The screen's size.
    QSize screenSize() const { return m_screen; }

    // A window as the X server shows it: its frame (title bar and borders included) and its client
    // area, in screen coordinates.
    struct Placed
    {
        QRect frame;
        QRect client;
        // Framed by the window manager and shown: only then do 'frame' and 'client' say anything.
        bool managed = false;
    };

    // The shown window once the window manager framed it and neither it nor the program moves or
    // sizes it any more (events served meanwhile), or as it stands after a few seconds.
    Placed settled(QWidget* window) const;

    // Moves the shown window's frame, title bar included, to the point through the window manager,
    // as the desk drags a window there.
    void moveFrame(QWidget* window, const QPoint& frameTopLeft) const;

    // The top-level windows the window manager manages for the process, as they stand now.
    struct Managed
    {
        QString title;
        Placed placed;
    };
    QList<Managed> windowsOf(pid_t process) const;

    // Serves the program's events for about 'ms' milliseconds.
    static void wait(int ms);

private:
    Placed placedNow(unsigned window) const;
    QString waitForWorkArea() const;

    QSize m_screen;
    pid_t m_server = 0;
    pid_t m_manager = 0;
    struct Connection;
    Connection* m_x = nullptr;
};
