#pragma once

#include <QByteArray>
#include <QFont>
#include <QRect>
#include <QStringList>

class QWidget;

// The desk's commonest screen, 1366x768, of which a task bar along the bottom takes 40 pixels:
// every window must work within the area left above it.
inline constexpr QSize kDeskScreenSize{1366, 768};
inline constexpr QRect kDeskArea{0, 0, 1366, 728};
inline constexpr int kTaskBarHeight = kDeskScreenSize.height() - kDeskArea.height();

// The offscreen platform with one screen of the desk's size (its description is written to a
// scratch folder); every test program runs on it.
QByteArray DeskScreenPlatform();

// The control's name as the checks name it; an unnamed one by its kind, its caption and the
// nearest named control around it.
QString ControlName(const QWidget* control);

// "WxH at X,Y", as the checks name a place.
QString RectText(const QRect& rect);

// True for a control inside a scrolled area's viewport: the area brings it into view.
bool ScrolledInto(const QWidget* control, const QWidget* window);

// What of the shown window lies outside the desk area, so the desk cannot reach it without
// moving the window: its frame, and each shown control (a control inside a scrolled area
// counts through the area, which scrolls it into view). One line each.
QStringList OutsideDesk(const QWidget* window);

// A desk whose font is larger than the default by some points, for the life of the object: the
// windows opened meanwhile take it.
class LargerDeskFont
{
public:
    explicit LargerDeskFont(int points);
    ~LargerDeskFont();
    LargerDeskFont(const LargerDeskFont&) = delete;
    LargerDeskFont& operator=(const LargerDeskFont&) = delete;

private:
    QFont m_deskFont;
};
